/*
 * Backs the one shared TInstances object. Both LoadFile overloads read through Buffer and differ
 * in the XML library that parses the bytes. File names, the map factor and the resolution code are
 * worked out on each call from the device fields, so those must be set first. The analytics labels
 * turn level, chapter and day numbers into text, asking DataManager for the chapters, while
 * DataManager in turn loads its puzzle table through LoadFile here.
 */
#include "game/foundation/data/TInstances.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/tmx/TinyXmlText.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"
#include "halvex/resource/MResource.h"

namespace Kivo {

namespace {

// The key of the display's screen-dimension entry mapped through a table; the
// fallback when the key is not in it.
const char* byKey(const std::string& key, const std::pair<const char*, const char*>* table,
                  size_t count, const char* fallback) {
  for (size_t i = 0; i < count; ++i)
    if (key == table[i].first) return table[i].second;
  return fallback;
}

}  // namespace

TInstances& TInstances::GetTInst() {
  static TInstances instance;
  return instance;
}

TInstances::~TInstances() = default;

pugi::xml_parse_result TInstances::LoadFile(const std::string& path, pugi::xml_document& doc) {
  const KivoString name = StringToKivoString(path);
  Buffer buffer;
  KivoString found;
  Buffer::ReadBufferFromFile(name, buffer, found);
  // pugixml parses its own copy of the bytes, so the document outlives the local buffer.
  pugi::xml_parse_result result = doc.load_buffer(buffer.GetDataPtr(), buffer.GetDataLen());
  if (result) return result;

  // Only a file that really came from our updates folder costs the update; a
  // packaged file whose path merely holds the word is left alone.
  const KivoString updates = GetAppDataFolder() + L"Updates/";
  // "Updates/" is 8 characters long, so a size of 8 means the app data folder is unknown; without
  // that test a bare relative "Updates/" could be matched and deleted. The comparison accepts only
  // paths that begin with the folder.
  if (found.empty() || updates.size() <= 8 || found.compare(0, updates.size(), updates) != 0)
    return result;
  MPTK::logMessage(
      "TInstances::LoadFile: %s from the updates folder does not parse (%s); "
      "dropping the update",
      path.c_str(), result.description());
  // The folder has to go before the second read, or the search could find the same broken file
  // again. The version is reset before SaveProfile so that the saved profile holds the reset.
  // There is no third attempt: the caller gets the second parse's result, good or bad.
  Deltree(WStringToString(updates));
  GamePlay::SetProfileUpdateVersion(0);
  GamePlay::SaveProfile();
  buffer.Clear();
  Buffer::ReadBufferFromFile(name, buffer, found);
  return doc.load_buffer(buffer.GetDataPtr(), buffer.GetDataLen());
}

// Unlike the pugixml overload, this one never drops the update; a failure is only reported to the
// caller.
bool TInstances::LoadFile(const std::string& path, TiXmlDocument* doc) {
  if (!doc) return false;
  Buffer buffer;
  if (!Buffer::ReadBufferFromFile(StringToKivoString(path), buffer)) return false;
  std::string text(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen());
  Tmx::ParseTinyXml(*doc, text);
  // A read that parsed nothing is a failure too.
  return !doc->Error();
}

std::string TInstances::ConvertXmlFileName(const std::string& base) {
  const std::string plain = base + ".xml";
  if (!mIsRetina && !mIsPhone) return plain;
  const char* variant;
  const char* test;
  if (mIsRetina && mIsPhone) {
    variant = "-iPhone@2x";
    test = "@2x";
  } else if (mIsRetina) {
    variant = test = "@2x";
  } else {
    variant = test = "-iPhone";
  }
  std::string name = base;
  if (name.find(test) == std::string::npos) name += variant;
  name += ".xml";
  return MResource::fileExists(name.c_str()) ? name : plain;
}

float TInstances::GetFactorMap(bool windowFlag) {
  // A 750-wide screen gives about 2.73 when the flag is set. Otherwise only a retina tablet gets
  // 1, and every other device gets 2.
  if (windowFlag && gKivoAppBase && gKivoAppBase->GetWidth() == 750) return 2048.0f / 750.0f;
  return mIsRetina && !mIsPhone ? 1.0f : 2.0f;
}

std::string TInstances::GetDeviceResolutionCode() {
  static const std::pair<const char*, const char*> kTablet[] = {
      {"_57", "1138x768"}, {"_102", "1228"}, {"_116", "1256"},
      {"_128", "1280"},    {"_143", "1310"}, {"_171", "1366"},
  };
  static const std::pair<const char*, const char*> kPhone[] = {
      {"_40", "960x720"}, {"_32", "1024x640"}, {"_44", "1046"},
      {"_53", "1066"},    {"_66", "1092"},     {"_89", "1138x640"},
  };
  // The field size matters only for plain tablets and retina phones; the other two kinds have one
  // fixed code. An unlisted key falls back to "1024" or "960".
  if (!mIsPhone) return mIsRetina ? "2048" : byKey(mFieldSize, kTablet, std::size(kTablet), "1024");
  if (!mIsRetina) return "480";
  return byKey(mFieldSize, kPhone, std::size(kPhone), "960");
}

std::string TInstances::GenerateSWRVELevelValue(int level) {
  const std::string digits = std::to_string(level);
  // Pads to four digits: for 7 the first four characters "#000" are kept, giving "#0007". Longer
  // numbers get a fixed "#0", so 12345 gives "#012345".
  if (digits.size() <= 4) return std::string("#0000").substr(0, 5 - digits.size()) + digits;
  return "#0" + digits;
}

std::string TInstances::GenerateSWRVEChapter(int level) {
  int chapter = DataManager::getInstance()->getChapterByLevel(level);
  if (chapter == 0) chapter = 1;
  // Rounds the chapter up to a multiple of five: for 7, 11 / 5 * 5 is 10, giving "Chapters 6-10",
  // and 5 stays in "Chapters 1-5". The wide type keeps the addition from overflowing.
  const long long top = (static_cast<long long>(chapter) + 4) / 5 * 5;
  return StrFormat("Chapters %lld-%lld", top - 4, top);
}

std::string TInstances::GenerateUpsightLevelValue(int level) {
  DataManager* data = DataManager::getInstance();
  const int chapter = data->getChapterByLevel(level);
  long long value = level;
  if (chapter > 5) {
    // Finds the last chapter before the current block of five: chapters 6 to 10 give 5, and 11
    // gives 10. Level numbers thus restart with each block: if chapters 1 to 5 hold 100 levels,
    // level 112 in chapter 7 becomes 12.
    const int last = chapter - 1 - (chapter - 1) % 5;
    // A chapter id the map lacks counts no levels.
    for (int id = 1; id <= last; ++id)
      if (const Chapter* c = data->getChapterById(id))
        value -= static_cast<long long>(c->levels.size());
  }
  return std::to_string(value);
}

std::string TInstances::GenerateSWRVEday(int days) {
  // A negative count turns into a huge unsigned one and ends in the last label, "501<".
  const unsigned d = static_cast<unsigned>(days);
  if (d <= 2) return std::to_string(d);
  static const struct {
    unsigned top;
    const char* label;
  } kBuckets[] = {
      {5, "3-5"},       {10, "5-10"},     {20, "11-20"},    {30, "21-30"},    {40, "31-40"},
      {60, "41-60"},    {80, "61-80"},    {100, "81-100"},  {150, "101-150"}, {200, "151-200"},
      {300, "201-300"}, {400, "301-400"}, {500, "401-500"},
  };
  // The first limit not below the count wins, so the table must stay in ascending order; 17 passes
  // 5 and 10 and gives "11-20".
  for (const auto& b : kBuckets)
    if (d <= b.top) return b.label;
  return "501<";
}

bool TInstances::SortWindowList(const std::pair<std::wstring, int>& a,
                                const std::pair<std::wstring, int>& b) {
  return a.second < b.second;
}

void TInstances::pushWindowList(const std::wstring& name, int priority) {
  mWindowPriority.emplace_back(name, priority);
  // The lowest priority comes first, and the stable sort keeps windows of equal priority in the
  // order they were pushed. A name pushed twice is listed twice.
  std::stable_sort(mWindowPriority.begin(), mWindowPriority.end(), SortWindowList);
  MPTK::logMessage("priorityListWindows name = %s, priority = %d", WStringToString(name).c_str(),
                   priority);
}

// Removes only the first entry of that name, so each push needs its own erase. An unknown or empty
// name changes nothing.
void TInstances::eraseWindowList(const std::wstring& name) {
  if (name.empty()) return;
  for (auto it = mWindowPriority.begin(); it != mWindowPriority.end(); ++it) {
    if (it->first != name) continue;
    MPTK::logMessage("priorityListWindows name = %s, priority = %d", WStringToString(name).c_str(),
                     it->second);
    // Erasing invalidates the iterator, so the log line comes before it and the loop is left right
    // after.
    mWindowPriority.erase(it);
    return;
  }
}

bool TInstances::isInternet() {
  // The answer is also stored, so mInternet is only as fresh as the last call.
  mInternet = Tools::isInternet();
  return mInternet;
}

// The device id is personal data: the log says only whether there is one.
std::string TInstances::GetAdId() {
  std::string id = Tools::getAndroidID();
  MPTK::logMessage("Call TInstances::GetAdId. Ad id is %s", id.empty() ? "empty" : "set");
  return id;
}

// Returns the same Android id as GetAdId.
std::string TInstances::GetVendorId() {
  std::string id = Tools::getAndroidID();
  MPTK::logMessage("Call TInstances::GetVendorId(). Vendor id is %s", id.empty() ? "empty" : "set");
  return id;
}

}  // namespace Kivo
