/*
 * Reads entries from XML, from a tagged binary layout or from colon-separated lines, and hands
 * them to the setters of a store that it does not own. For XML, an entry method creates the
 * reader, DoParseProperties drives it through nested methods that each consume one element up to
 * its end, and then the reader is deleted. Errors in that path go through Fail, which keeps the
 * first one. Values are stored as they are read, so those read before an error stay in the store.
 * With no store set, input is still read and checked, but nothing is kept.
 */
#include "KivoRavez/properties/KivoPropertiesParser.h"

#include <cstring>
#include <set>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

std::string narrowForLog(const KivoString& text) {
  std::string out;
  UTF8ToMultibyte(text, out);
  return out;
}

// Lowering the extension first lets "XML" and "Xml" count as XML too.
bool isXmlName(const KivoString& name) { return StringToLower(GetFileExt(name)) == L"xml"; }

// "&nbsp;" and "&cr;" right after an "&" taken from one unit.
template <typename Unit>
bool takeEntity(const Unit* p, size_t& i, size_t end, KivoString& out) {
  // Expects i just past the "&" and not beyond end, so end - i cannot wrap. The length test comes
  // first, which keeps the comparison inside the line. The match is case-sensitive.
  auto matches = [&](const char* word) {
    size_t n = std::strlen(word);
    if (end - i < n) return false;
    for (size_t k = 0; k < n; ++k)
      if (static_cast<uint32_t>(p[i + k]) != static_cast<unsigned char>(word[k])) return false;
    return true;
  };
  if (matches("nbsp;")) {
    // The caller has already appended the "&", so it is replaced rather than followed. For "&cr;"
    // i is 1 and end is 4: three units match "cr;", the "&" in out becomes a line feed and i moves
    // to 4. Other entities stay in the text as written.
    out.back() = 0xA0;
    i += 5;
    return true;
  }
  if (matches("cr;")) {
    out.back() = '\n';
    i += 3;
    return true;
  }
  return false;
}

// Turns the bytes after a line's colon into text. Without utf8 each byte becomes the character of
// the same number. With it, lead bytes start sequences of two to four bytes: C3 A9 gives 0x03 from
// the lead, then 0x03 << 6 | 0x29 = 0xE9.
KivoString decodeStringsText(const unsigned char* p, size_t size, bool utf8) {
  KivoString out;
  size_t i = 0;
  while (i < size) {
    unsigned char b = p[i];
    size_t extra = 0;
    uint32_t cp = b;
    if (utf8) {
      if (b >= 0xC0 && b <= 0xDF) {
        extra = 1;
        cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF7) {
        extra = 3;
        cp = b & 0x07;
      }
    }
    // size - i counts the lead byte as well, so the strict comparison makes sure that all the
    // following bytes lie inside the line. With two bytes left, a lead that needs one more passes
    // and a lead that needs two does not.
    if (extra > 0 && extra < size - i) {
      bool zero = false;
      for (size_t k = 1; k <= extra; ++k) {
        if (p[i + k] == 0) zero = true;
        cp = cp << 6 | (p[i + k] & 0x3F);
      }
      // A zero byte inside the sequence makes the whole sequence count as code point 0.
      AppendCodePoint(out, zero ? 0 : cp);
      i += 1 + extra;
      continue;
    }
    // A single byte (also a lead byte whose sequence the line cuts short).
    out.push_back(static_cast<wchar_t>(b));
    ++i;
    if (b == '&') takeEntity(p, i, size, out);
  }
  return out;
}

// Copies the units one to one, so a surrogate pair stays two units. Only the entities known to
// takeEntity are replaced.
KivoString decodeUnitsText(const uint16_t* p, size_t size) {
  KivoString out;
  size_t i = 0;
  while (i < size) {
    uint16_t u = p[i++];
    out.push_back(static_cast<wchar_t>(u));
    if (u == '&') takeEntity(p, i, size, out);
  }
  return out;
}

}  // namespace

KivoPropertiesParser::KivoPropertiesParser(KivoProperties* properties) : mProperties(properties) {}

KivoPropertiesParser::~KivoPropertiesParser() { delete mParser; }

KivoProperties* KivoPropertiesParser::GetProperties() { return mProperties; }
void KivoPropertiesParser::SetProperties(KivoProperties* properties) { mProperties = properties; }

// Returns false in every case, so callers can report and leave in one statement. Only the first
// error is kept and logged; later calls change nothing until a parse method resets mFailed. The
// line and file are taken from the reader, so it must not be deleted before this call.
bool KivoPropertiesParser::Fail(const KivoString& text) {
  if (mFailed) return false;
  mFailed = true;
  mErrorText = text;
  if (mParser) {
    if (mParser->GetCurrentLineNum() > 0)
      mErrorText += StrFormat(L" on Line %d", mParser->GetCurrentLineNum());
    if (!mParser->GetFileName().empty())
      mErrorText += L" in File '" + StringToWString(mParser->GetFileName()) + L"'";
  }
  MPTK::logMessage("Kivo::KivoPropertiesParser::Fail :Error: %s", narrowForLog(mErrorText).c_str());
  return false;
}

// local matters only for XML names; any other extension goes to the binary reader without it. If
// the file cannot be opened, the result is false while HasFailed stays false and the error text
// stays empty.
bool KivoPropertiesParser::ParsePropertiesFile(const KivoString& name, bool local) {
  mFailed = false;
  mErrorText.clear();
  if (!isXmlName(name)) return ParsePropertiesFileBinary(name);
  delete mParser;
  mParser = new XMLParser();
  bool open = local ? mParser->OpenFile(name) : mParser->OpenNonLocalFile(name);
  if (!open) {
    delete mParser;
    mParser = nullptr;
    return false;
  }
  return DoParseProperties();
}

bool KivoPropertiesParser::ParsePropertiesXML(const unsigned char* data, size_t size) {
  mFailed = false;
  mErrorText.clear();
  delete mParser;
  mParser = new XMLParser();
  if (!mParser->OpenMemory(data, size)) {
    delete mParser;
    mParser = nullptr;
    return false;
  }
  return DoParseProperties();
}

// Uses up the reader made by the calling method: mParser is null again on return, so a second call
// without a new reader gives false.
bool KivoPropertiesParser::DoParseProperties() {
  if (!mParser) return false;
  if (!mParser->HasFailed()) {
    XMLElement el;
    while (mParser->NextElement(&el)) {
      if (el.mKind == XMLElement::KindStart) {
        if (el.mValue == L"Properties") {
          if (!ParseProperties()) break;
          // ParseProperties has consumed the section's end as well, so the loop can go on to a
          // further "Properties" section.
          continue;
        }
        Fail(L"Invalid Section '" + el.mValue + L"'");
        break;
      }
      if (el.mKind == XMLElement::KindText) {
        Fail(L"Element Not Expected '" + el.mValue + L"'");
        break;
      }
    }
  }
  // The nested methods return a plain false when the reader stops, and its error is picked up
  // here. If one of them has already reported its own error, Fail keeps that one. This has to come
  // before the delete, because Fail asks the reader for the line.
  if (mParser->HasFailed()) Fail(mParser->GetErrorText());
  delete mParser;
  mParser = nullptr;
  return !mFailed;
}

// Needs a reader that stands just after the start of a "Properties" element, and returns true once
// that element's end is read. Each branch must consume its child element completely; otherwise the
// child's end would be taken for the end of the section.
bool KivoPropertiesParser::ParseProperties() {
  if (!mParser) return false;
  XMLElement el;
  for (;;) {
    if (!mParser->NextElement(&el)) return false;
    if (el.mKind == XMLElement::KindEnd) return true;
    if (el.mKind == XMLElement::KindText) return Fail(L"Element Not Expected '" + el.mValue + L"'");
    if (el.mKind != XMLElement::KindStart) continue;

    const KivoString name = el.mValue;
    auto idIt = el.mAttributeMap.find(L"id");
    // An element without an id is stored under the empty key, where a later one of the same type
    // replaces it.
    const KivoString id = idIt == el.mAttributeMap.end() ? KivoString() : idIt->second;

    if (name == L"String") {
      KivoString text;
      if (!ParseSingleElement(text)) {
        MPTK::logMessage("Error in default.xml in line with id= %s", narrowForLog(id).c_str());
        return false;
      }
      if (mProperties) mProperties->SetString(id, text);
    } else if (name == L"StringArray") {
      std::vector<KivoString> items;
      if (!ParseStringArray(items)) return false;
      if (mProperties) mProperties->SetStringVector(id, items);
    } else if (name == L"Boolean") {
      KivoString text;
      if (!ParseSingleElement(text)) return false;
      // Compares in upper case, so "Yes" becomes "YES" and gives true, while "2" matches neither
      // list and ends the parse. The error message shows the upper-case form.
      KivoString upper = Upper(text);
      bool value;
      if (upper == L"1" || upper == L"YES" || upper == L"ON" || upper == L"TRUE")
        value = true;
      else if (upper == L"0" || upper == L"NO" || upper == L"OFF" || upper == L"FALSE")
        value = false;
      else
        return Fail(L"Invalid Boolean Value: '" + upper + L"'");
      if (mProperties) mProperties->SetBoolean(id, value);
    } else if (name == L"Integer") {
      KivoString text;
      if (!ParseSingleElement(text)) return false;
      int value;
      if (!StringToInt(text, &value)) return Fail(L"Invalid Integer Value: '" + text + L"'");
      if (mProperties) mProperties->SetInteger(id, value);
    } else if (name == L"Double") {
      KivoString text;
      if (!ParseSingleElement(text)) return false;
      double value;
      if (!StringToDouble(text, &value)) return Fail(L"Invalid Double Value: '" + text + L"'");
      if (mProperties) mProperties->SetDouble(id, value);
    } else {
      return Fail(L"Invalid Section '" + name + L"'");
    }
  }
}

// The reader has decoded the entities already; decoding again would turn a
// stored "&amp;" into "&".
bool KivoPropertiesParser::ParseSingleElement(KivoString& text) {
  text.clear();
  XMLElement el;
  for (;;) {
    if (!mParser->NextElement(&el)) return false;
    if (el.mKind == XMLElement::KindText) {
      // Appends, so text that arrives in several pieces is joined. An element with no text gives
      // an empty string and still succeeds.
      text += el.mValue;
    } else if (el.mKind == XMLElement::KindEnd) {
      return true;
    } else if (el.mKind == XMLElement::KindStart) {
      return Fail(L"Unexpected Section: '" + el.mValue + L"'");
    }
  }
}

// Items keep their order in the file, and an array without children gives an empty vector.
// ParseSingleElement consumes each child's end, so an end seen in this loop belongs to the array
// itself.
bool KivoPropertiesParser::ParseStringArray(std::vector<KivoString>& items) {
  items.clear();
  XMLElement el;
  for (;;) {
    if (!mParser->NextElement(&el)) return false;
    if (el.mKind == XMLElement::KindStart) {
      if (el.mValue != L"String") return Fail(L"Invalid Section '" + el.mValue + L"'");
      KivoString text;
      if (!ParseSingleElement(text)) return false;
      items.push_back(text);
    } else if (el.mKind == XMLElement::KindText) {
      return Fail(L"Element Not Expected '" + el.mValue + L"'");
    } else if (el.mKind == XMLElement::KindEnd) {
      return true;
    }
  }
}

bool KivoPropertiesParser::ParsePropertiesFileBinary(const KivoString& name) {
  mFailed = false;
  mErrorText.clear();
  // A missing store only causes a warning; the file is still read through and its header still
  // checked.
  if (!mProperties)
    MPTK::logMessage(
        "Kivo::KivoPropertiesParser::ParsePropertiesFileBinary :Warning: Attempting to Parse "
        "Properties File \"%s\" with NULL Properties Pointer.",
        narrowForLog(name).c_str());
  Buffer buffer;
  if (!Buffer::ReadBufferFromFile(name, buffer)) return false;
  return ParsePropertiesBinary(buffer, name);
}

// After the four header bytes come blocks of a type number, a count and that many entries of key
// and value. Types are 0 string, 1 boolean, 2 integer, 3 double and 4 string vector; blocks may
// come in any order. KivoPropertiesWriter uses the same numbers, so change both together.
bool KivoPropertiesParser::ParsePropertiesBinary(Buffer& buffer, const KivoString& name) {
  unsigned char magic[4];
  buffer.ReadBytes(magic, 4);
  // The read error is tested first, so the comparison never looks at bytes that a short file did
  // not deliver.
  if (buffer.HasReadError() || std::memcmp(magic, "kvbp", 4) != 0) {
    MPTK::logMessage(
        "Kivo::KivoPropertiesParser::ParsePropertiesFileBinary :Error: Failed to Parse Binary "
        "Properties File \"%s\" with Bad Header.",
        narrowForLog(name).c_str());
    return false;
  }
  // A file cut short keeps the entries read whole before the cut.
  while (!buffer.AtEnd()) {
    uint32_t type = static_cast<uint32_t>(buffer.ReadLong());
    if (buffer.HasReadError()) break;
    // The cast to unsigned turns a negative number into a large one, so this single test covers
    // both: -1 becomes 4294967295.
    if (type > 4) continue;
    uint32_t count = static_cast<uint32_t>(buffer.ReadLong());
    // The count comes from the file, so the end of the buffer stops the loop too; a huge count
    // cannot keep it running past the data.
    for (uint32_t i = 0; i < count && !buffer.AtEnd(); ++i) {
      KivoString key = buffer.ReadUTF8String();
      switch (type) {
        case 0: {
          // The writer encodes string values and vector items but not keys, so only the values are
          // decoded here.
          KivoString value = XMLDecodeString(buffer.ReadUTF8String());
          // The check stands between reading and storing, so a value cut off by the end of the
          // data never reaches the store.
          if (buffer.HasReadError()) return true;
          if (mProperties) mProperties->SetString(key, value);
          break;
        }
        case 1: {
          bool value = buffer.ReadByte() != 0;
          if (buffer.HasReadError()) return true;
          if (mProperties) mProperties->SetBoolean(key, value);
          break;
        }
        case 2: {
          int value = buffer.ReadLong();
          if (buffer.HasReadError()) return true;
          if (mProperties) mProperties->SetInteger(key, value);
          break;
        }
        case 3: {
          unsigned char bytes[8];
          buffer.ReadBytes(bytes, 8);
          if (buffer.HasReadError()) return true;
          uint64_t bits = 0;
          // Puts the bytes together lowest first, whatever the machine's own byte order. For 1.0
          // the last two bytes are F0 and 3F, shifted by 48 and 56 to give 0x3FF0000000000000. The
          // memcpy then takes these bits over as a double without converting the number.
          for (int k = 0; k < 8; ++k) bits |= static_cast<uint64_t>(bytes[k]) << (8 * k);
          double value;
          std::memcpy(&value, &bits, sizeof value);
          if (mProperties) mProperties->SetDouble(key, value);
          break;
        }
        case 4: {
          uint32_t n = static_cast<uint32_t>(buffer.ReadLong());
          std::vector<KivoString> items;
          // Stops at the first read error, so a large n does not go on adding items. The check
          // below then drops the whole vector rather than storing part of it.
          for (uint32_t k = 0; k < n && !buffer.HasReadError(); ++k)
            items.push_back(XMLDecodeString(buffer.ReadUTF8String()));
          if (buffer.HasReadError()) return true;
          if (mProperties) mProperties->SetStringVector(key, items);
          break;
        }
      }
    }
    if (buffer.HasReadError()) break;
  }
  return true;
}

// Works without the XML reader and leaves the error state alone. The texts go to the string map,
// so a key that appears twice keeps its last text.
bool KivoPropertiesParser::ParseStringsFile(const KivoString& name, bool keepCharset) {
  KivoString fileName = name;
  unsigned char* data = nullptr;
  unsigned int size = 0;
  KivoString path;
  std::set<wchar_t> chars;
  if (OpenFile(fileName, data, size, eFileTypeOwnExtension, &path) && data) {
    auto store = [&](const KivoString& key, const KivoString& text) {
      if (mProperties) mProperties->SetString(key, text);
      // Only the texts count towards the charset, not the keys. The set keeps each character once.
      if (!keepCharset) chars.insert(text.begin(), text.end());
    };
    // FF FE marks little-endian units and FE FF big-endian ones. The size must exceed the two mark
    // bytes, so a file with nothing but the mark is not treated as UTF-16.
    bool utf16 =
        size >= 3 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    bool utf8 = !utf16 && size >= 4 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    if (utf16) {
      bool big = data[0] == 0xFE;
      std::vector<uint16_t> units;
      // Starts after the mark and takes whole pairs only, leaving out an odd last byte. The bytes
      // 41 00 give 0x0041 in little-endian order.
      for (size_t i = 2; i + 1 < size; i += 2)
        units.push_back(big ? static_cast<uint16_t>(data[i] << 8 | data[i + 1])
                            : static_cast<uint16_t>(data[i + 1] << 8 | data[i]));
      size_t pos = 0;
      for (;;) {
        size_t nl = pos;
        while (nl < units.size() && units[nl] != '\n') ++nl;
        // A line counts only when a line feed ends it; text after the last one is not read. The
        // byte branch below keeps the same rule.
        if (nl >= units.size()) break;
        // The first colon splits the line and later ones belong to the text: "a:b:c" gives key "a"
        // and text "b:c". A line without a colon is skipped.
        size_t colon = pos;
        while (colon < nl && units[colon] != ':') ++colon;
        if (colon < nl) {
          KivoString key(units.begin() + pos, units.begin() + colon);
          size_t end = nl;
          // Drops the carriage return of a CR LF ending. For "k:" with that ending, colon is 1 and
          // nl is 3; end goes from 3 to 2 and the text length is 0.
          if (end > colon + 1 && units[end - 1] == '\r') --end;
          store(key, decodeUnitsText(units.data() + colon + 1, end - colon - 1));
        }
        pos = nl + 1;
      }
    } else {
      size_t pos = utf8 ? 3 : 0;
      for (;;) {
        // The test of pos avoids a search once the last line feed was the final byte and pos
        // equals size.
        const void* found = pos < size ? std::memchr(data + pos, '\n', size - pos) : nullptr;
        if (!found) break;
        size_t nl = static_cast<size_t>(static_cast<const unsigned char*>(found) - data);
        const void* c = std::memchr(data + pos, ':', nl - pos);
        if (c) {
          size_t colon = static_cast<size_t>(static_cast<const unsigned char*>(c) - data);
          // The key's bytes become one character each even in a UTF-8 file; only the text is
          // decoded.
          KivoString key(data + pos, data + colon);
          size_t end = nl;
          if (end > colon + 1 && data[end - 1] == '\r') --end;
          store(key, decodeStringsText(data + colon + 1, end - colon - 1, utf8));
        }
        pos = nl + 1;
      }
    }
    // The buffer belongs to this method once OpenFile has filled it. Keys and texts are copies, so
    // nothing stored points into it.
    delete[] data;
  }
  // Passes on the distinct characters in ascending order, because that is how the set iterates.
  if (!keepCharset) SetUnicodeCharset(KivoString(chars.begin(), chars.end()));
  return true;
}

}  // namespace Kivo
