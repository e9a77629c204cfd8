#include "KivoRavez/properties/KivoPropertiesWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLWriter.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// "%f" without the C library's locale: the process may run under a locale
// whose decimal point is a comma (the JVM installs the user's), and the
// reader takes only ".".
KivoString formatDouble(double value) {
  char text[400];  // the longest double in fixed form with six decimals fits
  const std::to_chars_result r =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc()) return StrFormat(L"%f", value);
  return KivoString(text, r.ptr);
}

// The binary form counts a text's characters in 16 bits.
bool fitsBinaryCount(const KivoString& text) {
  if (text.size() <= 0xFFFF) return true;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
  return count <= 0xFFFF;
}

// What the XML reader can read back. It stops at U+0000 anywhere, and in
// element text refuses the other control characters below the blank except
// tab, line feed, vertical tab, form feed and carriage return.
bool readableInAttribute(const KivoString& text) { return text.find(L'\0') == KivoString::npos; }

bool readableAsText(const KivoString& text) {
  for (wchar_t c : text)
    if (c < 0x20 && (c < 0x09 || c > 0x0D)) return false;
  return true;
}

}  // namespace

// A file the reader stops in loses every entry after the bad one, so a store
// that cannot be written readably is not written at all.
bool KivoPropertiesWriter::CheckXmlReadable(const KivoString& name) {
  const KivoString prefix = L"Error: Cannot write file '" + name + L"': ";
  const auto key = [&](const KivoString& k) {
    return readableInAttribute(k) || Fail(prefix + L"a key holds a zero character.");
  };
  for (const auto& e : mProperties->Integers())
    if (!key(e.first)) return false;
  for (const auto& e : mProperties->Booleans())
    if (!key(e.first)) return false;
  for (const auto& e : mProperties->Doubles()) {
    if (!key(e.first)) return false;
    if (!std::isfinite(e.second))
      return Fail(prefix + L"the double '" + e.first + L"' is not a finite number.");
  }
  for (const auto& e : mProperties->Strings()) {
    if (!key(e.first)) return false;
    if (!readableAsText(e.second))
      return Fail(prefix + L"the string '" + e.first + L"' holds a control character.");
  }
  for (const auto& e : mProperties->StringVectors()) {
    if (!key(e.first)) return false;
    for (const KivoString& item : e.second)
      if (!readableAsText(item))
        return Fail(prefix + L"the string vector '" + e.first + L"' holds a control character.");
  }
  return true;
}

KivoPropertiesWriter::KivoPropertiesWriter(KivoProperties* properties) : mProperties(properties) {}

KivoPropertiesWriter::~KivoPropertiesWriter() { mProperties = nullptr; }

KivoProperties* KivoPropertiesWriter::GetProperties() { return mProperties; }
void KivoPropertiesWriter::SetProperties(KivoProperties* properties) { mProperties = properties; }
KivoString KivoPropertiesWriter::GetErrorText() { return mErrorText; }
bool KivoPropertiesWriter::HasFailed() { return mFailed; }

bool KivoPropertiesWriter::Fail(const KivoString& text) {
  if (mFailed) return false;
  mFailed = true;
  mErrorText = text;
  std::string narrow;
  UTF8ToMultibyte(text, narrow);
  MPTK::logMessage("Kivo::KivoPropertiesWriter::Fail :Error: %s", narrow.c_str());
  return false;
}

bool KivoPropertiesWriter::WritePropertiesFile(const KivoString& name) {
  if (!mProperties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
  if (StringToLower(GetFileExt(name)) != L"xml") return WritePropertiesFileBinary(name);
  if (!CheckXmlReadable(name)) return false;

  XMLWriter writer;
  if (!writer.OpenFile(name) || writer.HasFailed()) return false;
  writer.StartElement(L"Properties");
  for (const auto& e : mProperties->Integers()) {
    writer.StartElement(L"Integer");
    writer.WriteAttribute(L"id", e.first);
    writer.WriteElementText(StrFormat(L"%d", e.second));
  }
  for (const auto& e : mProperties->Booleans()) {
    writer.StartElement(L"Boolean");
    writer.WriteAttribute(L"id", e.first);
    writer.WriteElementText(e.second ? L"true" : L"false");
  }
  for (const auto& e : mProperties->Doubles()) {
    writer.StartElement(L"Double");
    writer.WriteAttribute(L"id", e.first);
    writer.WriteElementText(formatDouble(e.second));
  }
  for (const auto& e : mProperties->Strings()) {
    writer.StartElement(L"String");
    writer.WriteAttribute(L"id", e.first);
    writer.WriteElementText(XMLEncodeString(e.second));
  }
  for (const auto& e : mProperties->StringVectors()) {
    writer.StartElement(L"StringArray");
    writer.WriteAttribute(L"id", e.first);
    for (const KivoString& item : e.second) {
      writer.StartElement(L"String");
      writer.WriteElementText(XMLEncodeString(item));
    }
    writer.StopElement();
  }
  writer.StopElement();
  if (!writer.CloseFile()) return Fail(L"Error: Cannot write file '" + name + L"'");
  return true;
}

bool KivoPropertiesWriter::WritePropertiesFileBinary(const KivoString& name) {
  if (!mProperties) return Fail(L"Error: Cannot write NULL Properties Pointer.");
  Buffer b;
  // A text cut to fit its count would be saved as if it were whole.
  bool fits = true;
  auto text = [&](const KivoString& s) {
    if (!fitsBinaryCount(s)) fits = false;
    b.WriteUTF8String(s);
  };
  b.WriteBytes("kvbp", 4);
  b.WriteLong(2);
  b.WriteLong(static_cast<int32_t>(mProperties->Integers().size()));
  for (const auto& e : mProperties->Integers()) {
    text(e.first);
    b.WriteLong(e.second);
  }
  b.WriteLong(1);
  b.WriteLong(static_cast<int32_t>(mProperties->Booleans().size()));
  for (const auto& e : mProperties->Booleans()) {
    text(e.first);
    b.WriteBoolean(e.second);
  }
  b.WriteLong(3);
  b.WriteLong(static_cast<int32_t>(mProperties->Doubles().size()));
  for (const auto& e : mProperties->Doubles()) {
    text(e.first);
    uint64_t bits;
    std::memcpy(&bits, &e.second, sizeof bits);
    for (int k = 0; k < 8; ++k) b.WriteByte(static_cast<unsigned char>(bits >> (8 * k)));
  }
  b.WriteLong(0);
  b.WriteLong(static_cast<int32_t>(mProperties->Strings().size()));
  for (const auto& e : mProperties->Strings()) {
    text(e.first);
    text(XMLEncodeString(e.second));
  }
  b.WriteLong(4);
  b.WriteLong(static_cast<int32_t>(mProperties->StringVectors().size()));
  for (const auto& e : mProperties->StringVectors()) {
    text(e.first);
    b.WriteLong(static_cast<int32_t>(e.second.size()));
    for (const KivoString& item : e.second) text(XMLEncodeString(item));
  }
  if (!fits)
    return Fail(L"Error: Cannot write file '" + name +
                L"': a text is longer than 65535 characters.");
  if (!Buffer::WriteBufferToFile(name, b)) return Fail(L"Error: Cannot write file '" + name + L"'");
  return true;
}

}  // namespace Kivo
