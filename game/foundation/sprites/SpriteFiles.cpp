#include "game/foundation/sprites/SpriteFiles.h"

#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/util/StringUtils.h"

namespace SpriteFiles {
namespace {
float gFactorMap = 1.0f;
}

pugi::xml_parse_result LoadFile(const std::string& name, pugi::xml_document& doc) {
  Kivo::KivoString wide = Kivo::StringToKivoString(name);
  Kivo::KivoString found;
  unsigned char* data = nullptr;
  unsigned int size = 0;
  if (!Kivo::OpenFile(wide, data, size, Kivo::eFileTypeOwnExtension, &found)) {
    pugi::xml_parse_result missing;
    missing.status = pugi::status_file_not_found;
    return missing;
  }
  const pugi::xml_parse_result result = doc.load_buffer(data, size);
  delete[] data;
  return result;
}

std::string ConvertXmlFileName(const std::string& name) { return name + ".xml"; }

float GetFactorMap(bool) { return gFactorMap; }

void SetFactorMap(float factor) { gFactorMap = factor > 0.0f ? factor : 1.0f; }

std::string CutEnd(const std::string& name, size_t n) {
  return name.size() > n ? name.substr(0, name.size() - n) : std::string();
}

}  // namespace SpriteFiles
