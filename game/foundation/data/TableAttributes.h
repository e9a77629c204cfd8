// Reading the data tables' attributes: a missing attribute gives the
// default; "b1" flags are true only for the integer 1.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace Kivo {
namespace tables {

inline int intOf(const pugi::xml_node& n, const char* name, int def = 0) {
  return n.attribute(name).as_int(def);
}

inline bool isOne(const pugi::xml_node& n, const char* name) {
  return n.attribute(name).as_int(0) == 1;
}

inline bool flagOf(const pugi::xml_node& n, const char* name) {
  return n.attribute(name).as_bool(false);
}

inline std::string textOf(const pugi::xml_node& n, const char* name) {
  return n.attribute(name).as_string("");
}

}  // namespace tables
}  // namespace Kivo
