// What the shell's windows ask of the Facebook client and the friends'
// pictures: the login and its state, the re-login flag, a friend's avatar and
// the friends slider's waiting circle. The social code implements it; the
// shell reaches it through its neighbours, and tests record the calls.
#pragma once

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class FBFriend;
class FriendsSlider;

class FacebookSession {
 public:
  virtual ~FacebookSession() = default;
  // The defaults answer as without the social library: logged out, no
  // login, no pictures.
  // 0 logged in, 1 logged out, 2 logging in.
  virtual int GetLoginState() { return 1; }
  // Online it asks for a login and goes to state 2; offline it logs out.
  virtual void Login() {}
  // Forgets the login, the friends, the requests and the avatars.
  virtual void Logout() {}
  // Set while a remembered account is logged in again.
  virtual void SetReLogin(bool) {}
  // The friend's avatar picture; empty while it is not loaded.
  virtual SharedItemRef<KivoImage> GetFriendAvatar(const FBFriend*) { return SharedItemRef<KivoImage>(); }
  // Takes the slider's friends away and turns its waiting circle again.
  virtual void RunCircle(FriendsSlider*) {}
};

}  // namespace Kivo
