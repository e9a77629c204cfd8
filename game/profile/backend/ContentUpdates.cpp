// Content updates: the backend lists the files newer than the installed
// version; each downloads in turn to a "_tmp" file beside its target, and
// only when every one has its digest are they moved into place, archives
// unpacked and the tables read again. A run that dies while moving finds the
// crash flag at its next start and starts again from the packaged content.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudAnswer.h"
#include "game/profile/backend/CloudData.h"
#include "game/profile/backend/MD5.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"
#include "halvex/resource/MResource.h"

namespace {

// The length test comes first because the subtraction would wrap round for a text shorter than the
// ending. For "a.zip" and ".zip" the comparison starts at position 1.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lowered(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// True when the folder, with links resolved, lies inside the root.
bool LiesInside(const std::string& folder, const std::string& root) {
  // canonical needs an existing path, so a folder that is not there yet gives false. The
  // error_code form reports this without throwing.
  std::error_code ec;
  const std::filesystem::path f = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  const std::filesystem::path r = std::filesystem::canonical(root, ec);
  if (ec) return false;
  // The closing slash on both sides keeps a sibling such as "/data/Updates2" from passing as part
  // of "/data/Updates". The root itself still counts as inside.
  const std::string fs = f.string() + "/", rs = r.string() + "/";
  return fs.compare(0, rs.size(), rs) == 0;
}

// The analytics group's backend class; a value it does not know keeps the
// main class.
std::string UpdatesClass(const std::string& category) {
  if (category == "2") return "UpdatesA";
  if (category == "3") return "UpdatesB";
  return "Updates";
}

// A missing value, or a number sent as text, counts as 0. As a file version, 0 cannot raise the
// stored one.
double Number(const Json::Value& v) { return v.isNumeric() ? v.asDouble() : 0; }

}  // namespace

// Builds the query for files that fit this app version, device, language and platform; the answer
// arrives in DynamicUpdatesCallBack. While files are downloading the call changes nothing, so the
// list being worked through stays intact.
void CloudData::CheckForUpdates() {
  MPTK::logMessage("CloudData: start dynamic update");
  if (mDownloading) return;
  mStartTime = Now();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string device = inst.GetDeviceResolutionCode();
  const std::string className = UpdatesClass(mEnv.category());
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  double version = profile->GetUpdateVersion();
  if (profile->GetDynamicCrashFlag()) {
    // The last run died while installing: what it left is a mix of two
    // updates, so all of it goes and the whole update comes again.
    MPTK::logMessage("CloudData: the last install did not finish; installed updates removed");
    const std::string folder = AppData();
    // With no app-data folder the path would shrink to a bare relative "Updates/", so nothing is
    // deleted then.
    if (!folder.empty()) Kivo::Deltree(folder + "Updates/");
    Kivo::DataManager::getInstance()->reloadAll();
    // The local copy is reset as well because the query below asks for versions above it, and 0
    // brings back the whole update. The flag is cleared last, so a run that dies during this
    // clean-up repeats it.
    version = 0;
    profile->SetUpdateVersion(version);
    profile->SetDynamicCrashFlag(false);
  }
  const std::string appVersion = cloud::AppVersion();
  Json::Value query = cloud::GetObjects(className);
  // Both references point into the query, so what is appended through them below is already part
  // of what gets sent.
  Json::Value& settings = query["settings"];
  settings["limit"] = 1000;
  Json::Value& c = settings["constraint"];
  c.append(cloud::Condition("application_version", "equalTo", appVersion));
  // Strictly greater: with version 12 installed, a record of version 12 is left out and one of 13
  // is listed.
  c.append(cloud::Condition("version", "greaterThan", version));
  c.append(cloud::Condition("device", "containedIn", cloud::OrAll(device)));
  c.append(cloud::Condition("language", "containedIn", cloud::OrAll(inst.mLanguage)));
  c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
  mUpdateFailed = false;
  MPTK::logMessage("Request info");
  MPTK::logMessage("device = %s", device.c_str());
  MPTK::logMessage("className = %s", className.c_str());
  MPTK::logMessage("app_ver = %s", appVersion.c_str());
  MPTK::logMessage("currentVersion = %f", version);
  MPTK::logMessage("lang = %s", inst.mLanguage.c_str());
  MPTK::logMessage("TInstances::GetTInst()->mFieldSize = %s", inst.mFieldSize.c_str());
  const int id = QueryManager::GetInstance()->Push_query(
      query, this, AsQueryCallback(&CloudData::DynamicUpdatesCallBack));
  // An id of -1 means no answer will come, so progress goes straight to 100 and nobody waits for
  // it.
  mProgress = id == -1 ? 100 : 0;
  if (id == -1) mStartTime = 0;
}

// Checks the answer, turns its records into mFiles and starts the first download. The early ends
// differ: an unreadable answer sets mUpdateFailed with progress 100, an error form goes through
// ErrorDynamicUpdate and ends at 0, and a failed function or an empty list ends at 100 without
// setting the failure flag.
void CloudData::DynamicUpdatesCallBack(int, std::string text) {
  mDownloaded = 0;
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (!answer.parsed) {
    mUpdateFailed = true;
    MPTK::logMessage("CloudData: Invalid incoming value for dynamic update");
    mProgress = 100;
    mFiles.clear();
    mStartTime = 0;
    return;
  }
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "DynamicUpdatesCallback");
    ErrorDynamicUpdate();
    return;
  }
  cloud::TakeServerTime(answer);
  if (answer.FunctionFailed()) {
    MPTK::logMessage("CloudData: Dynamic update completed with ERROR");
    mProgress = 100;
    mFiles.clear();
    mStartTime = 0;
    return;
  }
  mUpdateFailed = false;
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  MPTK::logMessage("CloudData: isInternet %d", inst.mInternet ? 1 : 0);
  const Json::Value& records = answer.Records();
  // Entries of an earlier answer never mix with this one's.
  mFiles.clear();
  // Clearing the list invalidates an iterator to any of its entries. The end position is what
  // FileDownloadStep recognises as no current file.
  mCurrentFile = mFiles.end();
  if (records.empty() || !inst.mInternet) {
    MPTK::logMessage("CloudData: Not found files for dynamic update");
    mProgress = 100;
    mStartTime = 0;
    return;
  }
  mProgress = 1;
  // State 2 becomes 3 and any other state becomes 1. ErrorDynamicUpdate reverses this, 3 back to 2
  // and the rest to 0, so the two mappings must change together.
  mWorkState = mWorkState == 2 ? 3 : 1;
  const std::string root = AppData() + kUpdatesFolder;
  for (const Json::Value& record : records) {
    const std::string name = cloud::Text(record["filename"]);
    const std::string directory = cloud::Text(record["directory"]);
    const std::string url = cloud::Text(record["file"]["url"]);
    // A name from the server never reaches outside the updates folder, and
    // content comes only over verified TLS.
    bool refused = AppData().empty() || !IsSafeRelativePath(name) ||
                   (!directory.empty() && !IsSafeRelativePath(directory));
    std::string dir = root;
    if (!refused && !directory.empty()) dir += directory + "/";
    // The folder has to be made before LiesInside can resolve it. This step catches a link below
    // the updates folder that leads out of it.
    if (!refused && (!Kivo::MkDir(dir) || !LiesInside(dir, root))) refused = true;
    if (refused) {
      MPTK::logMessage("CloudData: refused file name '%s' in directory '%s'", name.c_str(),
                       directory.c_str());
      // One refused record drops the whole update. Nothing has been downloaded at this point,
      // since the first request starts only after the loop.
      ErrorDynamicUpdate();
      return;
    }
    // The prefix is compared exactly, so an empty or shorter address is refused too.
    if (url.compare(0, 8, "https://") != 0) {
      MPTK::logMessage("CloudData: refused download address of %s: not https", name.c_str());
      ErrorDynamicUpdate();
      return;
    }
    MPTK::logMessage("CloudData: %s", Kivo::RemoveTrailingSlash(dir).c_str());
    // Directory "levels" and name "a.xml" give the key "levels/a.xml_tmp". Two records with the
    // same directory and name share one entry, and the later one overwrites the earlier.
    const std::string key = (directory.empty() ? "" : directory + "/") + name + "_tmp";
    sDUFile& file = mFiles[key];
    file.path = dir + name + "_tmp";
    file.url = Kivo::StringToKivoString(url);
    file.version = Number(record["version"]);
    file.md5 = cloud::Text(record["md5"]);
  }
  // Counted from the entries and not the records, because duplicates have merged and progress must
  // still reach its end.
  mTotal = static_cast<int>(mFiles.size());
  mCurrentFile = mFiles.begin();
  mDownloading = true;
  StartFileDownload();
}

// Starts the request for the current entry and restarts the clock, so the time limit applies to
// each file and not to the whole update. mCurrentFile must point at an entry.
void CloudData::StartFileDownload() {
  mStartTime = Now();
  const std::string url = Kivo::KivoStringToString(mCurrentFile->second.url);
  mFileTimeout = EndsWith(url, ".zip") ? kArchiveTimeoutSeconds : kFileTimeoutSeconds;
  mDownloadRequest = StartGet(mCurrentFile->second.url);
}

// One polling step that never waits: with no answer yet and time left it returns, and the next
// call looks again. A finished file is written, counted and followed by the next download or by
// the install.
void CloudData::FileDownloadStep() {
  if (!mDownloadRequest || mCurrentFile == mFiles.end()) {
    ErrorDynamicUpdate();
    return;
  }
  if (mDownloadRequest->isError()) {
    MPTK::logMessage("CloudData: download of %s failed: %s %s", mCurrentFile->first.c_str(),
                     mDownloadRequest->getErrorCode().c_str(),
                     mDownloadRequest->getErrorString().c_str());
    ErrorDynamicUpdate();
    return;
  }
  if (!mDownloadRequest->isResponseReceived()) {
    if (Now() - mStartTime > mFileTimeout) {
      MPTK::logMessage("CloudData: download of %s timed out", mCurrentFile->first.c_str());
      ErrorDynamicUpdate();
    }
    return;
  }
  const std::string& body = mDownloadRequest->getData();
  if (!Kivo::WriteFileAtomically(mCurrentFile->second.path, body.data(), body.size())) {
    MPTK::logMessage("CloudData: could not write %s", mCurrentFile->second.path.c_str());
    ErrorDynamicUpdate();
    return;
  }
  ++mDownloaded;
  // The lower bound keeps started work from showing 0: 1 of 200 files gives 0 by integer division
  // and is raised to 1, while 3 of 4 gives 75.
  mProgress = std::max(1, mDownloaded * 100 / std::max(1, mTotal));
  ++mCurrentFile;
  // The old request goes only after its body is on disk, and before StartFileDownload puts a new
  // one into the same member.
  DeleteRequest(mDownloadRequest);
  if (mCurrentFile == mFiles.end()) {
    mDownloading = false;
    RenameDynamicUpdate();
  } else {
    StartFileDownload();
  }
}

// True only when the file exists and its digest equals the expected one. An empty expected digest
// fails, so a record without "md5" stops the install.
bool CloudData::IsValidFile(const Kivo::KivoString& widePath, const std::string& md5) {
  const std::string path = Kivo::KivoStringToString(widePath);
  if (md5.empty() || !Kivo::FileExists(path)) return false;
  std::string digest;
  if (!MD5::FileDigest(path, &digest)) {
    MPTK::logMessage("%s can't be opened\n", path.c_str());
    return false;
  }
  MPTK::logMessage("%s new md5: %s", path.c_str(), digest.c_str());
  // An exact text comparison: FileDigest writes lowercase, so a digest listed in capitals does not
  // match.
  if (digest != md5) return false;
  MPTK::logMessage("%s updated successfully", path.c_str());
  return true;
}

// Works in two passes, first checking every digest and then moving files. A bad file found in the
// first pass leaves the installed content untouched and the crash flag unset.
void CloudData::RenameDynamicUpdate() {
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  double version = profile->GetUpdateVersion();
  for (const auto& entry : mFiles) {
    if (!IsValidFile(Kivo::StringToKivoString(entry.second.path), entry.second.md5)) {
      ErrorDynamicUpdate();
      MPTK::logMessage("CloudData: Error: md5 is wrong!");
      return;
    }
  }
  // Set before the first rename, because from there until the end the folder may hold files of two
  // updates.
  profile->SetDynamicCrashFlag(true);
  const std::string root = AppData() + kUpdatesFolder;
  for (const auto& entry : mFiles) {
    const std::string& path = entry.second.path;
    // Cuts off the four characters of "_tmp": "a.xml_tmp" becomes "a.xml".
    const std::string target = path.substr(0, path.size() - 4);
    // One rename replaces the old file: there is never a moment without it.
    if (std::rename(path.c_str(), target.c_str()) != 0) {
      // The crash flag stays: the next start drops the half-made install.
      MPTK::logMessage("CloudData: could not install %s", target.c_str());
      ErrorDynamicUpdate();
      return;
    }
    if (sInstallStepHook) sInstallStepHook(target);
    // Keeps the highest version, whatever the order of the files: stored 2 with files 3, 5 and 4
    // gives 5. It never falls below the stored version.
    version = std::max(version, entry.second.version);
    if (EndsWith(Lowered(target), ".zip") && target.compare(0, root.size(), root) == 0)
      InstallArchive(target);
  }
  mFiles.clear();
  mCurrentFile = mFiles.end();
  // The version is stored and the tables are read again while the crash flag is still set.
  // Clearing it earlier would let a run that dies in between pass for a finished install.
  profile->SetUpdateVersion(version);
  Kivo::DataManager::getInstance()->reloadAll();
  profile->CompareProfileWithBalance();
  profile->SetDynamicCrashFlag(false);
  mProgress = 100;
  mStartTime = 0;
}

// Unpacks one installed archive and then deletes it, whether or not it could be mounted. The
// mounts are global, so they must be saved before the first cleanup and restored at the end.
void CloudData::InstallArchive(const std::string& target) {
  // Only the update is mounted while it unpacks, so only its own list and
  // files are read; then whatever was mounted before comes back.
  std::vector<MResourceMount> before = MResource::mounted();
  // With nothing mounted, the packaged archive is put on the list, so the remount below still has
  // something to bring back.
  if (before.empty()) {
    const std::string obb = mEnv.obbPath();
    if (!obb.empty()) {
      MResourceMount mount;
      mount.path = Kivo::StringToKivoString(obb);
      before.push_back(mount);
    }
  }
  MResource::cleanup();
  if (MResource::addArchive(Kivo::StringToKivoString(target).c_str(), nullptr, 0, nullptr) ==
      MRESOURCE_OK) {
    Kivo::DataManager::getInstance()->UnpackArcive("Updates/v1.5.4");
  } else {
    MPTK::logMessage("CloudData: %s is not an archive", target.c_str());
  }
  MResource::cleanup();
  MResource::remount(before);
  Kivo::RemoveFile(target);
}

// The common end for a failed update. Only the "_tmp" paths are removed, so files already renamed
// stay in place, and the stored version is unchanged, so a later check asks for the same files
// again.
void CloudData::ErrorDynamicUpdate() {
  MPTK::logMessage("CloudData: ERROR IN DYNAMIC UPDATE!!!");
  DeleteRequest(mDownloadRequest);
  mDownloading = false;
  mUpdateFailed = true;
  // The files are deleted before the list is cleared, since the list is the only record of their
  // paths.
  for (const auto& entry : mFiles) Kivo::RemoveFile(entry.second.path);
  mFiles.clear();
  mCurrentFile = mFiles.end();
  mWorkState = mWorkState == 3 ? 2 : 0;
  mProgress = 0;
  mStartTime = 0;
}

void CloudData::CheckForGameUpdate() {
  Json::Value query = cloud::GetObjects("UpdatesVer");
  Json::Value& c = query["settings"]["constraint"];
  c.append(cloud::Condition("GameVersion", "equalTo", cloud::AppVersion()));
  c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
  QueryManager::GetInstance()->Push_query(query, this,
                                          AsQueryCallback(&CloudData::GameUpdateCallback));
}

void CloudData::GameUpdateCallback(int, std::string text) {
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (!answer.parsed) {
    MPTK::logMessage(
        "CloudData: Fail parsing incomig data to Client::GameUpdateCallback(int, std::string)");
    return;
  }
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "GameUpdateCallback");
    return;
  }
  const Json::Value& records = answer.Records();
  // Only the first record counts; an empty list leaves both profile values as they were.
  if (records.empty() || !records[0].isObject()) return;
  const Json::Value& record = records[0];
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  const Json::Value& crit = record["CritUpdVer"];
  const int level = crit.isInt() ? crit.asInt() : 0;
  // Any other level, or a missing one, keeps the value stored earlier.
  if (level == 1 || level == 2) profile->SetIntegerValue("CritUpdVer", level);
  const Json::Value& multi = record["Multidevices"];
  // Unlike the level, this is written each time a record arrives: a missing or non-boolean value
  // stores false.
  profile->SetBoolValue("Multidevices", multi.isBool() && multi.asBool());
}
