/*
 * Holds a tree of numbers, strings and tables that can be filled from a Lua table, read and
 * changed by key, and written back as Lua source. A node owns its children through raw pointers,
 * so replacing, retyping or destroying it deletes what hangs below, and pointers got from
 * GetFromTable last only until then. Keys are text throughout the tree; GetLuaCode turns those
 * that read as non-zero integers back into indexes.
 */
#include "game/foundation/script/TLuaTableWrapper.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/util/StringUtils.h"

// ---- str ----

str::str(const std::wstring& text) : std::string(Kivo::KivoStringToString(text)) {}

str str::operator+(const str& other) const {
  // The casts select the operator of std::string; without them the expression would call this same
  // method without end.
  return str(static_cast<const std::string&>(*this) + static_cast<const std::string&>(other));
}

str str::operator+=(const str& other) {
  append(other);
  return *this;
}

str str::getFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Kivo::vformat(format, args);
  va_end(args);
  return text;
}

int str::to_int() const {
  int value = 0;
  // The parsed value counts only when StringToInt reports success. GetLuaCode relies on the 0
  // given otherwise to tell names from indexes.
  return Kivo::StringToInt(static_cast<const std::string&>(*this), &value) ? value : 0;
}

// ---- TLuaTableWrapper ----

namespace {

// A Lua string literal that reads back as exactly these bytes.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so bytes from 128 up do not turn negative and fall under the control-character test;
  // UTF-8 text passes unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 32 || c == 127) {
          char code[5];
          // Three digits every time, so a digit that follows is not drawn into the escape: byte 1
          // and then "2" gives \0012, whereas \12 would read back as a newline. The buffer fits
          // the backslash, the digits and the terminator.
          std::snprintf(code, sizeof code, "\\%03u", c);
          out += code;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// A name Lua takes as a field name: letters, digits and "_", not starting
// with a digit, and no keyword.
bool isIdentifier(const std::string& name) {
  static const char* const kKeywords[] = {
      "and",  "break", "do",  "else", "elseif", "end",   "false", "for",   "function", "if", "in",
      "local", "nil",  "not", "or",   "repeat", "return", "then", "true", "until",    "while"};
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      return false;
  for (const char* k : kKeywords)
    if (name == k) return false;
  return true;
}

}  // namespace

TLuaTableWrapper::TLuaTableWrapper(float number) : mNumber(number), mKind(KindNumber) {}

TLuaTableWrapper::TLuaTableWrapper(const str& text) : mString(text), mKind(KindString) {}

TLuaTableWrapper::~TLuaTableWrapper() { DeleteChildren(); }

void TLuaTableWrapper::DeleteChildren() {
  // Deleting a child runs its destructor, which comes back here for its own children, so the whole
  // subtree goes.
  for (auto& [key, child] : mChildren) delete child;
  mChildren.clear();
}

int TLuaTableWrapper::GetInt(int fallback) const {
  // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. A string node is not parsed, so
  // "5" gives the fallback.
  return mKind == KindNumber ? static_cast<int>(mNumber) : fallback;
}

float TLuaTableWrapper::GetReal(float fallback) const {
  return mKind == KindNumber ? mNumber : fallback;
}

str TLuaTableWrapper::GetString() const { return mKind == KindString ? mString : str(); }

void TLuaTableWrapper::SetReal(float number) {
  DeleteChildren();
  mKind = KindNumber;
  mNumber = number;
}

void TLuaTableWrapper::SetString(const str& text) {
  DeleteChildren();
  mKind = KindString;
  mString = text;
}

// Reading can change the tree: a missing key is added, and a number or string node becomes a
// table. GetInt("x", 7) on an empty node returns 7, because the new child is a table and not a
// number, and GetLuaCode then includes x = {}.
TLuaTableWrapper* TLuaTableWrapper::GetFromTable(const str& key) {
  auto it = mChildren.find(key);
  if (it != mChildren.end()) return it->second;
  auto* child = new TLuaTableWrapper;
  PutInTableAndEradicateIfExists(key, child);
  return child;
}

int TLuaTableWrapper::GetInt(const str& key, int fallback) {
  return GetFromTable(key)->GetInt(fallback);
}

float TLuaTableWrapper::GetReal(const str& key, float fallback) {
  return GetFromTable(key)->GetReal(fallback);
}

str TLuaTableWrapper::GetString(const std::string& key) { return GetFromTable(key)->GetString(); }

TLuaTableWrapper* TLuaTableWrapper::GetTable(const str& key) { return GetFromTable(key); }

void TLuaTableWrapper::SetReal(const str& key, float number) {
  PutInTableAndEradicateIfExists(key, new TLuaTableWrapper(number));
}

void TLuaTableWrapper::SetString(const str& key, const str& text) {
  PutInTableAndEradicateIfExists(key, new TLuaTableWrapper(text));
}

void TLuaTableWrapper::SetTable(const str& key, TLuaTableWrapper* child) {
  PutInTableAndEradicateIfExists(key, child);
}

void TLuaTableWrapper::SetTable(const Children* children) {
  // The old children go before the new ones are read, so the map passed in must not be that of
  // this node or of a node below it.
  DeleteChildren();
  mKind = KindTable;
  if (!children) return;
  for (const auto& [key, child] : *children) PutInTableAndEradicateIfExists(key, child->Clone());
}

void TLuaTableWrapper::PutInTableAndEradicateIfExists(const str& key, TLuaTableWrapper* child) {
  if (mKind != KindTable) {
    mKind = KindTable;
    mString.clear();
  }
  auto it = mChildren.find(key);
  if (it != mChildren.end()) {
    // Putting back the child that is already there must not delete it.
    if (it->second == child) return;
    delete it->second;
    it->second = child;
  } else {
    mChildren.emplace(key, child);
  }
  // GetLuaCode writes an entry from the name stored in the child, not from the map key, so the two
  // are kept equal here.
  if (child) child->mName = key;
}

// SetTable clones each child in turn, so the copy goes down the whole tree and shares no node with
// the original. The caller owns it.
TLuaTableWrapper* TLuaTableWrapper::Clone() const {
  auto* copy = new TLuaTableWrapper;
  copy->mName = mName;
  switch (mKind) {
    case KindNumber: copy->SetReal(mNumber); break;
    case KindString: copy->SetString(mString); break;
    case KindTable: copy->SetTable(&mChildren); break;
  }
  return copy;
}

TLuaTableWrapper* TLuaTableWrapper::ConvertLuaTable(TLuaTable* table) {
  auto* node = new TLuaTableWrapper;
  if (!table) return node;
  lua_State* L = table->GetState();
  TLuaObjectWrapper* key = nullptr;
  while (TLuaObjectWrapper* raw = table->GetNext(&key)) {
    std::unique_ptr<TLuaObjectWrapper> value(raw);
    const str name = key->AsString();
    LuaAutoBlock block(L);
    value->Push();
    if (lua_type(L, -1) == LUA_TTABLE) {
      TLuaTable child(*value);
      // SetTable takes over the new subtree. A Lua table reachable under two keys is copied twice.
      node->SetTable(name, ConvertLuaTable(&child));
    } else if (lua_isnumber(L, -1)) {
      node->SetReal(name, static_cast<float>(lua_tonumber(L, -1)));
    } else if (lua_isstring(L, -1)) {
      size_t length = 0;
      // The length is taken along so that text with zero bytes inside is kept whole.
      const char* text = lua_tolstring(L, -1, &length);
      node->SetString(name, str(std::string(text, length)));
    }
  }
  return node;
}

str TLuaTableWrapper::GetLuaCode() const {
  str code;
  // Array entries carry their index: written by position, the key order
  // "1", "10", "2" would move entry 10 to index 2. Any name that is not a
  // plain field name is quoted, so a key cannot become code either.
  const int index = mName.to_int();
  // The name "3" gives [3] = , "speed" gives speed = , and the keyword "end" gives ["end"] = .
  if (index != 0)
    code += str::getFormatted("[%d] = ", index);
  else if (!mName.empty())
    code.append(isIdentifier(mName) ? std::string(mName) : "[" + quoted(mName) + "]").append(" = ");
  switch (mKind) {
    // Six decimals are written, so 0.5 becomes 0.500000 and 0.0000001 becomes 0.000000.
    case KindNumber: code += str::getFormatted("%f", mNumber); break;
    case KindString: code += quoted(mString); break;
    case KindTable: {
      code += "{";
      bool any = false;
      for (const auto& [key, child] : mChildren) {
        code.append(child->GetLuaCode()).append(",");
        any = true;
      }
      if (any) code.pop_back();
      code += "}";
      break;
    }
  }
  return code;
}
