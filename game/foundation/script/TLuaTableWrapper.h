// Values of the cut-scene scripts: `str`, the script layer's narrow string,
// and TLuaTableWrapper, a tree of named numbers, strings and tables copied out
// of a Lua table. Tasks read their parameters from it by key with defaults;
// phased scripts carry their shared parameters in it between phases and write
// it back as Lua source.
#pragma once

#include <map>
#include <string>

class TLuaTable;

class str : public std::string {
 public:
  str() = default;
  str(const char* text) : std::string(text ? text : "") {}  // NOLINT: implicit like std::string
  str(const std::string& text) : std::string(text) {}       // NOLINT
  str(const std::wstring& text);                            // NOLINT

  bool operator==(const char* text) const { return compare(text ? text : "") == 0; }
  bool operator!=(const char* text) const { return !(*this == text); }
  str operator+(const str& other) const;
  // Exact matches, so that str + "text" never competes with std::string's.
  str operator+(const char* other) const { return *this + str(other); }
  str operator+(const std::string& other) const { return *this + str(other); }
  str operator+=(const str& other);

  static str getFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Decimal, "-" signed, or "0x" hexadecimal; 0 for anything else.
  int to_int() const;
};

class TLuaTableWrapper {
 public:
  enum Kind { KindNumber, KindString, KindTable };
  using Children = std::map<str, TLuaTableWrapper*>;

  TLuaTableWrapper() = default;
  explicit TLuaTableWrapper(float number);
  explicit TLuaTableWrapper(const str& text);
  ~TLuaTableWrapper();
  TLuaTableWrapper(const TLuaTableWrapper&) = delete;
  TLuaTableWrapper& operator=(const TLuaTableWrapper&) = delete;

  int GetInt(int fallback) const;
  float GetReal(float fallback) const;
  str GetString() const;
  void SetReal(float number);
  void SetString(const str& text);

  // The child under key; a missing key gets a new empty table.
  TLuaTableWrapper* GetFromTable(const str& key);
  int GetInt(const str& key, int fallback);
  float GetReal(const str& key, float fallback);
  str GetString(const std::string& key);
  TLuaTableWrapper* GetTable(const str& key);

  void SetReal(const str& key, float number);
  void SetString(const str& key, const str& text);
  // Takes ownership of the child.
  void SetTable(const str& key, TLuaTableWrapper* child);
  // Becomes a table of deep copies of the entries.
  void SetTable(const Children* children);
  void PutInTableAndEradicateIfExists(const str& key, TLuaTableWrapper* child);

  TLuaTableWrapper* Clone() const;
  // A new tree the caller owns; null gives an empty table.
  static TLuaTableWrapper* ConvertLuaTable(TLuaTable* table);
  // The node as Lua source: "name = value", or the bare value under a
  // non-zero integer name. Strings are written as Lua string literals with
  // every special character escaped, so no value can become code.
  str GetLuaCode() const;

  Kind GetKind() const { return mKind; }
  const str& GetNodeName() const { return mName; }
  void SetNodeName(const str& name) { mName = name; }
  const Children& GetChildren() const { return mChildren; }

 private:
  void DeleteChildren();

  Children mChildren;
  float mNumber = 0;
  str mString;
  Kind mKind = KindTable;
  str mName;
};
