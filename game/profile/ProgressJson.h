// Reading the stored document without trusting its types: a file written by
// another version or by hand may hold anything, and a reader never throws.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <json/json.h>

namespace GamePlay {
namespace progressjson {

inline const Json::Value& NullValue() {
  static const Json::Value null;
  return null;
}

// Element i of an array, null for anything else.
inline const Json::Value& At(const Json::Value& v, Json::ArrayIndex i) {
  return v.isArray() && i < v.size() ? v[i] : NullValue();
}

// A member of an object, null for anything else.
inline const Json::Value& Member(const Json::Value& v, const char* key) {
  if (!v.isObject()) return NullValue();
  const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : NullValue();
}

// The same for a key that may hold any byte, a NUL included.
inline const Json::Value& Member(const Json::Value& v, const std::string& key) {
  if (!v.isObject()) return NullValue();
  const Json::Value* found = v.find(key.data(), key.data() + key.size());
  return found ? *found : NullValue();
}

inline int IntOf(const Json::Value& v) {
  if (v.isInt()) return v.asInt();
  if (v.isUInt()) return static_cast<int>(v.asUInt());
  if (v.isDouble()) {
    const double d = v.asDouble();
    return d >= INT_MIN && d <= INT_MAX ? static_cast<int>(d) : 0;
  }
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return 0;
}

inline unsigned long UnsignedOf(const Json::Value& v) {
  if (v.isUInt64()) return static_cast<unsigned long>(v.asUInt64());
  if (v.isInt64()) return static_cast<unsigned long>(static_cast<unsigned>(v.asInt64()));
  if (v.isDouble()) {
    const double d = v.asDouble();
    return d >= 0 && d <= 4294967295.0 ? static_cast<unsigned long>(d) : 0;
  }
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return 0;
}

// true, or a non-zero number.
inline bool BoolOf(const Json::Value& v) {
  if (v.isBool()) return v.asBool();
  if (v.isNumeric()) return v.asDouble() != 0;
  return false;
}

inline std::string StringOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// A whole decimal number filling the text.
inline bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (errno || *end || n < INT_MIN || n > INT_MAX) return false;
  out = static_cast<int>(n);
  return true;
}

// "l12" names level 12.
inline std::string LevelKey(int level) { return "l" + std::to_string(level); }
inline bool ParseLevelKey(const std::string& key, int& level) {
  return key.size() > 1 && ParseInt(key.substr(1), level);
}

}  // namespace progressjson
}  // namespace GamePlay
