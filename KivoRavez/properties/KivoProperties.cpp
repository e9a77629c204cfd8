/*
 * Keeps named values of five types, with a separate map for each type, so one key can hold an
 * integer and a string at once and setting one leaves the other alone. The getters go through one
 * shared search that never adds an entry. A missing key gives the caller's default or the type's
 * own empty value. The setters overwrite what the key held before in that type's map.
 */
#include "KivoRavez/properties/KivoProperties.h"

#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Writes to out only when the key is found, so callers can put their default in out first and
// ignore the result. It uses find rather than operator[], which would insert an empty entry on a
// miss and make the Has methods answer true.
template <typename Map, typename V>
bool lookup(const Map& map, const KivoString& key, V& out) {
  auto it = map.find(key);
  if (it == map.end()) return false;
  out = it->second;
  return true;
}

// The returned string is a temporary that lives until the end of the calling statement, so its
// c_str() stays valid for the whole logMessage call.
std::string forLog(const KivoString& key) {
  std::string out;
  UTF8ToMultibyte(key, out);
  return out;
}

}  // namespace

bool KivoProperties::GetBoolean(const KivoString& key) {
  bool v = false;
  if (lookup(mBooleans, key, v)) return v;
  MPTK::logMessage(
      "Kivo::KivoProperties::GetBoolean :Warning: %s Boolean Variable not found. {Default = "
      "false;}",
      forLog(key).c_str());
  return false;
}

bool KivoProperties::GetBoolean(const KivoString& key, bool defaultValue) {
  // With no integer stored under the key, a default of 7 goes into v, the search leaves it there
  // and 7 comes back, without a warning.
  bool v = defaultValue;
  lookup(mBooleans, key, v);
  return v;
}

int KivoProperties::GetInteger(const KivoString& key) {
  int v = 0;
  if (lookup(mIntegers, key, v)) return v;
  MPTK::logMessage(
      "Kivo::KivoProperties::GetInteger :Warning: %s Integer Variable not found. {Default = 0;}",
      forLog(key).c_str());
  return 0;
}

int KivoProperties::GetInteger(const KivoString& key, int defaultValue) {
  int v = defaultValue;
  lookup(mIntegers, key, v);
  return v;
}

double KivoProperties::GetDouble(const KivoString& key) {
  double v = 0.0;
  if (lookup(mDoubles, key, v)) return v;
  MPTK::logMessage(
      "Kivo::KivoProperties::GetDouble :Warning: %s Double Variable not found. {Default = 0.0;}",
      forLog(key).c_str());
  return 0.0;
}

double KivoProperties::GetDouble(const KivoString& key, double defaultValue) {
  double v = defaultValue;
  lookup(mDoubles, key, v);
  return v;
}

KivoString KivoProperties::GetString(const KivoString& key) {
  KivoString v;
  lookup(mStrings, key, v);
  return v;
}

KivoString KivoProperties::GetString(const KivoString& key, const KivoString& defaultValue) {
  KivoString v = defaultValue;
  lookup(mStrings, key, v);
  return v;
}

KivoProperties::StringVector KivoProperties::GetStringVector(const KivoString& key) {
  StringVector v;
  if (lookup(mStringVectors, key, v)) return v;
  MPTK::logMessage(
      "Kivo::KivoProperties::GetStringVector :Warning: %s String Vector not found. Default = {}",
      forLog(key).c_str());
  return v;
}

// operator[] adds the key when it is new and replaces the value when it is not, so the last value
// set wins.
void KivoProperties::SetBoolean(const KivoString& key, bool value) { mBooleans[key] = value; }
void KivoProperties::SetInteger(const KivoString& key, int value) { mIntegers[key] = value; }
void KivoProperties::SetDouble(const KivoString& key, double value) { mDoubles[key] = value; }
void KivoProperties::SetString(const KivoString& key, const KivoString& value) {
  mStrings[key] = value;
}
void KivoProperties::SetStringVector(const KivoString& key, const StringVector& value) {
  mStringVectors[key] = value;
}

bool KivoProperties::HasString(const KivoString& key) { return mStrings.count(key) != 0; }
bool KivoProperties::HasInteger(const KivoString& key) { return mIntegers.count(key) != 0; }
bool KivoProperties::HasBoolean(const KivoString& key) { return mBooleans.count(key) != 0; }
bool KivoProperties::HasDouble(const KivoString& key) { return mDoubles.count(key) != 0; }
bool KivoProperties::HasStringVector(const KivoString& key) {
  return mStringVectors.count(key) != 0;
}

void KivoProperties::Clear() {
  mStringVectors.clear();
  mBooleans.clear();
  mStrings.clear();
  mIntegers.clear();
  mDoubles.clear();
}

}  // namespace Kivo
