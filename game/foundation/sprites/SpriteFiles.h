// How sprite kinds read their XML files (atlases, animations): through the
// search paths, under the device's file name, with coordinates written for
// the large map art divided by the map factor.
//
// These follow the instance object's file rules; until the game has one,
// the device name is the name itself and the factor is 1 unless set.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace SpriteFiles {

// Parses the file found for name; status_file_not_found when there is none.
pugi::xml_parse_result LoadFile(const std::string& name, pugi::xml_document& doc);
// The device's XML file for a name without its extension.
std::string ConvertXmlFileName(const std::string& name);
// The divisor of map-art coordinates (textures: the tablet form).
float GetFactorMap(bool textures);
void SetFactorMap(float factor);

// name without its last n characters; "" when it is not longer.
std::string CutEnd(const std::string& name, size_t n);

}  // namespace SpriteFiles
