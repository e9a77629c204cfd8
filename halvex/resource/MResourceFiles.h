// The open-file classes of the archive kinds. Each keeps an int32 position
// that seeks may put anywhere; a read delivers zeros for the bytes before
// the start and never touches bytes outside its file.
#pragma once

#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "halvex/resource/MResource.h"

// Shared position bookkeeping of the file classes.
class MResourceFileBase : public MResourceFile {
 public:
  int seek(MResourceWhence whence, int offset) override;
  int tell(int& position) override;

 protected:
  // The byte count of the file, the base for seeks from the end.
  virtual int64_t fileSize() const = 0;
  // Splits a read of length bytes at the position: `lead` bytes before the
  // start, then `inside` bytes of the file starting at `start`.
  struct Span {
    int64_t lead;
    int64_t start;
    int64_t inside;
  };
  Span span(int length) const;
  void advance(int length);

  int m_nPosition = 0;
};

// A file whose bytes are read from a stream by position, so that several
// files over one stream, on several threads, never disturb each other. A
// read past the end leaves the rest of the buffer alone and is short.
class MResourceFileStreamed : public MResourceFileBase {
 public:
  int read(void* buffer, int length) override;

 protected:
  virtual bool hasSource() const = 0;
  // Reads n bytes of the file at start (inside the file); the count read.
  virtual int64_t readInside(int64_t start, void* dst, int64_t n) const = 0;
};

// A file inside the package: a stream over the package file with the
// entry's start offset and length. Owns the stream and the Java descriptor.
class MResourceFileAndroid : public MResourceFileStreamed {
 public:
  MResourceFileAndroid(FILE* stream, jobject asset, int start, int length);
  ~MResourceFileAndroid() override;
  MResourceFileAndroid(const MResourceFileAndroid&) = delete;
  MResourceFileAndroid& operator=(const MResourceFileAndroid&) = delete;

  int length() const { return m_nLength; }
  // Up to n bytes at a position of this file, without moving its position;
  // the count read (fewer at the end), -1 without a stream.
  int64_t readAt(int64_t position, void* dst, int64_t n) const;

 protected:
  int64_t fileSize() const override { return m_nLength; }
  bool hasSource() const override { return m_lpStream != nullptr; }
  int64_t readInside(int64_t start, void* dst, int64_t n) const override;

 private:
  FILE* m_lpStream;
  jobject m_lpAsset;
  int m_nStart;
  int m_nLength;
};

// An entry of the package's tar; shares the archive's asset file, which
// stays open while any of its entries is.
class MResourceFileTarInAssets : public MResourceFileStreamed {
 public:
  MResourceFileTarInAssets(std::shared_ptr<const MResourceFileAndroid> parent, int offset,
                           int size);

 protected:
  int64_t fileSize() const override { return m_nSize; }
  bool hasSource() const override { return m_lpParent != nullptr; }
  int64_t readInside(int64_t start, void* dst, int64_t n) const override;

 private:
  std::shared_ptr<const MResourceFileAndroid> m_lpParent;
  int m_nOffset;
  int m_nSize;
};

// An entry of a tar file; shares the archive's stream, which stays open
// while any of its entries is.
class MResourceFileTar : public MResourceFileStreamed {
 public:
  MResourceFileTar(std::shared_ptr<FILE> stream, int offset, int size);

 protected:
  int64_t fileSize() const override { return m_nSize; }
  bool hasSource() const override { return m_lpStream != nullptr; }
  int64_t readInside(int64_t start, void* dst, int64_t n) const override;

 private:
  std::shared_ptr<FILE> m_lpStream;
  int m_nOffset;
  int m_nSize;
};

// A copy of the bytes in a new[] buffer (one byte at least, so that an empty
// file has one too); false when memory runs out.
bool MResourceCopyOut(const std::vector<unsigned char>& data, unsigned char*& bytes,
                      unsigned int& size);

// Bytes in memory (a zip entry or a whole file). Owns the buffer (new[]).
class MResourceFileZip : public MResourceFileBase {
 public:
  MResourceFileZip(unsigned char* bytes, unsigned int size);
  ~MResourceFileZip() override;
  MResourceFileZip(const MResourceFileZip&) = delete;
  MResourceFileZip& operator=(const MResourceFileZip&) = delete;

  int read(void* buffer, int length) override;

 protected:
  int64_t fileSize() const override { return m_nSize; }

 private:
  unsigned char* m_lpBytes;
  unsigned int m_nSize;
};
