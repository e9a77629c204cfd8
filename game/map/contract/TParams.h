// A bag of named, typed values: how map objects hand set-up values to one
// another and describe a tapped object without a record type of their own.
// Each kind has its own table, so one name may hold a bool and an int that
// never meet. The bag knows no keys; each user fixes its own.
#pragma once

#include <map>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"

class TParams {
 public:
  TParams() = default;

  // Inserts, or replaces the value of that kind under name.
  void AddParam(const std::string& name, bool value) { mBools[name] = value; }
  void AddParam(const std::string& name, int value) { mInts[name] = value; }
  void AddParam(const std::string& name, float value) { mFloats[name] = value; }
  void AddParam(const std::string& name, const std::string& value) { mStrings[name] = value; }
  // A string literal is text, not a bool.
  void AddParam(const std::string& name, const char* value) { mStrings[name] = value; }
  void AddParam(const std::string& name, const Kivo::KivoVector2& value) { mVectors[name] = value; }

  // The value of that kind under name, or def when that kind has none.
  bool GetBool(const std::string& name, bool def) const { return Find(mBools, name, def); }
  int GetInt(const std::string& name, int def) const { return Find(mInts, name, def); }
  float GetFloat(const std::string& name, float def) const { return Find(mFloats, name, def); }
  std::string GetString(const std::string& name, std::string def) const {
    return Find(mStrings, name, def);
  }
  Kivo::KivoVector2 GetVec(const std::string& name, Kivo::KivoVector2 def) const {
    return Find(mVectors, name, def);
  }

 private:
  template <class T>
  static T Find(const std::map<std::string, T>& table, const std::string& name, const T& def) {
    auto it = table.find(name);
    return it == table.end() ? def : it->second;
  }

  std::map<std::string, bool> mBools;
  std::map<std::string, int> mInts;
  std::map<std::string, float> mFloats;
  std::map<std::string, std::string> mStrings;
  std::map<std::string, Kivo::KivoVector2> mVectors;
};
