// The serialisation buffer: bytes with a read and a write position,
// little-endian numbers and length-prefixed strings. Reading past the end
// yields zeros; callers test AtEnd (and HasReadError for a value that was
// cut short or malformed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class Buffer {
 public:
  Buffer() = default;
  virtual ~Buffer() = default;

  void Clear();
  // Copies the bytes; the positions stay where they were.
  void SetData(const unsigned char* data, size_t size);
  void SetData(const std::vector<unsigned char>& data);
  const unsigned char* GetDataPtr() const;
  size_t GetDataLen() const;
  bool AtEnd() const;

  // True once a read wanted bytes that were not there or met an invalid
  // UTF-8 sequence; cleared by Clear, SetData and ClearReadError.
  bool HasReadError() const { return mReadError; }
  void ClearReadError() { mReadError = false; }

  unsigned char ReadByte();
  bool ReadBoolean();
  int16_t ReadShort();
  int32_t ReadLong();
  void ReadBytes(void* dest, size_t count);
  // A 16-bit byte count, then the bytes.
  std::string ReadString();
  // A 16-bit character count, then that many characters in UTF-8. Stops at
  // the first invalid sequence or at the end of the data. A character above
  // U+FFFF becomes a surrogate pair.
  KivoString ReadUTF8String();

  void WriteByte(unsigned char value);
  void WriteBoolean(bool value);
  void WriteShort(int16_t value);
  void WriteLong(int32_t value);
  void WriteBytes(const void* src, size_t count);
  // Longer strings are cut to 65535 bytes (false).
  bool WriteString(const std::string& text);
  // The count is the number of characters written: a surrogate pair is one
  // 4-byte character. What the reader would refuse (a lone surrogate, U+FFFE,
  // U+FFFF, above U+10FFFF) is written as U+FFFD, and a string is cut at
  // 65535 characters; either gives false.
  bool WriteUTF8String(const KivoString& text);

  // Loads the file through the search paths (the name keeps its extension).
  // On failure the buffer is unchanged and foundPath empty.
  static bool ReadBufferFromFile(const KivoString& fileName, Buffer& buffer);
  static bool ReadBufferFromFile(const KivoString& fileName, Buffer& buffer, KivoString& foundPath);
  // Creates the file's folder and replaces the file with the buffer's bytes.
  static bool WriteBufferToFile(const KivoString& fileName, const Buffer& buffer);

 private:
  uint16_t ReadCount();
  size_t BytesLeft() const;

  // Writes always append, so the data's size is the length and the write
  // position.
  std::vector<unsigned char> mData;
  size_t mReadPos = 0;  // bytes
  bool mReadError = false;
};

}  // namespace Kivo
