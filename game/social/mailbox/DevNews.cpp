// The developers' news: objects of "Message_dev" for this game version and
// language newer than the profile's news version, with their pictures
// downloaded into "devNews/" of the app-data folder. The picture names come
// from the backend, so only plain file names are taken, and only files in
// that folder are ever written or removed.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/social/SocialProfile.h"
#include "game/social/facebook/AvatarFiles.h"
#include "game/social/mailbox/Notifications.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

namespace Kivo {
namespace social {

namespace {

// Comes back empty when the app-data folder is unknown. Callers test for that, because a bare
// "devNews/" would be taken relative to the working directory.
std::string NewsFolder() {
  const std::string base = AppDataFolderPath();
  return base.empty() ? std::string() : base + "devNews/";
}

// A path this mailbox may write or remove: a plain name in "devNews/".
bool IsNewsFile(const std::string& path) {
  // With an app-data folder of "/data/" the path "/data/devNews/a.png" passes: it is longer than
  // the folder, begins with it, and the rest, "a.png", is a plain name. The folder path itself
  // fails the length test.
  const std::string folder = NewsFolder();
  return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         IsSafeFileName(path.substr(folder.size()));
}

bool FileThere(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Does nothing for a path outside the folder or for one that is not a regular file, so callers
// need no test of their own.
void RemoveNewsFile(const std::string& path) {
  if (IsNewsFile(path) && FileThere(path)) std::remove(path.c_str());
}

}  // namespace

std::string Notifications::SecurePictureUrl(const std::string& url) {
  static const std::string plain = "http://";
  static const std::string secure = "https://";
  if (url.compare(0, plain.size(), plain) == 0) return secure + url.substr(plain.size());
  if (url.compare(0, secure.size(), secure) == 0) return url;
  return std::string();
}

void Notifications::RefreshDev() {
  TInstances& inst = TInstances::GetTInst();
  Json::Value q(Json::objectValue);
  q["Method"] = "getObjects";
  Json::Value& settings = q["settings"];
  settings["ClassName"] = "Message_dev";
  // A constraint is a triple of field, operator and value. The list holds the player's own value
  // and "all", so news meant for everyone match too.
  auto containedIn = [](const char* field, const std::string& value) {
    Json::Value c(Json::arrayValue);
    c.append(field);
    c.append("containedIn");
    Json::Value list(Json::arrayValue);
    list.append(value);
    list.append("all");
    c.append(list);
    return c;
  };
  settings["constraint"].append(containedIn("game_version", KivoStringToString(inst.mGameVersion)));
  Json::Value version(Json::arrayValue);
  version.append("version");
  version.append("greaterThan");
  GamePlay::PlayerProfile* profile = Profile();
  // Without a profile the version is 0, so the query asks for news of any version above 0.
  version.append(static_cast<Json::Int64>(profile ? profile->GetNewsVersion() : 0));
  settings["constraint"].append(version);
  settings["constraint"].append(containedIn("language", inst.mLanguage));
  settings["limit"] = 100;
  Post(q, &Notifications::RefreshDevCallback);
  devReady = false;
}

void Notifications::RefreshDevCallback(int, std::string answer) {
  Json::Value root;
  if (!IsValidAnswer(answer, &root)) return;
  const Json::Value& items = root["result"]["result"];
  // Cleared only after the answer has proved valid, so a failed request leaves the earlier news in
  // place.
  devNews.clear();
  const std::string folder = NewsFolder();
  if (items.isArray()) {
    for (const Json::Value& item : items) {
      if (!item.isObject()) continue;
      const std::string name = item.get("imageName", "").asString();
      if (!IsSafeFileName(name) || folder.empty()) {
        MPTK::logMessage("Notifications: news picture name refused");
        continue;
      }
      // The result is not looked at: on most calls the folder is already there and mkdir simply
      // fails.
      mkdir(folder.c_str(), 0755);
      const std::string path = folder + name;
      // The path is the key, so two items with the same picture name share one entry and the later
      // one overwrites its text and link.
      msgDev& news = devNews[path];
      news.text = item.get("text", "").asString();
      // The notification window skips news without an image, so this entry stays hidden until
      // PollDownloads fills it in.
      news.image = SharedItemRef<KivoImage>();
      news.link = item.get("link", "").asString();
      const std::string url =
          item["images"].isObject() ? item["images"].get("url", "").asString() : std::string();
      if (url.empty()) {
        MPTK::logMessage("ERROR! action file url is empty!!!");
        return;
      }
      const std::string secure = SecurePictureUrl(url);
      if (secure.empty()) {
        MPTK::logMessage("Notifications: news picture address refused");
        devNews.erase(path);
        continue;
      }
      imageFiles[name] = path;
      std::unique_ptr<KHttpRequest> request(new KHttpRequest);
      request->initialize();
      request->sendRequest(KHttpRequest::eRequestGet, StringToKivoString(secure));
      imageRequests[name] = std::move(request);
      const double version = item.get("version", 0).asDouble();
      if (version > devNewsVersion) devNewsVersion = version;
    }
  }
  devReady = true;
  ShowMessagesButton();
}

void Notifications::StopDownloads() { imageRequests.clear(); }

void Notifications::PollDownloads() {
  if (imageRequests.empty()) return;
  // Names are collected here and erased after the loop, since erasing inside it would invalidate
  // the iterator the loop stands on.
  std::vector<std::string> finished;
  for (auto& r : imageRequests) {
    KHttpRequest* request = r.second.get();
    if (!request) continue;
    if (request->isError()) {
      MPTK::logMessage("ERROR IN GET NEWS IMAGES!!!");
      for (const auto& f : imageFiles) RemoveNewsFile(f.second);
      StopDownloads();
      return;
    }
    if (!request->isResponseReceived()) continue;
    const std::string path = imageFiles[r.first];
    finished.push_back(r.first);
    if (!IsNewsFile(path)) continue;
    RemoveNewsFile(path);
    {
      // The inner block closes the stream, which flushes the picture to disk before OpenFile reads
      // it back below.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      const std::string& body = request->getData();
      out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
    if (!images) continue;
    // A picture of the same name that came before must not be kept.
    images->RemoveSharedImage(StringToKivoString(path), KivoString());
    auto loaded = std::make_unique<KivoImage>();
    // A file that does not decode, or has no width, leaves its news without an image.
    if (!loaded->OpenFile(path, true) || loaded->GetWidth() <= 0) continue;
    bool added = false;
    SharedItemRef<KivoImage> image = images->AddSharedImage(path, loaded.release(), &added);
    // Uses find because a refresh may have dropped this news during the download, and operator[]
    // would create a blank entry.
    auto it = devNews.find(path);
    if (it != devNews.end()) it->second.image = image;
  }
  for (const std::string& name : finished) imageRequests.erase(name);
}

}  // namespace social
}  // namespace Kivo
