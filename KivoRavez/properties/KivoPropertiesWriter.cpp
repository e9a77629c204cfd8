#include "KivoRavez/properties/KivoPropertiesWriter.h"

#include <cstring>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLWriter.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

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
    writer.WriteElementText(StrFormat(L"%f", e.second));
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
  b.WriteBytes("kvbp", 4);
  b.WriteLong(2);
  b.WriteLong(static_cast<int32_t>(mProperties->Integers().size()));
  for (const auto& e : mProperties->Integers()) {
    b.WriteUTF8String(e.first);
    b.WriteLong(e.second);
  }
  b.WriteLong(1);
  b.WriteLong(static_cast<int32_t>(mProperties->Booleans().size()));
  for (const auto& e : mProperties->Booleans()) {
    b.WriteUTF8String(e.first);
    b.WriteBoolean(e.second);
  }
  b.WriteLong(3);
  b.WriteLong(static_cast<int32_t>(mProperties->Doubles().size()));
  for (const auto& e : mProperties->Doubles()) {
    b.WriteUTF8String(e.first);
    uint64_t bits;
    std::memcpy(&bits, &e.second, sizeof bits);
    for (int k = 0; k < 8; ++k) b.WriteByte(static_cast<unsigned char>(bits >> (8 * k)));
  }
  b.WriteLong(0);
  b.WriteLong(static_cast<int32_t>(mProperties->Strings().size()));
  for (const auto& e : mProperties->Strings()) {
    b.WriteUTF8String(e.first);
    b.WriteUTF8String(XMLEncodeString(e.second));
  }
  b.WriteLong(4);
  b.WriteLong(static_cast<int32_t>(mProperties->StringVectors().size()));
  for (const auto& e : mProperties->StringVectors()) {
    b.WriteUTF8String(e.first);
    b.WriteLong(static_cast<int32_t>(e.second.size()));
    for (const KivoString& item : e.second) b.WriteUTF8String(XMLEncodeString(item));
  }
  if (!Buffer::WriteBufferToFile(name, b)) return Fail(L"Error: Cannot write file '" + name + L"'");
  return true;
}

}  // namespace Kivo
