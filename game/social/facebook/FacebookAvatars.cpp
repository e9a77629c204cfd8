// The avatar and share side of the Facebook client: pictures downloaded one
// at a time into the app-data folder, framed avatars composed and cached,
// and share posts published with a picture the backend names. Names that
// come from outside become file names only when they are plain safe names.
#include <openssl/sha.h>

#include <cctype>
#include <cstdio>
#include <fstream>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialJson.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/AvatarFiles.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

namespace Kivo {
namespace social {

namespace {

bool Online() { return TInstances::GetTInst().mInternet; }

// The empty test is needed because all_of is true for an empty string.
bool AllDigits(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives 64 lowercase hex digits, which pass IsSafeFileName whatever the text held. The third char
// of the buffer takes snprintf's closing null.
std::string Sha256Hex(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  std::string out;
  char hex[3];
  for (unsigned char b : digest) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    out += hex;
  }
  return out;
}

// A dot before the last slash belongs to a folder: "/a.b/c" stays whole, while "/a.b/c.jpg"
// becomes "/a.b/c".
std::string StripExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Without an app object the key itself is the text.
std::string Text(const std::wstring& key) {
  if (!gKivoAppBase) return KivoStringToString(key);
  std::string out;
  UTF8ToMultibyte(gKivoAppBase->GetPropertiesString(key), out);
  return out;
}

}  // namespace

// The file name comes from the address's last part without its query: an ending of "/a.jpg?x=1"
// gives "a.jpg", and "/photo" gives "photo.jpg". An empty result means the address was refused,
// which DownloadAvatar tests for.
std::string TFacebook::GetAvaNameByUrl(const std::string& url) {
  if (url.compare(0, 8, "https://") != 0) return std::string();
  const std::string cut = url.substr(0, url.find('?'));
  std::string name = cut.substr(cut.rfind('/') + 1);
  // "<digits>.png" is the name of a composed avatar, which replaces its
  // source as it is made: a download of that name goes by its digest and
  // keeps its kind.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && AllDigits(name.substr(0, name.size() - 4)))
    return Sha256Hex(url) + ".png";
  // An address ending in a slash leaves an empty name, which is not safe either and so becomes the
  // digest. The digest covers the full address with its query, and having no dot it gets ".jpg"
  // below.
  if (!IsSafeFileName(name)) name = Sha256Hex(url);
  if (name.find('.') == std::string::npos) name += ".jpg";
  return name;
}

// A live mAvatarRequest is the busy mark: while it exists, further avatars only join the queue.
// Offline the call is dropped, not queued.
void TFacebook::DownloadAvatar(const std::string& id, const std::string& url) {
  if (!Online()) return;
  if (mAvatarRequest) {
    mAvatarQueue.emplace_back(id, url);
    return;
  }
  mAvatarFile = GetAvaNameByUrl(url);
  if (mAvatarFile.empty()) {
    MPTK::logMessage("TFacebook: avatar address refused (https only)");
    return;
  }
  const std::string path = AppDataPath(mAvatarFile);
  if (AppDataFileExists(path)) {
    // A file left from before counts only if it loads as a picture; otherwise it is deleted and
    // fetched again. A good one takes the same path as a fresh download, so the framed avatar is
    // composed anew from it.
    if (LoadPictureFile(path).Get()) {
      MPTK::logMessage("TFacebook: avatar already exists. Que size = %d", static_cast<int>(mAvatarQueue.size()));
      mAvatarFile.clear();
      AvaCame(id, path, true);
      return;
    }
    RemoveAppDataFile(path);
    MPTK::logMessage("TFacebook: removed bad avatar file %s", mAvatarFile.c_str());
  }
  mAvatarRequest.reset(new KHttpRequest);
  mAvatarRequest->initialize();
  mAvatarRequest->httpVersion = 1;
  mAvatarOwner = id;
  // A request that cannot even be sent is dropped at once, so that it does not keep later avatars
  // waiting in the queue.
  if (!mAvatarRequest->sendRequest(KHttpRequest::eRequestGet, StringToKivoString(url))) StopDownloading(false);
}

// True when the frame's avatar work ends here.
bool TFacebook::PollAvatar() {
  if (!mAvatarRequest) return false;
  if (mAvatarRequest->isError()) {
    StopDownloading(false);
    return true;
  }
  // Offline or still unanswered, the request is kept and looked at again on the next call.
  if (!Online() || !mAvatarRequest->isResponseReceived()) return false;
  const std::string body = mAvatarRequest->getData();
  if (body.empty()) {
    MPTK::logMessage("TFacebook: Answer for HTTP_GET avatar is empty. ErrorCode = %s",
                     mAvatarRequest->getErrorCode().c_str());
    StopDownloading(false);
    return true;
  }
  const std::string path = AppDataPath(mAvatarFile);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
  }
  mAvatarFile.clear();
  // The owner is copied and the request released before AvaCame runs, so the client is already
  // free for another download by then.
  const std::string owner = mAvatarOwner;
  mAvatarOwner.clear();
  mAvatarRequest.reset();
  AvaCame(owner, path, true);
  // False while avatars still wait, so the caller's frame work goes on.
  return mAvatarQueue.empty();
}

// With all false only the running request is given up and the waiting avatars stay queued, as
// after a failed download. With all true the queue, file name and owner go too. Nothing happens
// when no request runs.
void TFacebook::StopDownloading(bool all) {
  if (!mAvatarRequest) return;
  mAvatarRequest.reset();
  if (all) {
    mAvatarQueue.clear();
    mAvatarFile.clear();
    mAvatarOwner.clear();
  }
}

// Turns a picture into a framed avatar and hands it to the player's own record or to the friend
// manager. Silhouettes share one composed file per kind, an all-digit id gets "<id>.png", and any
// other id gets only the in-memory image "!" + id. When no image comes of it, the function returns
// before either record is touched.
void TFacebook::AvaCame(const std::string& id, const std::string& picturePath, bool fromDownload) {
  const int edge = FriendManager::GetInstance()->mAvatarEdge;
  const std::string render = "!" + id;
  // Only an all-digit id names a file of its own; others stay in memory.
  const bool ownFile = AllDigits(id);
  // The old composed file has to go first, because the existence test further down would otherwise
  // keep it and the new picture would never be framed. Without a download that file is reused.
  if (fromDownload && ownFile) RemoveAppDataFile(AppDataPath(id + ".png"));
  SharedItemRef<KivoImage> image;
  std::string target, source;
  if (picturePath.find("silhouette") != std::string::npos) {
    const bool woman = picturePath.find("silhouette_woman") != std::string::npos;
    target = AppDataPath(woman ? "silhouette_woman" : "silhouette");
    image = LoadAvatarFile(target);
    // A silhouette file that is absent or does not load is removed and composed once more; if that
    // fails too, the avatar stays as it was.
    if (!image.Get()) {
      RemoveAppDataFile(target + ".png");
      if (ComposeAvatarFile(woman ? "images/friends/silhouette_woman" : "images/friends/silhouette", render, target,
                            edge))
        image = LoadAvatarFile(target);
    }
    if (!image.Get()) return;
  } else {
    source = StripExtension(picturePath);
    if (ownFile) {
      target = AppDataPath(id);
      if (!AppDataFileExists(target + ".png") && !ComposeAvatarFile(picturePath, render, target, edge)) return;
      image = LoadAvatarFile(target);
    } else {
      // With no file behind it, the avatar's url becomes the name of the in-memory image.
      target = render;
      image = ComposeAvatarImage(picturePath, render, edge);
    }
    if (!image.Get()) {
      MPTK::logMessage("ava file not found");
      return;
    }
  }
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  if (own && !own->facebookId.empty() && own->facebookId == id) {
    own->avatar.picture = image;
    own->avatar.downloaded = true;
    own->avatar.url = target;
    // Only a download changes the remembered source; a downloaded silhouette leaves it empty, as
    // source is filled only for real pictures.
    if (fromDownload) own->avatar.sourcePath = source;
    return;
  }
  FriendManager::GetInstance()->GiveAvatar(id, image, target, source);
}

// First half of a share: it collects the texts and the link in mShareData, then asks the backend
// for the picture's record; ShareSecondStep publishes when the answer comes. Kind 1 picks
// "first_place", 2 "chest", and higher kinds a carriage, so kind 5 gives "carr3". A name
// containing "castle" overrides the kind. With no picture chosen it returns before changing any
// state.
void TFacebook::ShareGame(int kind, const std::wstring& nameKey, const std::wstring& descriptionKey,
                          const std::string&, const std::string& castle) {
  std::string picture;
  if (kind == 1) picture = "first_place";
  else if (kind == 2) picture = "chest";
  else if (kind > 2) picture = "carr" + std::to_string(kind - 2);
  if (castle.find("castle") != std::string::npos) picture = castle;
  if (picture.empty()) return;
  GamePlay::PlayerProfile* profile = Profile();
  mShareData.reset(new sShareData);
  std::string name = Text(nameKey);
  if (kind == 1) {
    // The name holds one "%d" for the level.
    const size_t at = name.find("%d");
    if (at != std::string::npos)
      name = name.substr(0, at) + std::to_string(profile->GetIntegerValue("LastLevel", 0)) + name.substr(at + 2);
  }
  mShareData->name = name;
  mShareData->caption = "Quillmere";
  mShareData->description = Text(descriptionKey);
  const std::string link = DataManager::getInstance()->getFBLink();
  const std::string appId = Tools::getBundleString("FacebookAppID");
  const size_t at = link.find("%s");
  // The app id replaces the first "%s", whose two characters the + 2 skips; a link without one is
  // used as it is.
  mShareData->link = at == std::string::npos ? link : link.substr(0, at) + appId + link.substr(at + 2);
  // ShareSecondStep publishes only while this flag is set, so clearing it meanwhile cancels the
  // share.
  profile->SetBoolValue("wait_for_share", true);
  Json::Value query;
  query["Method"] = "getObjects";
  query["settings"]["ClassName"] = "Images";
  Json::Value constraint(Json::arrayValue);
  constraint.append("name");
  constraint.append("equalTo");
  constraint.append(picture);
  // The constraint is itself appended to a list, so the query carries [["name", "equalTo",
  // picture]].
  query["settings"]["constraint"].append(constraint);
  QueryManager::GetInstance()->Push_query(query, this, AsQueryCallback(&TFacebook::ShareSecondStep));
}

void TFacebook::ShareSecondStep(int, std::string answer) {
  GamePlay::PlayerProfile* profile = Profile();
  if (FocusLost()) profile->SetBoolValue("WaitForShare", false);
  if (!profile->GetBoolValue("wait_for_share", false)) {
    profile->RemoveBoolValue("wait_for_share");
    return;
  }
  if (!mShareData) return;
  Json::Value doc;
  if (!ParseJson(answer, &doc)) {
    MPTK::logMessage("Fail parsing incomig data ");
    return;
  }
  if (!LogAnswerError(doc, "TFacebook::ShareSecondStep()", "TFacebook::ShareSecondStep() timeout for request")) {
    // The first record's icon supplies the picture address. If there is no record the post still
    // goes out, with the picture left empty.
    const Json::Value& records = doc["result"]["result"];
    if (records.isArray() && records.size() > 0 && records[0].isObject())
      mShareData->picture = records[0]["icon"].get("url", "").asString();
    Json::Value post;
    post["name"] = mShareData->name;
    post["caption"] = mShareData->caption;
    post["description"] = mShareData->description;
    post["link"] = mShareData->link;
    post["picture"] = mShareData->picture;
    MFacebookInterface::PublishWithGraph(CompactJson(post));
  }
  mShareData.reset();
}

void TFacebook::ShareCallback(const Json::Value& data) {
  // While the focus is lost the answer is stored under eShare, and neither the scene nor the stage
  // is touched.
  if (FocusLost()) {
    Store(eShare, data);
    return;
  }
  GamePlay::PlayerProfile::LogJsonData(data);
  bool ok = false;
  if (data.isObject()) {
    // A boolean true in "success" is enough; otherwise a non-empty "id" counts, and "post_id" is
    // looked at only when there is no "id" member.
    if (data.get("success", false).isBool() && data.get("success", false).asBool()) ok = true;
    else if (data.isMember("id")) ok = !data["id"].asString().empty();
    else if (data.isMember("post_id")) ok = !data["post_id"].asString().empty();
  }
  if (ok)
    if (Scene* scene = Scene::GetCurrent()) scene->CloseShareWindow();
  // Runs after a failed share too, so the screen does not stay faded when the share window remains
  // open.
  if (VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage()) stage->UnFadeScreen();
}

}  // namespace social

// The contract's static calls land here and go on to the social client's single instance.
void TFacebook::DownloadAva(const std::string& id, const std::string& url) {
  social::TFacebook::GetInstance()->DownloadAvatar(id, url);
}

void TFacebook::Share(int kind, const std::string& nameKey, const std::string& descriptionKey, const std::string& link,
                      const std::string& shareName) {
  social::TFacebook::GetInstance()->ShareGame(kind, StringToKivoString(nameKey), StringToKivoString(descriptionKey),
                                              link, shareName);
}

}  // namespace Kivo
