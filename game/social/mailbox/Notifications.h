// The mailbox: every player owns one object of the backend class
// "Notifications" whose "list" maps a sender's Facebook id to the entry
// codes that sender wrote ("al", "sl", "m_<level>"), and whose "news" holds
// the owner's latest news ("p1".."p4"). This reads the objects of the player
// and of the playing friends, keeps the player's mail and up to two friends'
// news, writes replies and acceptances, the player's own news and the
// player's Facebook requests turned into entries, and counts what waits for
// the map's messages button. It also holds the developers' news of the class
// "Message_dev" and downloads their pictures into "devNews/".
//
// Writes that grant something are never trusted before the backend says so:
// the objects are read again right before a write and the accepted codes
// matched against that fresh answer, and the lives and moves are given only
// when the save has succeeded. Frame thread only.
#pragma once

#include <json/json.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "game/profile/backend/QueryManager.h"
#include "game/social/contract/Notifications.h"
#include "game/social/facebook/TFacebook.h"

class KHttpRequest;

namespace Kivo {
namespace social {

class Notifications : public IQueryCallbackListener, public ::Notifications {
 public:
  // One friend's news item, or one of the player's own queued ones.
  struct msgFriends {
    std::string fid;
    int kind = 0;
    unsigned time = 0;
    int value = 0;
    int value2 = 0;
  };
  // One developers' news item; the image is empty until its picture is in.
  struct msgDev {
    std::string text;
    SharedItemRef<KivoImage> image;
    std::string link;
  };

  static const std::string askLife;
  static const std::string sendLife;
  static const std::string sendMoves;

  // Made on the first call and installed as the map's mailbox.
  static Notifications* GetInstance();
  static Notifications* Existing();
  static void Shutdown();

  static Json::Value CreateTemplateQuery(const std::string& method);
  static bool IsValidAnswer(const std::string& answer, Json::Value* out);

  void Refresh();
  void Update();
  Json::Value GetMyMail() override;
  std::vector<std::string> GetStuckedFriends();
  void MakeResponses(const std::map<std::string, std::string>& replies);
  void AcceptResponses(const std::list<std::pair<std::string, std::string>>& accepted);
  void Send();
  void ApplyChanges();
  void SendMyNews(const std::string& kind, long time, int value, int value2) override;
  void AcceptToNewMessageSystem(const std::list<TFacebook::sMessage>& requests);
  void ShowMessagesButton();
  // The count on the shown map's button, the query state left alone.
  void Recount();
  // Drops what waits to be written, and with it what it would grant.
  void DropPendingChanges();
  // For a window whose writes wait on its Facebook request: true once the
  // request's answer is in (the changes written, or dropped when refused)
  // or the request has ended unanswered (written) while the window is not
  // flying out.
  bool SettleAfterRequest(bool flyingOut);
  // Whether MakeResponses and AcceptResponses take changes now: not while
  // a refresh reads.
  bool AcceptsChanges() const { return state != 1 || mSending; }

  void RefreshCallback(int id, std::string answer);
  void SecondStep(int id, std::string answer);
  void SendMyNewsCallback(int id, std::string answer);

  // Developers' news.
  void RefreshDev();
  void RefreshDevCallback(int id, std::string answer);
  const std::map<std::string, msgDev>& GetDevMail() const { return devNews; }

  // The entry code that gives moves for `level`.
  static std::string MovesCode(int level);
  // The entry code of a Facebook request, empty when it makes none.
  static std::string ConvertRequest(const TFacebook::sMessage& request, const std::string& ownId);
  // The level of a "m_<level>" code the player may be granted moves for,
  // 0 when the code names none (no number, or not a level of the map).
  int MovesLevel(const std::string& code) const;
  // The map's highest level (the data manager's unless a test says).
  std::function<int()> highestLevel;
  // A picture address as fetched: a leading "http://" becomes "https://";
  // empty when the result is not https.
  static std::string SecurePictureUrl(const std::string& url);

  int state = 2;
  std::map<std::string, std::unique_ptr<KHttpRequest>> imageRequests;
  std::map<std::string, std::string> imageFiles;
  std::map<std::string, Json::Value> mail;
  std::map<std::string, Json::Value> pendingChanges;
  std::map<std::string, msgDev> devNews;
  bool applyPending = false;
  bool acceptPending = false;
  bool devReady = false;
  bool mailReady = false;
  bool newsSending = false;
  bool buttonPending = false;
  double devNewsVersion = 0;
  std::list<std::string> acceptedEntries;
  std::list<TFacebook::sMessage> convertedRequests;
  std::vector<std::unique_ptr<msgFriends>> friendsNews;
  std::vector<std::unique_ptr<msgFriends>> newsQueue;

  // The map scene last counted for (not owned).
  const void* countedScene = nullptr;
  // A write is on its way (its fresh read or its save); the next waits.
  bool writing = false;
  // The changes as asked, before any merge: what the write re-applies to
  // the objects it reads afresh.
  std::map<std::string, Json::Value> askedChanges;

  ~Notifications() override;

 private:
  Notifications();
  std::string OwnId() const;
  int Post(const Json::Value& query, void (Notifications::*callback)(int, std::string));
  Json::Value MailboxRead(const std::vector<std::string>& ids) const;
  // Merges the asked changes into the objects of an answer: the objects to
  // save, and the codes accepted from the player's own object.
  Json::Value Merge(const Json::Value& objects, const std::map<std::string, Json::Value>& asked,
                    std::list<std::string>* accepted);
  void WriteRead(int id, std::string answer);
  void WriteSaved(int id, std::string answer);
  // The write under way has ended: the next may start.
  void WriteDone();
  // Keeps the player's own object, as merged, for the mail.
  void KeepOwnMail(const Json::Value& object);
  void ConvertedSaved(int id, std::string answer);
  // The player's first object, holding the converted requests.
  void CreateOwnObject();
  // Adds the converted requests' codes to the object's list, each one not
  // already standing in `seen` (when given), and saves the object when any
  // was added; false when none was.
  bool SaveConverted(Json::Value* object, Json::Value* seen);
  void Grant(const std::list<std::string>& codes);
  void ReleaseConverted();
  void PollDownloads();
  void StopDownloads();

  // The read of Send is on its way: what is asked meanwhile joins the
  // changes it merges (a refresh's read still turns asks away).
  bool mSending = false;
  // The changes of the write under way, taken from askedChanges when it
  // starts: what is asked meanwhile waits for the next write.
  std::map<std::string, Json::Value> mWriting;
  // The codes of the write under way, granted when its save succeeds.
  std::list<std::string> mGranting;
  // Converted requests whose save is on its way.
  std::list<TFacebook::sMessage> mConverting;

  static Notifications* instance;
};

}  // namespace social
}  // namespace Kivo
