#include "halvex/resource/MTarIndex.h"

#include <algorithm>
#include <cstring>

#include "halvex/core/MPTK.h"

namespace MTarIndex {
namespace {

constexpr int64_t kBlock = 512;
constexpr int64_t kMaxIndexed = 0x7FFFFFFF;
const char kLongLinkName[] = "././@LongLink";

bool allZero(const unsigned char* block) {
  for (int64_t i = 0; i < kBlock; ++i)
    if (block[i]) return false;
  return true;
}

// Decimal number at the start of [p, end), saturated; 0 without digits.
int64_t parseDecimal(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > kMaxIndexed) v = kMaxIndexed + 1;  // out of range either way
  }
  return negative ? -v : v;
}

// The stored checksum (octal, at byte 148) against the sum of the header's
// bytes with its own field counted as blanks: unsigned bytes as the standard
// says, or signed bytes as some old writers summed them.
bool checksumMatches(const unsigned char* header) {
  constexpr int kAt = 148, kEnd = 156;
  int i = kAt;
  while (i < kEnd && header[i] == ' ') ++i;
  if (i == kEnd || header[i] < '0' || header[i] > '7') return false;
  int64_t stored = 0;
  for (; i < kEnd && header[i] >= '0' && header[i] <= '7'; ++i)
    stored = stored * 8 + (header[i] - '0');
  for (; i < kEnd; ++i)
    if (header[i] != 0 && header[i] != ' ') return false;
  int64_t unsignedSum = 0, signedSum = 0;
  for (int k = 0; k < kBlock; ++k) {
    const unsigned char b = k >= kAt && k < kEnd ? ' ' : header[k];
    unsignedSum += b;
    signedSum += static_cast<signed char>(b);
  }
  return stored == unsignedSum || stored == signedSum;
}

bool fits(int64_t offset, int64_t size, int64_t tarSize) {
  return offset >= 0 && size >= 0 && offset <= kMaxIndexed && size <= kMaxIndexed &&
         offset + size <= tarSize;
}

}  // namespace

int64_t parseSize(const char* field, size_t length) {
  size_t i = 0;
  while (i < length && field[i] == ' ') ++i;
  // A base-256 field (first byte's high bit set) is a size beyond what the
  // index keeps, or a negative one.
  if (i < length && (static_cast<unsigned char>(field[i]) & 0x80)) return -1;
  int64_t v = 0;
  for (; i < length && field[i] >= '0' && field[i] <= '7'; ++i) {
    v = v * 8 + (field[i] - '0');
    if (v > kMaxIndexed) return -1;
  }
  return v;
}

bool walk(const ReadAt& readAt, int64_t tarSize, const char* archivePath, const AddEntry& add) {
  unsigned char header[kBlock];
  char longName[kBlock];
  bool haveLongName = false;
  bool previousZero = false;
  int64_t position = 0;
  while (position < tarSize) {
    if (!readAt(position, header, sizeof header)) return position > 0;
    if (allZero(header)) {
      if (previousZero) break;
      previousZero = true;
      position += kBlock;
      continue;
    }
    previousZero = false;
    // A damaged block, or a file that is no tar at all (a zip cut short),
    // must not become an entry.
    if (!checksumMatches(header)) {
      MPTK::logMessage("Resource: archive '%s' seems to be invalid, WARNING", archivePath);
      return position > 0;
    }
    const int64_t size = parseSize(reinterpret_cast<const char*>(header) + 124, 12);
    header[99] = 0;
    const char* name = reinterpret_cast<const char*>(header);
    const bool isLongName = std::strcmp(name, kLongLinkName) == 0;
    const int64_t dataOffset = position + kBlock;
    if (isLongName) {
      haveLongName = false;
      if (size > 0) {
        const int64_t n = std::min<int64_t>(size, kBlock - 1);
        if (dataOffset + n <= tarSize && readAt(dataOffset, longName, static_cast<size_t>(n))) {
          longName[n] = 0;
          haveLongName = longName[0] != 0;
        }
      }
    } else if (header[156] == '0' || header[156] == 0) {
      // Entries that run past the end of the tar are left out.
      if (fits(dataOffset, size, tarSize))
        add(haveLongName ? std::string(longName) : std::string(name, strnlen(name, 99)),
            static_cast<int32_t>(dataOffset), static_cast<int32_t>(size));
    }
    if (size < 0) {
      MPTK::logMessage("Resource: archive '%s' seems to be invalid, WARNING", archivePath);
      break;
    }
    position = dataOffset + (size + kBlock - 1) / kBlock * kBlock;
    if (!isLongName) haveLongName = false;
  }
  return true;
}

void parseMap(const char* text, size_t length, int64_t tarSize, const AddEntry& add) {
  const char* p = text;
  const char* end = text + length;
  // The first line's count is not needed.
  const char* eol = static_cast<const char*>(std::memchr(p, '\n', length));
  if (!eol) return;
  p = eol + 1;
  while (p < end) {
    eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = eol ? eol : end;
    const char* bar1 =
        static_cast<const char*>(std::memchr(p, '|', static_cast<size_t>(lineEnd - p)));
    if (bar1) {
      const char* rest = bar1 + 1;
      const char* bar2 =
          static_cast<const char*>(std::memchr(rest, '|', static_cast<size_t>(lineEnd - rest)));
      const int64_t offset = parseDecimal(rest, bar2 ? bar2 : lineEnd);
      const int64_t size = bar2 ? parseDecimal(bar2 + 1, lineEnd) : 0;
      if (fits(offset, size, tarSize))
        add(std::string(p, static_cast<size_t>(bar1 - p)), static_cast<int32_t>(offset),
            static_cast<int32_t>(size));
    }
    p = eol ? eol + 1 : end;
  }
}

}  // namespace MTarIndex
