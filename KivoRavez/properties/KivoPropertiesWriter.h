// Writes a properties store as XML (extension "xml", any case) or in the
// binary "kvbp" form (any other extension). The file is replaced whole or
// not at all.
#pragma once

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class KivoProperties;

class KivoPropertiesWriter {
 public:
  explicit KivoPropertiesWriter(KivoProperties* properties);
  // Forgets the store; never frees it.
  virtual ~KivoPropertiesWriter();

  virtual KivoProperties* GetProperties();
  virtual void SetProperties(KivoProperties* properties);
  virtual bool WritePropertiesFile(const KivoString& name);
  virtual bool WritePropertiesFileBinary(const KivoString& name);
  virtual KivoString GetErrorText();
  virtual bool HasFailed();
  // Only the first failure is kept and logged. Always false.
  virtual bool Fail(const KivoString& text);

 private:
  KivoProperties* mProperties;
  KivoString mErrorText;
  bool mFailed = false;
};

}  // namespace Kivo
