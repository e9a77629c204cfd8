#include "halvex/text/MText.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t cell(const void* text, long i) {
  uint32_t v;
  std::memcpy(&v, static_cast<const unsigned char*>(text) + i * 4, 4);
  return v;
}

void putCell(void* buffer, long i, uint32_t v) {
  std::memcpy(static_cast<unsigned char*>(buffer) + i * 4, &v, 4);
}

uint32_t unit16(const void* text, long i, bool bigEndian) {
  const unsigned char* p = static_cast<const unsigned char*>(text) + i * 2;
  return bigEndian ? (uint32_t(p[0]) << 8 | p[1]) : (uint32_t(p[1]) << 8 | p[0]);
}

bool isHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

long utf8Forward(const unsigned char* p, long& pos) {
  unsigned char b = p[pos];
  int extra;
  uint32_t cp;
  if (b < 0x80) {
    ++pos;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else {
    ++pos;
    return b;
  }
  long start = pos;
  pos += 1 + extra;
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = p[start + k];
    if (c == 0) return 0;  // stop at the terminator: nothing after it is read
    cp = cp << 6 | (c & 0x3F);
  }
  return static_cast<long>(cp);
}

}  // namespace

long MText::decodeChar(long type, const void* text, long& position, bool forward) {
  if (!text || type < 0 || type > 5) return 0;
  if (!forward) {
    if (position <= 0) return 0;
    // Step back over one character, then read it.
    long p = position - 1;
    if (type == 1) {
      const unsigned char* b = static_cast<const unsigned char*>(text);
      while (p > 0 && (b[p] & 0xC0) == 0x80 && position - p < 4) --p;
    } else if (type >= 2 && type <= 4 && p > 0) {
      uint32_t u = type == 2 ? cell(text, p) : unit16(text, p, type == 4);
      uint32_t before = type == 2 ? cell(text, p - 1) : unit16(text, p - 1, type == 4);
      if (isLow(u) && isHigh(before)) --p;
    }
    long read = p;
    long value = decodeChar(type, text, read, true);
    position = p;
    return value;
  }
  switch (type) {
    case 0: return static_cast<const unsigned char*>(text)[position++];
    case 1: return utf8Forward(static_cast<const unsigned char*>(text), position);
    case 5: return static_cast<long>(cell(text, position++));
    default: break;
  }
  auto get = [&](long i) { return type == 2 ? cell(text, i) : unit16(text, i, type == 4); };
  uint32_t u = get(position);
  if (isHigh(u)) {
    uint32_t low = get(position + 1);
    if (isLow(low)) {
      position += 2;
      return static_cast<long>(((u - 0xD800) << 10 | (low - 0xDC00)) + 0x10000);
    }
  }
  ++position;
  return static_cast<long>(u);
}

void MText::encodeChar(long type, void* buffer, long& position, long code) {
  if (!buffer) return;
  uint32_t c = static_cast<uint32_t>(code);
  if (type == 1) {
    unsigned char* p = static_cast<unsigned char*>(buffer);
    if (code < 0 || c > 0x10FFFF) {
      p[position++] = '?';
    } else if (c < 0x80) {
      p[position++] = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      p[position++] = static_cast<unsigned char>(0xC0 | c >> 6);
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      p[position++] = static_cast<unsigned char>(0xE0 | c >> 12);
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      p[position++] = static_cast<unsigned char>(0xF0 | c >> 18);
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      p[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  } else if (type == 2) {
    if (code < 0 || c > 0x10FFFF) {
      putCell(buffer, position++, '?');
    } else if (c < 0x10000) {
      putCell(buffer, position++, c);
    } else {
      putCell(buffer, position++, ((c - 0x10000) >> 10) + 0xD800);
      putCell(buffer, position++, (c & 0x3FF) + 0xDC00);
    }
  } else if (type == 5) {
    putCell(buffer, position++, c);
  }
}

bool MText::detectEncoding(const void* data, long size, long& code) {
  if (!data || size < 1) return false;
  const unsigned char* b = static_cast<const unsigned char*>(data);
  code = 0;
  if (size > 2) {
    if (b[0] == 0xFF && b[1] == 0xFE)
      code = 4;
    else if (b[0] == 0xFE && b[1] == 0xFF)
      code = 3;
  }
  if (code == 0 && size > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) code = 2;
  return true;
}
