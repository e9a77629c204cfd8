/*
 * Builds an XML document in memory and writes the file at the end. The calls append text to
 * mStage, which is emptied into mOutput whenever it is nearly full. mElements holds the names of
 * the open elements, and mAttributesOpen tells that the last start tag still lacks its ">", so the
 * next call decides whether ">" or "/>" ends it. Warnings wait in mNotes until a comment may stand
 * in the document.
 */
#include "KivoRavez/xml/XMLWriter.h"

#include "KivoRavez/util/StringUtils.h"
#include "halvex/text/MText.h"

namespace Kivo {

XMLWriter::XMLWriter() {
  mStage[0] = 0xEF;
  mStage[1] = 0xBB;
  mStage[2] = 0xBF;
  mStaged = 3;
}

XMLWriter::~XMLWriter() { CloseFile(); }

// Clears a failure but neither the output nor mClosed, so one writer makes one document.
bool XMLWriter::OpenFile(const KivoString& fileName) {
  mFileName = fileName;
  mFailed = false;
  return true;
}

bool XMLWriter::Fail(const KivoString& text) {
  mErrorText = text;
  mFailed = true;
  return false;
}

void XMLWriter::Warn(const KivoString& text) { mNotes.push_back(L"WARNING: " + text); }

bool XMLWriter::ValidateElementNodeName(const KivoString& name) const {
  for (wchar_t c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

void XMLWriter::CheckWriteBuffer() {
  // More than 251 staged bytes trigger a flush, so at least 5 are free before each character,
  // enough for a 4-byte one.
  if (mStaged > kStageSize - 5) Flush();
}

void XMLWriter::Flush() {
  mOutput.WriteBytes(mStage, static_cast<size_t>(mStaged));
  mStaged = 0;
}

void XMLWriter::WriteStringToBuffer(const KivoString& text) {
  for (size_t i = 0; i < text.size();) {
    CheckWriteBuffer();
    // A surrogate pair is one 4-byte character; a lone half cannot be
    // written as UTF-8.
    uint32_t c = NextCodePoint(text, i);
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    MText::encodeChar(1, mStage, mStaged, static_cast<long>(c));
  }
}

void XMLWriter::WriteNotes() {
  while (!mNotes.empty()) {
    WriteStringToBuffer(L"<!--  " + mNotes.back() + L" -->\n");
    mNotes.pop_back();
  }
}

bool XMLWriter::StartElement(const KivoString& name) {
  if (mFailed) return false;
  if (mAttributesOpen) WriteStringToBuffer(L">\n");
  if (!ValidateElementNodeName(name)) Warn(name + L" is an Invalid Node Name.");
  // Comes after the parent's ">" and before this tag, since a comment cannot stand inside a tag.
  WriteNotes();
  mElements.push_back(name);
  WriteStringToBuffer(KivoString(mElements.size() - 1, L'\t'));
  WriteStringToBuffer(L"<" + name);
  mAttributesOpen = true;
  return true;
}

bool XMLWriter::WriteAttribute(const KivoString& name, const KivoString& value) {
  if (mFailed) return false;
  if (!mAttributesOpen) {
    if (mElements.empty()) return Fail(L"No Element Nodes Open for Writing Attributes.");
    return Fail(L"Attributes Section already closed for " + mElements.back());
  }
  // The tag is still open, so this note waits for the next element to start or stop.
  if (!ValidateElementNodeName(name)) Warn(name + L" is an invalid Attribute Name.");
  WriteStringToBuffer(L" " + name + L"=\"" + XMLEncodeString(value) + L"\"");
  return true;
}

bool XMLWriter::WriteElementText(const KivoString& text) {
  if (mFailed) return false;
  if (mElements.empty()) return Fail(L"No Element Nodes Open for Writing Text.");
  if (mAttributesOpen) {
    WriteStringToBuffer(L">");
    mAttributesOpen = false;
  }
  // Takes the element off the list, so no StopElement may follow for it.
  KivoString name = mElements.back();
  mElements.pop_back();
  WriteStringToBuffer(text);
  WriteStringToBuffer(L"</" + name + L">\n");
  return true;
}

// Does not look at mFailed, so CloseFile can still close the open elements after a failure.
bool XMLWriter::DoStopElement() {
  if (mElements.empty()) return Fail(L"Stop Element Calls do not match StartElement Calls.");
  KivoString name = mElements.back();
  mElements.pop_back();
  if (mAttributesOpen) {
    WriteStringToBuffer(L"/>\n");
  } else {
    WriteStringToBuffer(KivoString(mElements.size(), L'\t'));
    WriteStringToBuffer(L"</" + name + L">\n");
  }
  mAttributesOpen = false;
  WriteNotes();
  return true;
}

bool XMLWriter::StopElement() {
  if (mFailed) return false;
  return DoStopElement();
}

bool XMLWriter::CloseFile() {
  if (mClosed) return mWritten;
  mClosed = true;
  while (!mElements.empty()) DoStopElement();
  // Before the checks below, so GetOutput has the bytes even when no file is written.
  Flush();
  if (mFileName.empty()) return Fail(L"File not Open");
  // Calls refused after a failure left the document incomplete: keep the
  // file that is there.
  if (mFailed) return false;
  mWritten = Buffer::WriteBufferToFile(mFileName, mOutput);
  return mWritten;
}

}  // namespace Kivo
