// Fills a properties store from a file: the XML form (extension "xml", any
// case), the binary "kvbp" form (any other extension), or a strings file.
#pragma once

#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class Buffer;
class KivoProperties;
class XMLParser;

class KivoPropertiesParser {
 public:
  explicit KivoPropertiesParser(KivoProperties* properties);
  virtual ~KivoPropertiesParser();
  KivoPropertiesParser(const KivoPropertiesParser&) = delete;
  KivoPropertiesParser& operator=(const KivoPropertiesParser&) = delete;

  virtual KivoProperties* GetProperties();
  virtual void SetProperties(KivoProperties* properties);
  // The entries of one "Properties" element.
  virtual bool ParseProperties();

  // local: the file is opened as a local one (the reader keeps no file name
  // for its messages).
  bool ParsePropertiesFile(const KivoString& name, bool local = true);
  bool ParsePropertiesFileBinary(const KivoString& name);
  // The binary form from memory; `name` only appears in messages.
  bool ParsePropertiesBinary(Buffer& buffer, const KivoString& name);
  // The XML form from memory.
  bool ParsePropertiesXML(const unsigned char* data, size_t size);
  // Lines of key, colon, text. Always true.
  bool ParseStringsFile(const KivoString& name, bool keepCharset);

  KivoString GetErrorText() const { return mErrorText; }
  bool HasFailed() const { return mFailed; }

  bool DoParseProperties();
  bool ParseSingleElement(KivoString& text);
  bool ParseStringArray(std::vector<KivoString>& items);
  bool Fail(const KivoString& text);

 private:
  XMLParser* mParser = nullptr;
  KivoString mErrorText;
  bool mFailed = false;
  KivoProperties* mProperties;
};

}  // namespace Kivo
