// Taking in a downloaded content update: this device's entries of the
// mounted update archive are copied under the updates folder, which the
// search paths look in first; then every table is read again.
#include <filesystem>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"
#include "halvex/resource/MResource.h"

namespace Kivo {

namespace {

// A name from the downloaded list may only name a file below the updates
// folder: no parent steps, no absolute or drive paths, no control bytes.
bool isSafeEntryName(const std::wstring& name) {
  if (name.empty() || name[0] == L'/' || name[0] == L'\\') return false;
  if (name.size() > 1 && name[1] == L':') return false;
  for (wchar_t c : name)
    if (c < 0x20 || c == 0x7f) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(L"/\\", start);
    std::wstring part =
        name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (part == L"..") return false;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return true;
}

// True when the folder, with links resolved, lies inside the root.
bool liesInside(const std::string& folder, const std::string& root) {
  std::error_code ec;
  std::filesystem::path f = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  std::filesystem::path r = std::filesystem::canonical(root, ec);
  if (ec) return false;
  const std::string fs = f.string() + "/", rs = r.string() + "/";
  return fs.compare(0, rs.size(), rs) == 0;
}

}  // namespace

void DataManager::UnpackArcive(const std::string& updateFolder) {
  if (mResolutionPrefixes.empty()) loadPathCheckLists();

  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  if (!MResource::loadResource("updatedFiles.xml", bytes, size)) return;
  pugi::xml_document doc;
  doc.load_buffer(bytes, size);
  delete[] bytes;
  pugi::xml_node list = doc.first_child();

  const std::string root = WStringToString(GetAppDataFolder()) + updateFolder + "/";
  if (root.size() <= updateFolder.size() + 1 || !MkDir(root)) {
    MPTK::logMessage("DataManager::UnpackArcive: no updates folder %s", root.c_str());
    return;
  }
  // Each device folder's entries, then every entry meant for this device; the
  // last copy of a target wins. Every entry of the earlier passes is copied
  // again by the last, so only that pass decides what the folder holds, and
  // it is the one made here.
  for (pugi::xml_node entry : list.children()) {
    const std::wstring name = StringToKivoString(entry.attribute("name").as_string(""));
    if (name.empty() || !PathIsRelevant(name)) continue;
    if (!isSafeEntryName(name)) {
      MPTK::logMessage("DataManager::UnpackArcive: refused entry %s",
                       WStringToString(name).c_str());
      continue;
    }
    Buffer buffer;
    if (!Buffer::ReadBufferFromFile(name, buffer)) continue;
    std::wstring stripped = name;
    GetRootPath(stripped);
    if (stripped.empty()) continue;
    const std::string target = root + WStringToString(stripped);
    const std::string folder = GetFileDir(target);
    if (!MkDir(folder) || !liesInside(folder, root)) {
      MPTK::logMessage("DataManager::UnpackArcive: refused entry %s",
                       WStringToString(name).c_str());
      continue;
    }
    if (!Buffer::WriteBufferToFile(StringToKivoString(target), buffer))
      MPTK::logMessage("DataManager::UnpackArcive: could not write %s", target.c_str());
  }
}

void DataManager::reloadAll() {
  MPTK::logMessage("DataManager reload all");
  unloadAll();
  Settings::getInstance()->Reload();
  if (gKivoAppBase) gKivoAppBase->LoadExtraProperties();
  loadDailyRewardData();
  loadChests();
  loadPuzzleData();
  loadMap();
  loadStoreData();
  loadAchievements();
  loadAwardsData();
  loadBoosters();
  loadSettings();
  loadGameHelpString();
  loadServerSettings();
  loadBonus();
}

}  // namespace Kivo
