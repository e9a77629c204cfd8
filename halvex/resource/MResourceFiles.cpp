#include "halvex/resource/MResourceFiles.h"

#include <sys/types.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "halvex/android/Bridge.h"

namespace {

int clampToInt(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Reads n bytes at an absolute position of the stream; the count read.
int64_t readAt(FILE* stream, int64_t position, void* dst, int64_t n) {
  if (n <= 0) return 0;
  if (position < 0 || fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0) return -1;
  return static_cast<int64_t>(fread(dst, 1, static_cast<size_t>(n), stream));
}

}  // namespace

int MResourceFileBase::seek(MResourceWhence whence, int offset) {
  int64_t base = 0;
  if (whence == MRESOURCE_SEEK_CUR) base = m_nPosition;
  if (whence == MRESOURCE_SEEK_END) base = fileSize();
  m_nPosition = clampToInt(base + offset);
  return MRESOURCE_OK;
}

int MResourceFileBase::tell(int& position) {
  position = m_nPosition;
  return MRESOURCE_OK;
}

MResourceFileBase::Span MResourceFileBase::span(int length) const {
  Span s;
  const int64_t n = length > 0 ? length : 0;
  const int64_t pos = m_nPosition;
  s.lead = pos < 0 ? std::min<int64_t>(-pos, n) : 0;
  s.start = pos < 0 ? 0 : pos;
  const int64_t left = std::max<int64_t>(0, fileSize() - s.start);
  s.inside = std::min(n - s.lead, left);
  return s;
}

void MResourceFileBase::advance(int length) {
  if (length > 0) m_nPosition = clampToInt(static_cast<int64_t>(m_nPosition) + length);
}

// ---------------------------------------------------------------------------

MResourceFileAndroid::MResourceFileAndroid(FILE* stream, jobject asset, int start, int length)
    : m_lpStream(stream), m_lpAsset(asset), m_nStart(start), m_nLength(length) {}

MResourceFileAndroid::~MResourceFileAndroid() {
  if (m_lpStream) fclose(m_lpStream);
  if (m_lpAsset) Tools_CloseAssetFile(m_lpAsset);
}

int MResourceFileAndroid::read(void* buffer, int length) {
  if (!m_lpStream) return MRESOURCE_NO_FILE;
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  int64_t got =
      readAt(m_lpStream, static_cast<int64_t>(m_nStart) + s.start, out + s.lead, s.inside);
  advance(length);
  return got == s.inside && s.lead + s.inside == length ? MRESOURCE_OK : MRESOURCE_SHORT_READ;
}

// ---------------------------------------------------------------------------

MResourceFileTarInAssets::MResourceFileTarInAssets(MResourceFileAndroid* parent, int offset,
                                                   int size)
    : m_lpParent(parent), m_nOffset(offset), m_nSize(size) {}

int MResourceFileTarInAssets::read(void* buffer, int length) {
  if (!m_lpParent) return MRESOURCE_NO_FILE;
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  int code = MRESOURCE_OK;
  if (s.inside > 0) {
    m_lpParent->seek(MRESOURCE_SEEK_SET, clampToInt(static_cast<int64_t>(m_nOffset) + s.start));
    code = m_lpParent->read(out + s.lead, static_cast<int>(s.inside));
  }
  advance(length);
  // A read cut at the entry's end is short too: the caller did not get what
  // it asked for.
  if (code != MRESOURCE_OK || s.lead + s.inside < length) return MRESOURCE_SHORT_READ;
  return MRESOURCE_OK;
}

// ---------------------------------------------------------------------------

MResourceFileTar::MResourceFileTar(FILE* stream, int offset, int size)
    : m_lpStream(stream), m_nOffset(offset), m_nSize(size) {}

int MResourceFileTar::read(void* buffer, int length) {
  if (!m_lpStream) return MRESOURCE_NO_FILE;
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  int64_t got =
      readAt(m_lpStream, static_cast<int64_t>(m_nOffset) + s.start, out + s.lead, s.inside);
  advance(length);
  return got == s.inside && s.lead + s.inside == length ? MRESOURCE_OK : MRESOURCE_SHORT_READ;
}

// ---------------------------------------------------------------------------

MResourceFileZip::MResourceFileZip(unsigned char* bytes, unsigned int size)
    : m_lpBytes(bytes), m_nSize(bytes ? size : 0) {}

MResourceFileZip::~MResourceFileZip() { delete[] m_lpBytes; }

int MResourceFileZip::read(void* buffer, int length) {
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const bool pastEnd = static_cast<int64_t>(m_nPosition) >= static_cast<int64_t>(m_nSize);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  if (s.inside > 0) std::memcpy(out + s.lead, m_lpBytes + s.start, static_cast<size_t>(s.inside));
  std::memset(out + s.lead + s.inside, 0, static_cast<size_t>(length - s.lead - s.inside));
  advance(length);
  return pastEnd ? MRESOURCE_SHORT_READ : MRESOURCE_OK;
}
