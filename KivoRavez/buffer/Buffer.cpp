/*
 * Holds a byte vector that writes extend at the end and reads consume from mReadPos, so one object
 * can be filled, saved, loaded and parsed. Multi-byte reads and writes are built from ReadByte and
 * WriteByte, so the end check and the error flag sit in few places. Strings carry a 16-bit count
 * in front, which counts bytes for the plain kind and characters for the UTF-8 kind, so each kind
 * must be read by its own method. The file functions at the end move the whole content between a
 * Buffer and a resource or file.
 */
#include "KivoRavez/buffer/Buffer.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// The count field is two bytes wide. A count of 65536 would be stored as 0, so writers cut to this
// limit before they write it.
constexpr size_t kMaxCount = 0xFFFF;

// One character of ReadUTF8String; 0 length when invalid.
size_t decodeOne(const unsigned char* p, size_t left, uint32_t& cp) {
  unsigned char b = p[0];
  size_t len;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if (b >= 0xC0 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF7) {
    len = 4;
    cp = b & 0x07;
  } else if (b >= 0xF8 && b <= 0xFB) {
    len = 5;
    cp = b & 0x03;
  } else {
    return 0;
  }
  if (len > left) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (p[k] & 0x3F);
  }
  // Refuses overlong forms, where a longer sequence spells a value that fits a shorter one. E0 80
  // 80 would otherwise decode to U+0000.
  if (b == 0xC0 || b == 0xC1 || (b == 0xE0 && p[1] < 0xA0) || (b == 0xF0 && p[1] < 0x90) ||
      (b == 0xF8 && p[1] < 0x88))
    return 0;
  // Nothing above U+10FFFF fits a wide string of UTF-16 units.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF) return 0;
  return len;
}

}  // namespace

void Buffer::Clear() {
  mData.clear();
  mReadPos = 0;
  mReadError = false;
}

void Buffer::SetData(const unsigned char* data, size_t size) {
  if (data && size > 0)
    mData.assign(data, data + size);
  else
    mData.clear();
  mReadError = false;
}

void Buffer::SetData(const std::vector<unsigned char>& data) { SetData(data.data(), data.size()); }

const unsigned char* Buffer::GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }

size_t Buffer::GetDataLen() const { return mData.size(); }

bool Buffer::AtEnd() const { return mReadPos >= mData.size(); }

size_t Buffer::BytesLeft() const { return AtEnd() ? 0 : mData.size() - mReadPos; }

// At the end neither the position nor the data changes, so repeated reads keep giving 0. A value
// that is cut short keeps the bytes that were there: with only 34 left, ReadShort gives 0x0034 and
// sets the error flag.
unsigned char Buffer::ReadByte() {
  if (AtEnd()) {
    mReadError = true;
    return 0;
  }
  return mData[mReadPos++];
}

bool Buffer::ReadBoolean() { return ReadByte() != 0; }

int16_t Buffer::ReadShort() {
  // Two statements fix the order of the two reads, which operands of a single expression would
  // not. The bytes 34 12 give 0x1234.
  uint16_t lo = ReadByte();
  uint16_t hi = ReadByte();
  return static_cast<int16_t>(lo | hi << 8);
}

int32_t Buffer::ReadLong() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(ReadByte()) << (8 * i);
  return static_cast<int32_t>(v);
}

void Buffer::ReadBytes(void* dest, size_t count) {
  unsigned char* out = static_cast<unsigned char*>(dest);
  for (size_t i = 0; i < count; ++i) out[i] = ReadByte();
}

// Counts are unsigned: a string of 40,000 bytes must not read as negative.
uint16_t Buffer::ReadCount() { return static_cast<uint16_t>(ReadShort()); }

std::string Buffer::ReadString() {
  size_t count = ReadCount();
  // Clamping first keeps a damaged count from reserving or looping beyond the data. The loop then
  // never runs past the end, so the error flag has to be set here.
  size_t take = std::min(count, BytesLeft());
  if (take < count) mReadError = true;
  std::string out;
  out.reserve(take);
  for (size_t i = 0; i < take; ++i) out.push_back(static_cast<char>(ReadByte()));
  return out;
}

KivoString Buffer::ReadUTF8String() {
  size_t count = ReadCount();
  KivoString out;
  for (size_t n = 0; n < count; ++n) {
    uint32_t cp = 0;
    // The count is in characters, so it can't be compared with BytesLeft up front. The AtEnd test
    // supplies the one byte that decodeOne needs.
    size_t len = AtEnd() ? 0 : decodeOne(mData.data() + mReadPos, BytesLeft(), cp);
    if (len == 0) {
      mReadError = true;
      break;
    }
    AppendCodePoint(out, cp);
    // Moves on only after a valid character, so after a failure the position rests on the first
    // byte of the bad sequence and the text read before it is returned.
    mReadPos += len;
  }
  return out;
}

void Buffer::WriteByte(unsigned char value) { mData.push_back(value); }

void Buffer::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void Buffer::WriteShort(int16_t value) {
  // Going through unsigned keeps the shift free of sign bits: -2 becomes 0xFFFE and is written as
  // FE FF.
  uint16_t v = static_cast<uint16_t>(value);
  WriteByte(static_cast<unsigned char>(v & 0xFF));
  WriteByte(static_cast<unsigned char>(v >> 8));
}

void Buffer::WriteLong(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) WriteByte(static_cast<unsigned char>(v >> (8 * i)));
}

void Buffer::WriteBytes(const void* src, size_t count) {
  if (!src || count == 0) return;
  const unsigned char* p = static_cast<const unsigned char*>(src);
  mData.insert(mData.end(), p, p + count);
}

bool Buffer::WriteString(const std::string& text) {
  size_t count = std::min(text.size(), kMaxCount);
  WriteShort(static_cast<int16_t>(static_cast<uint16_t>(count)));
  WriteBytes(text.data(), count);
  return count == text.size();
}

bool Buffer::WriteUTF8String(const KivoString& text) {
  // The count goes in front of the characters and is known only once surrogate pairs are joined,
  // so the code points are collected before anything is written.
  std::vector<uint32_t> points;
  points.reserve(text.size());
  bool ok = true;
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) {
      c = 0xFFFD;
      ok = false;
    }
    points.push_back(c);
  }
  if (points.size() > kMaxCount) {
    MPTK::logMessage("Kivo::Buffer::WriteUTF8String: string of %zu characters cut to %zu",
                     points.size(), kMaxCount);
    points.resize(kMaxCount);
    ok = false;
  }
  WriteShort(static_cast<int16_t>(static_cast<uint16_t>(points.size())));
  auto out = std::back_inserter(mData);
  // The unchecked append is enough because the loop above has replaced every value that UTF-8
  // can't carry.
  for (uint32_t c : points) utf8::unchecked::append(c, out);
  return ok;
}

bool Buffer::ReadBufferFromFile(const KivoString& fileName, Buffer& buffer) {
  KivoString path;
  return ReadBufferFromFile(fileName, buffer, path);
}

bool Buffer::ReadBufferFromFile(const KivoString& fileName, Buffer& buffer, KivoString& foundPath) {
  foundPath.clear();
  // OpenFile cuts the extension off the name it is given, so it works on a copy.
  KivoString name = fileName;
  unsigned char* data = nullptr;
  unsigned int size = 0;
  // OpenFile may set the path and still fail to load, so the path goes to a local and reaches
  // foundPath only on success.
  KivoString path;
  if (!OpenFile(name, data, size, eFileTypeOwnExtension, &path)) return false;
  // SetData leaves the read position alone. Without Clear, a buffer used before would start
  // reading in the middle of the new data.
  buffer.Clear();
  buffer.SetData(data, size);
  delete[] data;
  foundPath = path;
  return true;
}

bool Buffer::WriteBufferToFile(const KivoString& fileName, const Buffer& buffer) {
  std::string name;
  if (!WStringToString(fileName, name) || name.empty()) {
    MPTK::logMessage("Kivo::Buffer::WriteBufferToFile: unusable file name");
    return false;
  }
  std::string dir = GetFileDir(name);
  if (!dir.empty()) MkDir(dir);
  return WriteFileAtomically(name, buffer.GetDataPtr(), buffer.GetDataLen());
}

}  // namespace Kivo
