// The framework's typed key-value store: five independent ordered maps.
#pragma once

#include <map>
#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

// The maps share no keys and no state. Getters hand out copies, so a caller may keep or change a
// result without touching the store. There is no locking here: threads that share a store must do
// their own.
class KivoProperties {
 public:
  typedef std::vector<KivoString> StringVector;

  KivoProperties() = default;
  virtual ~KivoProperties() = default;

  // The one-argument getters of booleans, integers, doubles and vectors log
  // a warning for a missing key; GetString does not.
  virtual bool GetBoolean(const KivoString& key);
  virtual bool GetBoolean(const KivoString& key, bool defaultValue);
  // The two forms are separate virtual overloads. A subclass that overrides one hides the other
  // when called through the subclass type, unless it brings it back with a using declaration.
  virtual int GetInteger(const KivoString& key);
  virtual int GetInteger(const KivoString& key, int defaultValue);
  virtual double GetDouble(const KivoString& key);
  virtual double GetDouble(const KivoString& key, double defaultValue);
  virtual KivoString GetString(const KivoString& key);
  virtual KivoString GetString(const KivoString& key, const KivoString& defaultValue);
  virtual StringVector GetStringVector(const KivoString& key);
  virtual void SetBoolean(const KivoString& key, bool value);
  virtual void SetInteger(const KivoString& key, int value);
  virtual void SetDouble(const KivoString& key, double value);
  virtual void SetString(const KivoString& key, const KivoString& value);
  virtual void SetStringVector(const KivoString& key, const StringVector& value);
  // The Has methods tell a missing key from a stored value that equals the default, such as an
  // empty string, 0 or false.
  virtual bool HasString(const KivoString& key);
  virtual bool HasInteger(const KivoString& key);
  virtual bool HasBoolean(const KivoString& key);
  virtual bool HasDouble(const KivoString& key);
  virtual bool HasStringVector(const KivoString& key);
  virtual void Clear();

  // Read-only views for writers and tests.
  const std::map<KivoString, StringVector>& StringVectors() const { return mStringVectors; }
  // The views refer to the live maps, not to snapshots: later changes show through them, and Clear
  // invalidates iterators taken from them. Iteration runs in ascending key order.
  const std::map<KivoString, bool>& Booleans() const { return mBooleans; }
  const std::map<KivoString, KivoString>& Strings() const { return mStrings; }
  const std::map<KivoString, int>& Integers() const { return mIntegers; }
  const std::map<KivoString, double>& Doubles() const { return mDoubles; }

 private:
  std::map<KivoString, StringVector> mStringVectors;
  std::map<KivoString, bool> mBooleans;
  std::map<KivoString, KivoString> mStrings;
  std::map<KivoString, int> mIntegers;
  std::map<KivoString, double> mDoubles;
};

}  // namespace Kivo
