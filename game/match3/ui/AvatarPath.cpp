/*
 * Builds the path of the avatars folder under the app-data folder and accepts a given path only
 * when it is that folder followed by one plain file name.
 */
#include "game/match3/ui/AvatarPath.h"

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"

namespace match3ui {

std::string AvatarFolder() {
  std::string root = Kivo::KivoStringToString(Kivo::GetAppDataFolder());
  if (root.empty()) return std::string();
  if (root.back() != '/') root += '/';
  return root + "avatars/";
}

std::string AvatarFolderPath(const std::string& name) { return AvatarFolder() + name; }

bool IsAvatarFile(const std::string& path, const std::string& folder) {
  const std::string dir = folder.empty() ? AvatarFolder() : folder;
  // An empty dir would be a prefix of any path, so it is refused, as is the bare folder.
  if (dir.empty() || path.size() <= dir.size() || path.compare(0, dir.size(), dir) != 0) return false;
  const std::string name = path.substr(dir.size());
  if (name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

}  // namespace match3ui
