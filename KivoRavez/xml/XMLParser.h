// The framework's pull reader for XML: a caller opens a file, then asks for
// one item after another. Lenient (unquoted attribute values, no DTD, CDATA
// or namespaces); stops with a short message at the first syntax error.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class XMLElement {
 public:
  enum Kind {
    KindNone = 0,
    KindStart = 1,
    KindEnd = 2,
    KindText = 3,
    KindInstruction = 4,
    KindComment = 5,
  };

  int mKind = KindNone;
  // The open start elements when this item began, joined by "/". For an end
  // tag it still holds the element being closed.
  KivoString mSectionPath;
  // Element name, text, or instruction target; entities decoded.
  KivoString mValue;
  // For an instruction: everything after the target name.
  KivoString mInstructionText;
  std::map<KivoString, KivoString> mAttributeMap;
};

class XMLParser {
 public:
  XMLParser() = default;
  virtual ~XMLParser() = default;

  // Reads the file through the search paths. A file starting with the UTF-8
  // mark is UTF-8 (characters above U+FFFF become surrogate pairs); any other
  // file is read one byte per character. True when there is something to read.
  bool OpenFile(const KivoString& fileName);
  bool OpenFile(const std::string& fileName);
  // The same, decoding by the byte-order mark (UTF-8, UTF-16 either way, or
  // bytes), and the name is kept for messages.
  bool OpenNonLocalFile(const KivoString& fileName);
  // Reads from memory, decoded as OpenFile does (as OpenNonLocalFile does
  // with byMark).
  bool OpenMemory(const unsigned char* data, size_t size, bool byMark = false);

  // Fills the caller's element with the next item. False at the end or on a
  // failure (then HasFailed).
  bool NextElement(XMLElement* element);

  bool HasFailed() const { return mFailed; }
  KivoString GetErrorText() const { return mErrorText; }
  int GetCurrentLineNum() const { return mLineNum; }
  std::string GetFileName() const { return mFileName; }

  bool HasAttribute(const XMLElement* element, const KivoString& name) const;
  KivoString XMLDecodeString(const KivoString& text) const;

 protected:
  void Init();
  bool Fail(const KivoString& text);
  bool AddAttribute(XMLElement* element, const KivoString& name, const KivoString& value);

 private:
  bool FailOpen(const KivoString& fileName);
  bool SetInput(const KivoString& decoded);
  bool Take(wchar_t& c);
  void PutBack(const KivoString& text);

  std::string mFileName;
  KivoString mErrorText;
  int mLineNum = 0;
  bool mFailed = false;
  std::vector<wchar_t> mInput;  // reversed: the next character is at the back
  KivoString mSectionPath;
};

}  // namespace Kivo
