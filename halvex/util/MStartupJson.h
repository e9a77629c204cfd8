// The start-up JSON files ("properties.json", "dimensions.json",
// "languages.json"), looked for at the root and then under
// "1024/properties/".
#pragma once

#include <json/json.h>

#include <cstddef>

namespace MStartupJson {

// Reads the file through the resource layer and parses it with comments
// allowed. False, after logging "<name> doesn't exist" or "<name> parse
// failed" (an unreadable or empty file included), when it cannot.
bool load(const char* name, Json::Value& root);

// Arrays and objects nested deeper than this fail the parse.
constexpr int kMaxNesting = 100;

// Parses JSON text with comments allowed; false when it does not parse.
bool parse(const char* text, size_t size, Json::Value& root);

}  // namespace MStartupJson
