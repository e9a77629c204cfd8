// A recording Facebook client and the profile's login side, for the shell's
// tests: each call is appended by name to the log it is given (a recorder's
// own call list, so calls to every neighbour keep one order); the answers are
// plain fields. Install it over a neighbours set with Attach.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/shell/Neighbours.h"

namespace fakes {

class FakeLoginSession : public Kivo::FacebookSession, public GamePlay::LoginProfile {
 public:
  explicit FakeLoginSession(std::vector<std::string>* log,
                            std::map<std::string, bool>* values = nullptr)
      : log_(log), values_(values) {}

  // The neighbours with this fake as their Facebook client and login side.
  Kivo::Neighbours Attach(Kivo::Neighbours n) {
    n.facebook = this;
    n.login = this;
    return n;
  }

  int GetLoginState() override { return loginState; }
  void Login() override {
    rec("TFacebook::Login");
    loginState = 2;
  }
  void Logout() override {
    rec("TFacebook::Logout");
    loginState = 1;
  }
  void SetReLogin(bool on) override {
    rec(std::string("TFacebook::SetReLogin ") + (on ? "1" : "0"));
    reLogin = on;
  }
  Kivo::SharedItemRef<Kivo::KivoImage> GetFriendAvatar(const Kivo::FBFriend* who) override {
    auto it = avatars.find(who);
    return it == avatars.end() ? Kivo::SharedItemRef<Kivo::KivoImage>() : it->second;
  }
  void RunCircle(Kivo::FriendsSlider*) override { rec("FriendsSlider::RunCircle"); }

  // The in-memory values go from the map the fake was given.
  void ClearAllValues() override {
    rec("ClearAllValues");
    if (values_) values_->clear();
  }
  void ClearTempJson() override { rec("ClearTempJson"); }
  void TerminateRequests() override { rec("ProfileSynchronizer::Terminate"); }

  int loginState = 1;
  bool reLogin = true;
  std::map<const Kivo::FBFriend*, Kivo::SharedItemRef<Kivo::KivoImage>> avatars;

 private:
  void rec(const std::string& call) {
    if (log_) log_->push_back(call);
  }
  std::vector<std::string>* log_;
  std::map<std::string, bool>* values_;
};

}  // namespace fakes
