/*
 * Turns XML text into a stream of items that the caller pulls one at a time. An open call decodes
 * the bytes and hands the text to SetInput, which resets the state and stores it reversed in
 * mInput, so reading and putting back both work at the vector's end. NextElement takes characters
 * from there until one item is complete, and mSectionPath carries the open elements from call to
 * call to check end tags. An error sticks: nothing more is read until a later open reaches
 * SetInput.
 */
#include "KivoRavez/xml/XMLParser.h"

#include <algorithm>
#include <cstring>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"
#include "halvex/text/MText.h"

namespace Kivo {

namespace {

bool isWhite(wchar_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || (c >= 0x2000 && c <= 0x2006) ||
         (c >= 0x2008 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000;
}

// After the UTF-8 mark: up to the end or the first zero byte. A bad sequence
// becomes U+FFFD, so a damaged character does not cut the rest of the file.
KivoString decodeUtf8(const unsigned char* p, size_t size, bool* damaged) {
  const unsigned char* end = static_cast<const unsigned char*>(std::memchr(p, 0, size));
  KivoString out;
  if (!DecodeUTF8(reinterpret_cast<const char*>(p), end ? size_t(end - p) : size, out))
    *damaged = true;
  return out;
}

// Each byte becomes the character of the same number, so 0xE9 gives U+00E9. The first zero byte
// ends the text.
KivoString decodeBytes(const unsigned char* p, size_t size) {
  KivoString out;
  out.reserve(size);
  for (size_t i = 0; i < size && p[i] != 0; ++i) out.push_back(p[i]);
  return out;
}

// Code 2 stands for the three-byte UTF-8 mark, which is skipped here. Text with another mark is
// read byte by byte, mark included.
KivoString decodeLocal(const unsigned char* p, size_t size, bool* damaged) {
  long code = 0;
  MText::detectEncoding(p, static_cast<long>(size), code);
  if (code == 2) return decodeUtf8(p + 3, size - 3, damaged);
  return decodeBytes(p, size);
}

// Decodes with the text engine in the encoding the mark names.
KivoString decodeByMark(const unsigned char* p, size_t size) {
  long code = 0;
  MText::detectEncoding(p, static_cast<long>(size), code);
  long type = code == 2 ? 1 : code == 3 ? 4 : code == 4 ? 3 : 0;
  long unitSize = (type == 3 || type == 4) ? 2 : 1;
  // Positions count units, not bytes: 7 bytes of a two-byte encoding are 3 units, and the odd byte
  // is not decoded.
  long units = static_cast<long>(size) / unitSize;
  // Zero padding ends every sequence: the decoder never reads past a zero.
  std::vector<unsigned char> data(p, p + size);
  data.resize(size + 8, 0);
  KivoString out;
  long pos = 0;
  while (pos < units) {
    long c = MText::decodeChar(type, data.data(), pos, true);
    if (c == 0) break;
    // The mark is decoded like any other character, so it is dropped here, wherever it stands.
    if (c == 0xFEFF) continue;
    AppendCodePoint(out, static_cast<uint32_t>(c));
  }
  return out;
}

}  // namespace

void XMLParser::Init() {
  mErrorText.clear();
  mSectionPath.clear();
  mFailed = false;
  mLineNum = 1;
}

bool XMLParser::Fail(const KivoString& text) {
  mErrorText = text;
  mFailed = true;
  return false;
}

bool XMLParser::FailOpen(const KivoString& fileName) {
  mInput.clear();
  mLineNum = 0;
  return Fail(L"Unable to open file " + fileName);
}

// A repeated name keeps its last value; false tells that the name was there already.
bool XMLParser::AddAttribute(XMLElement* element, const KivoString& name, const KivoString& value) {
  auto result = element->mAttributeMap.insert(std::make_pair(name, value));
  if (result.second) return true;
  result.first->second = value;
  return false;
}

bool XMLParser::HasAttribute(const XMLElement* element, const KivoString& name) const {
  return element && element->mAttributeMap.count(name) != 0;
}

// The Kivo:: prefix matters: without it the name would resolve to this method and recurse without
// end.
KivoString XMLParser::XMLDecodeString(const KivoString& text) const {
  return Kivo::XMLDecodeString(text);
}

bool XMLParser::SetInput(const KivoString& decoded) {
  Init();
  mInput.assign(decoded.rbegin(), decoded.rend());
  KivoString harvest;
  for (wchar_t c : decoded)
    if (c > 122) harvest.push_back(c);
  AddToUnicodeCharset(harvest);
  return !mInput.empty();
}

bool XMLParser::OpenFile(const KivoString& fileName) {
  Buffer buffer;
  if (!Buffer::ReadBufferFromFile(fileName, buffer) || buffer.GetDataLen() == 0)
    return FailOpen(fileName);
  bool damaged = false;
  KivoString text = decodeLocal(buffer.GetDataPtr(), buffer.GetDataLen(), &damaged);
  if (damaged)
    MPTK::logMessage("Kivo::XMLParser: invalid UTF-8 in %s replaced",
                     KivoStringToString(fileName).c_str());
  return SetInput(text);
}

bool XMLParser::OpenFile(const std::string& fileName) {
  return OpenFile(StringToWString(fileName));
}

bool XMLParser::OpenNonLocalFile(const KivoString& fileName) {
  Buffer buffer;
  if (!Buffer::ReadBufferFromFile(fileName, buffer) || buffer.GetDataLen() == 0)
    return FailOpen(fileName);
  mFileName = WStringToString(fileName);
  return SetInput(decodeByMark(buffer.GetDataPtr(), buffer.GetDataLen()));
}

bool XMLParser::OpenMemory(const unsigned char* data, size_t size, bool byMark) {
  if (!data || size == 0) return FailOpen(KivoString());
  bool damaged = false;
  return SetInput(byMark ? decodeByMark(data, size) : decodeLocal(data, size, &damaged));
}

bool XMLParser::Take(wchar_t& c) {
  if (mInput.empty()) return false;
  c = mInput.back();
  mInput.pop_back();
  if (c == '\n') ++mLineNum;
  return true;
}

// Pushed last character first, so that the first one is taken next.
void XMLParser::PutBack(const KivoString& text) {
  for (auto it = text.rbegin(); it != text.rend(); ++it) mInput.push_back(*it);
}

bool XMLParser::NextElement(XMLElement* el) {
  if (!el || mFailed) return false;
  const size_t n = mInput.size();
  // A UTF-8 mark that came through as three single characters; the next character is at the back,
  // hence n - 1 first.
  if (n >= 3 && mInput[n - 1] == 0xEF && mInput[n - 2] == 0xBB && mInput[n - 3] == 0xBF) {
    mInput.resize(n - 3);
  }

  for (;;) {  // one pass per item; a comment starts the next pass
    el->mKind = XMLElement::KindNone;
    el->mSectionPath = mSectionPath;
    el->mValue.clear();
    el->mInstructionText.clear();
    el->mAttributeMap.clear();
    // pendingSpace: blanks seen since the last character kept. inAttr: the tag name is over.
    // afterEquals: characters go to the value, not the name. quotedValue: a quote has closed since
    // the last "=", so in a="" b the b starts a new attribute instead of becoming a's value.
    bool inQuote = false, quotedValue = false, pendingSpace = false, inAttr = false,
         afterEquals = false;
    KivoString attrName, attrValue, lastAttrName, leadingSpace;
    KivoString& value = el->mValue;
    int& kind = el->mKind;
    bool finished = false;

    while (!finished) {
      wchar_t c;
      if (!Take(c)) {
        // Running out between items is the normal end, with trailing blanks ignored. Inside an
        // item it is an error, also for text, which needs a following '<' to finish.
        if (kind == XMLElement::KindNone) return false;
        return Fail(L"Unexpected End of File");
      }

      if (kind == XMLElement::KindComment) {
        KivoString& t = el->mInstructionText;
        t.push_back(c);
        size_t len = t.size();
        if (c == '>' && len >= 3 && t[len - 2] == '-' && t[len - 3] == '-') {
          t.resize(len - 3);
          finished = true;
        }
        continue;
      }
      if (kind == XMLElement::KindInstruction) {
        // Characters up to the first blank name the target; the rest is the instruction's text,
        // with that blank kept. For <?xml version="1.0"?> the target is "xml" and the text starts
        // with a space.
        KivoString& t =
            (!el->mInstructionText.empty() || isWhite(c)) ? el->mInstructionText : value;
        t.push_back(c);
        size_t len = t.size();
        if (c == '>' && len >= 2 && t[len - 2] == '?') {
          t.resize(len - 2);
          finished = true;
        }
        continue;
      }

      bool ordinary = false;
      // Quotes are dropped in tags but kept in text. Between a pair, in text too, blanks, '<' and
      // '>' are plain characters.
      if (c == '"') {
        inQuote = !inQuote;
        if (!inQuote) quotedValue = true;
        if (kind == XMLElement::KindStart || kind == XMLElement::KindEnd) continue;
        ordinary = true;
      } else if (inQuote) {
        ordinary = true;
      } else if (c == '<') {
        if (kind == XMLElement::KindText) {
          PutBack(L"<");
          finished = true;
          continue;
        }
        if (kind != XMLElement::KindNone) return Fail(L"Unexpected '<'");
        kind = XMLElement::KindStart;
        continue;
      } else if (c == '>') {
        if (kind == XMLElement::KindStart) {
          // Close the start tag.
          bool selfClosing = false;
          // Three spellings close the element at once: a lone "/" after a blank, as in <a b="1"
          // />; one stuck to the tag name, as in <a/>; one at the end of the last value, as in <a
          // b=1/>, where b becomes "1".
          if (attrName == L"/") {
            selfClosing = true;
          } else {
            if (!attrName.empty()) {
              KivoString name = XMLDecodeString(attrName);
              lastAttrName = name;
              AddAttribute(el, name, XMLDecodeString(attrValue));
              attrName.clear();
              attrValue.clear();
            }
            if (lastAttrName.empty()) {
              if (!value.empty() && value.back() == '/') {
                value.pop_back();
                selfClosing = true;
              }
            } else {
              KivoString& v = el->mAttributeMap[lastAttrName];
              if (!v.empty() && v.back() == '/') {
                v.pop_back();
                selfClosing = true;
              }
            }
          }
          // A matching end tag goes back into the input, so <a/> yields a start and an end item
          // just as <a></a> does, and the path stays balanced. value is still undecoded, like the
          // names in the path it will be compared with.
          if (selfClosing) PutBack(L"</" + value + L">");
          if (!mSectionPath.empty()) mSectionPath.push_back('/');
          mSectionPath += value;
          finished = true;
          continue;
        }
        if (kind == XMLElement::KindEnd) {
          if (mSectionPath.empty()) return Fail(L"Unexpected End");
          size_t slash = mSectionPath.rfind('/');
          // Only the innermost element may close: in "a/b" that is "b", and the path then becomes
          // "a".
          KivoString last =
              slash == KivoString::npos ? mSectionPath : mSectionPath.substr(slash + 1);
          if (last != value)
            return Fail(L"End '" + value + L"' Doesn't Match Start '" + last + L"'");
          mSectionPath.erase(slash == KivoString::npos ? 0 : slash);
          finished = true;
          continue;
        }
        return Fail(L"Unexpected '>'");
      } else if (c == '/' && kind == XMLElement::KindStart && value.empty()) {
        kind = XMLElement::KindEnd;
        continue;
      } else if (c == '?' && kind == XMLElement::KindStart && value.empty()) {
        kind = XMLElement::KindInstruction;
        continue;
      } else if (isWhite(c)) {
        if (!value.empty()) pendingSpace = true;
        // The blank after "<!--" is what turns the tag into a comment.
        if (kind == XMLElement::KindStart && value == L"!--") {
          kind = XMLElement::KindComment;
        } else if (kind == XMLElement::KindNone) {
          // Kept in case text follows, which then begins with these blanks; before a tag they are
          // dropped.
          leadingSpace.push_back(c);
        } else if (kind == XMLElement::KindText) {
          if (value.empty()) {
            pendingSpace = true;
          } else {
            pendingSpace = false;
            ordinary = true;
          }
        }
        if (!ordinary) continue;
      } else if (c < 0x21) {
        return Fail(L"Illegal Character");
      } else {
        ordinary = true;
      }

      // An ordinary character.
      if (kind == XMLElement::KindNone) {
        kind = XMLElement::KindText;
        value = leadingSpace;
      }
      if (kind == XMLElement::KindText || kind == XMLElement::KindEnd) {
        // Matters for end tags: "</a >" compares as "a", while "</a b>" becomes "a b" and does not
        // match.
        if (pendingSpace) value.push_back(' ');
        value.push_back(c);
        pendingSpace = false;
        continue;
      }
      // Start tag: the name, then attributes.
      bool nameChar = false;
      // A blank inside the attributes: "a = 1" stays one attribute, while in "a=1 b=2" the b
      // stores a and starts a new name.
      if (pendingSpace && inAttr) {
        if (afterEquals && attrValue.empty() && !quotedValue) {
          // A value may begin after blanks that follow "=".
          attrValue.push_back(c);
          pendingSpace = false;
        } else if (!afterEquals && c == '=') {
          nameChar = true;
        } else {
          AddAttribute(el, XMLDecodeString(attrName), XMLDecodeString(attrValue));
          attrName.clear();
          attrValue.clear();
          lastAttrName.clear();
          nameChar = true;
        }
      } else if (pendingSpace) {
        nameChar = true;
      } else if (inAttr) {
        if (afterEquals)
          attrValue.push_back(c);
        else
          nameChar = true;
      } else {
        value.push_back(c);
      }
      if (nameChar) {
        if (c == '=') {
          afterEquals = true;
          quotedValue = false;
        } else {
          attrName.push_back(c);
          afterEquals = false;
        }
        inAttr = true;
        pendingSpace = false;
      }
    }

    // Decoded last, so an escaped '<' or '>' cannot act as part of a tag.
    value = XMLDecodeString(value);
    if (kind != XMLElement::KindComment) return true;
  }
}

}  // namespace Kivo
