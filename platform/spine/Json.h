// A small JSON reader that keeps object members in the file's order (the
// skeleton format lists animations and attachments by name, and their order
// is part of the data).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace spjson {

struct Value {
  enum Type { Null, Bool, Number, String, Array, Object };
  Type type = Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;                           // Array
  std::vector<std::pair<std::string, Value>> members;  // Object, in order

  const Value* get(const char* key) const;
  float num(const char* key, float fallback) const;
  const char* str(const char* key, const char* fallback) const;
  bool flag(const char* key, bool fallback) const;
  bool isNumber() const { return type == Number; }
  bool isArray() const { return type == Array; }
  bool isObject() const { return type == Object; }
};

// False with *error set when text is not one JSON value.
bool parse(const char* text, size_t length, Value* out, std::string* error);

}  // namespace spjson
