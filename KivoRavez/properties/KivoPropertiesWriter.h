// Writes a properties store as XML (extension "xml", any case) or in the
// binary "kvbp" form (any other extension). The file is replaced whole or
// not at all. The XML form is not written when its reader could not read it
// back: a zero character in a key, a control character in a text, a double
// that is not finite. The binary form stores all of these.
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
  // Fails (and answers false) when the XML form would not read back.
  bool CheckXmlReadable(const KivoString& name);

  KivoProperties* mProperties;
  KivoString mErrorText;
  bool mFailed = false;
};

}  // namespace Kivo
