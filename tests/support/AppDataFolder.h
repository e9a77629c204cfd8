// A test's own app-data folder: the game's folder source points at
// <base>/Co/Game/, which is made; the folder, ending with "/", is returned.
// Tests hand the source back with Kivo::SetAppDataFolderSource(nullptr).
#pragma once

#include <filesystem>
#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"

namespace testsupport {

inline std::string useAppDataFolder(const std::string& base) {
  Kivo::SetAppDataFolderSource([base](bool) {
    return Kivo::AppDataFolderParts{Kivo::StringToKivoString(base), L"Co", L"Game"};
  });
  const std::string folder = base + "/Co/Game/";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testsupport
