#include "game/foundation/sprites/SpriteFiles.h"

#include <vector>

#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"

namespace SpriteFiles {
pugi::xml_parse_result LoadFile(const std::string& name, pugi::xml_document& doc) {
  // The instance object's loader reads a missing file as an empty one;
  // callers here tell a missing file from a broken one.
  Kivo::KivoString wide = Kivo::StringToKivoString(name);
  std::vector<Kivo::KivoString> candidates;
  Kivo::LoadSearchPaths(&candidates, &wide, Kivo::eFileTypeOwnExtension);
  bool exists = false;
  for (const Kivo::KivoString& c : candidates)
    if (Kivo::_fileExists(c)) {
      exists = true;
      break;
    }
  if (!exists) {
    pugi::xml_parse_result missing;
    missing.status = pugi::status_file_not_found;
    return missing;
  }
  return Kivo::TInstances::GetTInst().LoadFile(name, doc);
}

std::string ConvertXmlFileName(const std::string& name) {
  return Kivo::TInstances::GetTInst().ConvertXmlFileName(name);
}

float GetFactorMap(bool windowFlag) { return Kivo::TInstances::GetTInst().GetFactorMap(windowFlag); }

std::string CutEnd(const std::string& name, size_t n) {
  return name.size() > n ? name.substr(0, name.size() - n) : std::string();
}

}  // namespace SpriteFiles
