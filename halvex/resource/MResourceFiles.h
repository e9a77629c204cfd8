// The open-file classes of the archive kinds. Each keeps an int32 position
// that seeks may put anywhere; a read delivers zeros for the bytes before
// the start and never touches bytes outside its file.
#pragma once

#include <jni.h>

#include <cstdint>
#include <cstdio>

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

// A file inside the package: a stream over the package file with the
// entry's start offset and length. Owns the stream and the Java descriptor.
class MResourceFileAndroid : public MResourceFileBase {
 public:
  MResourceFileAndroid(FILE* stream, jobject asset, int start, int length);
  ~MResourceFileAndroid() override;
  MResourceFileAndroid(const MResourceFileAndroid&) = delete;
  MResourceFileAndroid& operator=(const MResourceFileAndroid&) = delete;

  int read(void* buffer, int length) override;
  int length() const { return m_nLength; }

 protected:
  int64_t fileSize() const override { return m_nLength; }

 private:
  FILE* m_lpStream;
  jobject m_lpAsset;
  int m_nStart;
  int m_nLength;
};

// An entry of the package's tar; borrows the archive's asset file.
class MResourceFileTarInAssets : public MResourceFileBase {
 public:
  MResourceFileTarInAssets(MResourceFileAndroid* parent, int offset, int size);
  int read(void* buffer, int length) override;

 protected:
  int64_t fileSize() const override { return m_nSize; }

 private:
  MResourceFileAndroid* m_lpParent;
  int m_nOffset;
  int m_nSize;
};

// An entry of a tar file; borrows the archive's stream.
class MResourceFileTar : public MResourceFileBase {
 public:
  MResourceFileTar(FILE* stream, int offset, int size);
  int read(void* buffer, int length) override;

 protected:
  int64_t fileSize() const override { return m_nSize; }

 private:
  FILE* m_lpStream;
  int m_nOffset;
  int m_nSize;
};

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
