/*
 * Serves reads from a package asset, a tar entry or a memory buffer through one shared position
 * model. A read first splits the requested range into bytes before the start, bytes inside the
 * file and a rest past the end, fetches the inside part and then moves the position by the full
 * length asked for. Streamed kinds fetch by absolute position on the stream's descriptor, so
 * entries over one stream depend on no common offset. An entry of the package's tar adds its own
 * offset and goes through the asset file, which adds its start within the package file.
 */
#include "halvex/resource/MResourceFiles.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "halvex/android/Bridge.h"

namespace {

// Positions are computed in 64 bits and saturated here: from 2147483647 an advance of 10 stays at
// 2147483647 instead of wrapping to a negative position.
int clampToInt(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Reads up to n bytes at an absolute position of the stream; the count
// read. A positional read moves no offset that other files share.
int64_t readStreamAt(FILE* stream, int64_t position, void* dst, int64_t n) {
  if (n <= 0) return 0;
  if (position < 0) return -1;
  const int fd = fileno(stream);
  unsigned char* out = static_cast<unsigned char*>(dst);
  int64_t done = 0;
  while (done < n) {
    // pread may deliver less than asked, so the loop goes on behind what it has; an interrupted
    // call is repeated, while the end of the file or an error ends it with the count so far.
    const ssize_t got =
        pread(fd, out + done, static_cast<size_t>(n - done), static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  return done;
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

// At position -3, a read of 10 from a 5-byte file gives lead 3, start 0 and inside 5. The 2 bytes
// left over lie past the end and are the caller's to deal with.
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

int MResourceFileStreamed::read(void* buffer, int length) {
  if (!hasSource()) return MRESOURCE_NO_FILE;
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  const int64_t got = s.inside > 0 ? readInside(s.start, out + s.lead, s.inside) : 0;
  // The position moves by the requested length even when fewer bytes arrived, so it can end up
  // beyond the file's end.
  advance(length);
  // A read cut at the file's end is short too: the caller did not get what
  // it asked for.
  return got == s.inside && s.lead + s.inside == length ? MRESOURCE_OK : MRESOURCE_SHORT_READ;
}

// ---------------------------------------------------------------------------

MResourceFileAndroid::MResourceFileAndroid(FILE* stream, jobject asset, int start, int length)
    : m_lpStream(stream), m_lpAsset(asset), m_nStart(start), m_nLength(length) {}

MResourceFileAndroid::~MResourceFileAndroid() {
  if (m_lpStream) fclose(m_lpStream);
  if (m_lpAsset) Tools_CloseAssetFile(m_lpAsset);
}

int64_t MResourceFileAndroid::readAt(int64_t position, void* dst, int64_t n) const {
  if (!m_lpStream) return -1;
  if (position < 0 || position >= m_nLength) return 0;
  // The cut at the asset's length keeps a read from running on into whatever follows the asset in
  // the package file.
  n = std::min<int64_t>(n, m_nLength - position);
  return readStreamAt(m_lpStream, static_cast<int64_t>(m_nStart) + position, dst, n);
}

int64_t MResourceFileAndroid::readInside(int64_t start, void* dst, int64_t n) const {
  return readAt(start, dst, n);
}

// ---------------------------------------------------------------------------

MResourceFileTarInAssets::MResourceFileTarInAssets(
    std::shared_ptr<const MResourceFileAndroid> parent, int offset, int size)
    : m_lpParent(std::move(parent)), m_nOffset(offset), m_nSize(size) {}

// The parent cuts a range at the asset's end, not at this entry's; staying inside the entry relies
// on span() having limited n.
int64_t MResourceFileTarInAssets::readInside(int64_t start, void* dst, int64_t n) const {
  return m_lpParent->readAt(static_cast<int64_t>(m_nOffset) + start, dst, n);
}

// ---------------------------------------------------------------------------

MResourceFileTar::MResourceFileTar(std::shared_ptr<FILE> stream, int offset, int size)
    : m_lpStream(std::move(stream)), m_nOffset(offset), m_nSize(size) {}

int64_t MResourceFileTar::readInside(int64_t start, void* dst, int64_t n) const {
  return readStreamAt(m_lpStream.get(), static_cast<int64_t>(m_nOffset) + start, dst, n);
}

// ---------------------------------------------------------------------------

bool MResourceCopyOut(const std::vector<unsigned char>& data, unsigned char*& bytes,
                      unsigned int& size) {
  unsigned char* buffer = new (std::nothrow) unsigned char[data.size() ? data.size() : 1];
  if (!buffer) return false;
  std::copy(data.begin(), data.end(), buffer);
  bytes = buffer;
  size = static_cast<unsigned int>(data.size());
  return true;
}

// A null buffer forces the size to 0, so read() finds nothing inside the file and never copies
// from it.
MResourceFileZip::MResourceFileZip(unsigned char* bytes, unsigned int size)
    : m_lpBytes(bytes), m_nSize(bytes ? size : 0) {}

MResourceFileZip::~MResourceFileZip() { delete[] m_lpBytes; }

int MResourceFileZip::read(void* buffer, int length) {
  if (length <= 0) return MRESOURCE_OK;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  // Taken before advance() moves the position. A read that begins before the end and runs over it
  // is filled up with zeros and succeeds, unlike a streamed one; only a start at or past the end
  // is short.
  const bool pastEnd = static_cast<int64_t>(m_nPosition) >= static_cast<int64_t>(m_nSize);
  const Span s = span(length);
  std::memset(out, 0, static_cast<size_t>(s.lead));
  if (s.inside > 0) std::memcpy(out + s.lead, m_lpBytes + s.start, static_cast<size_t>(s.inside));
  std::memset(out + s.lead + s.inside, 0, static_cast<size_t>(length - s.lead - s.inside));
  advance(length);
  return pastEnd ? MRESOURCE_SHORT_READ : MRESOURCE_OK;
}
