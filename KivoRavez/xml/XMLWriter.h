// Writes XML as UTF-8 with a byte-order mark, one element per line indented
// by tabs. Everything is collected in memory and the file is replaced in one
// go by CloseFile.
#pragma once

#include <vector>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class XMLWriter {
 public:
  XMLWriter();
  // Closes (and so writes) a writer that was not closed.
  virtual ~XMLWriter();
  XMLWriter(const XMLWriter&) = delete;
  XMLWriter& operator=(const XMLWriter&) = delete;

  // Records the name; nothing is touched before CloseFile.
  bool OpenFile(const KivoString& fileName);
  bool HasFailed() const { return mFailed; }
  KivoString GetErrorText() const { return mErrorText; }

  // After a failure every call but CloseFile returns false and writes nothing.
  bool StartElement(const KivoString& name);
  // The value is escaped; only while the start tag is still open.
  bool WriteAttribute(const KivoString& name, const KivoString& value);
  // Writes the text unescaped and closes the innermost element.
  bool WriteElementText(const KivoString& text);
  bool StopElement();
  // Closes every open element and writes the file. True when it was written;
  // after a failure nothing is written and the result is false. Closing
  // again repeats the first result.
  bool CloseFile();

  // The bytes produced so far (after CloseFile, the whole document).
  const Buffer& GetOutput() const { return mOutput; }

 protected:
  void Warn(const KivoString& text);
  bool ValidateElementNodeName(const KivoString& name) const;
  void WriteStringToBuffer(const KivoString& text);
  void CheckWriteBuffer();
  void Flush();
  bool Fail(const KivoString& text);

 private:
  bool DoStopElement();
  void WriteNotes();

  static constexpr int kStageSize = 256;
  unsigned char mStage[kStageSize];
  long mStaged = 0;
  Buffer mOutput;
  KivoString mFileName;
  KivoString mErrorText;
  bool mFailed = false;
  bool mAttributesOpen = false;
  bool mClosed = false;
  bool mWritten = false;
  std::vector<KivoString> mElements;
  std::vector<KivoString> mNotes;
};

}  // namespace Kivo
