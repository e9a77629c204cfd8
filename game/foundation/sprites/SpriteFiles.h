// How sprite kinds read their XML files (atlases, animations): through the
// instance object's loader (search paths, the updates folder), under the
// device's file name, with coordinates written for the large map art
// divided by the instance object's map factor.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace SpriteFiles {

// Parses the file found for name; status_file_not_found when there is none.
pugi::xml_parse_result LoadFile(const std::string& name, pugi::xml_document& doc);
// The device's XML file for a name without its extension.
std::string ConvertXmlFileName(const std::string& name);
// The divisor of map-art coordinates (the instance object's).
float GetFactorMap(bool windowFlag);

// name without its last n characters; "" when it is not longer.
std::string CutEnd(const std::string& name, size_t n);

}  // namespace SpriteFiles
