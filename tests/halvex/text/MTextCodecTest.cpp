/*
 * Checks how MText turns single characters into stored text and back, and how it recognises an
 * encoding from its first bytes. A type number selects the storage form for encodeChar and
 * decodeChar, and both move a position that the caller owns, which counts units of that form. The
 * helpers encode one character from position 0 and return what was written, while the decoding
 * tests walk whole texts forwards and backwards. The detection test stands apart: its result codes
 * are numbered differently from the types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "halvex/text/MText.h"

namespace {

// The position starts at 0, so after the call it is the number of bytes written.
std::vector<unsigned char> utf8Of(long code) {
  unsigned char buf[8] = {};
  long pos = 0;
  MText::encodeChar(1, buf, pos, code);
  return std::vector<unsigned char>(buf, buf + pos);
}

// A type that cannot be encoded leaves the position at 0, so the result is empty.
std::vector<uint32_t> cellsOf(long type, long code) {
  uint32_t buf[4] = {};
  long pos = 0;
  MText::encodeChar(type, buf, pos, code);
  return std::vector<uint32_t>(buf, buf + pos);
}

// The codes sit on both sides of each change in length: 0x7FF still fits two bytes (0xC0 + 0x1F,
// 0x80 + 0x3F), 0x800 needs three. Beyond 0x10FFFF a question mark is written instead.
TEST(MTextCodec, EncodeUtf8) {
  struct Case {
    long code;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {0x41, {0x41}},
      {0x7F, {0x7F}},
      {0x80, {0xC2, 0x80}},
      {0x7FF, {0xDF, 0xBF}},
      {0x800, {0xE0, 0xA0, 0x80}},
      {0xFFFF, {0xEF, 0xBF, 0xBF}},
      {0x10000, {0xF0, 0x90, 0x80, 0x80}},
      {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
      {0x110000, {'?'}},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8Of(c.code), c.bytes) << std::hex << c.code;
}

TEST(MTextCodec, EncodeCells) {
  // Type 2 keeps UTF-16 units in 32-bit cells: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
  // 0x3D give 0xD83D and lower ten 0x200 give 0xDE00. Type 5 stores the code whole.
  EXPECT_EQ(cellsOf(2, 0x1F600), (std::vector<uint32_t>{0xD83D, 0xDE00}));
  EXPECT_EQ(cellsOf(2, 0xFFFF), (std::vector<uint32_t>{0xFFFF}));
  EXPECT_EQ(cellsOf(2, 0x110000), (std::vector<uint32_t>{'?'}));
  EXPECT_EQ(cellsOf(5, 0x1F600), (std::vector<uint32_t>{0x1F600}));
  for (long type : {0L, 3L, 4L, 6L}) EXPECT_TRUE(cellsOf(type, 0x41).empty()) << type;
}

TEST(MTextCodec, DecodeEveryEncoding) {
  // "A", U+00E9, U+1F600 and the terminator in each form.
  const unsigned char bytes[] = {0x41, 0xE9, 0xF0, 0};
  const unsigned char utf8[] = {0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80, 0};
  const uint32_t units32[] = {0x41, 0xE9, 0xD83D, 0xDE00, 0};
  // For types 3 and 4 positions count 16-bit units, not bytes: the surrogate pair moves from 2 to
  // 4 although it ends at byte 8.
  const unsigned char le16[] = {0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0};
  const unsigned char be16[] = {0, 0x41, 0, 0xE9, 0xD8, 0x3D, 0xDE, 0x00, 0, 0};
  const uint32_t cells[] = {0x41, 0xE9, 0x1F600, 0};
  struct Case {
    long type;
    const void* text;
    std::vector<long> codes;
    std::vector<long> positions;
  } cases[] = {
      {0, bytes, {0x41, 0xE9, 0xF0}, {1, 2, 3}},      {1, utf8, {0x41, 0xE9, 0x1F600}, {1, 3, 7}},
      {2, units32, {0x41, 0xE9, 0x1F600}, {1, 2, 4}}, {3, le16, {0x41, 0xE9, 0x1F600}, {1, 2, 4}},
      {4, be16, {0x41, 0xE9, 0x1F600}, {1, 2, 4}},    {5, cells, {0x41, 0xE9, 0x1F600}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    long pos = 0;
    std::vector<long> codes, positions;
    for (long code; (code = MText::decodeChar(c.type, c.text, pos, true)) != 0;) {
      codes.push_back(code);
      positions.push_back(pos);
    }
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(positions, c.positions);
    // Backwards from the last character's end gives them in reverse.
    pos = positions.back();
    // Each step back has to lower the position or this loop would not end. Inserting at the front
    // restores reading order for the comparison.
    std::vector<long> back;
    while (pos > 0) back.insert(back.begin(), MText::decodeChar(c.type, c.text, pos, false));
    EXPECT_EQ(back, c.codes);
  }
  long pos = 0;
  // An unknown type reads as the terminator and leaves the position alone.
  EXPECT_EQ(MText::decodeChar(6, bytes, pos, true), 0);
  EXPECT_EQ(pos, 0);
}

TEST(MTextCodec, DecodeUtf8Oddities) {
  // The lead byte alone decides how far to move: 0xE2 moves 3 even if a zero follows at once, so
  // the buffers are long enough for that. For 0xC3 0x41 the low six bits are taken unchecked: 0xC0
  // + 0x01 = 0xC1.
  struct Case {
    std::vector<unsigned char> bytes;
    long code;
    long moved;
  } cases[] = {
      {{0xC3, 0x00}, 0, 2},  // a zero ends the sequence
      {{0xE2, 0x00, 0x00}, 0, 3},
      {{0xF0, 0x9F, 0x00, 0x00}, 0, 4},
      {{0x80, 0x00}, 0x80, 1},  // stray continuation byte: its own value
      {{0xFF, 0x00}, 0xFF, 1},
      {{0xC3, 0x41, 0x00}, 0xC1, 2},  // continuation bytes are not checked
  };
  for (const Case& c : cases) {
    long pos = 0;
    EXPECT_EQ(MText::decodeChar(1, c.bytes.data(), pos, true), c.code);
    EXPECT_EQ(pos, c.moved);
  }
  // A lone surrogate comes back as it is.
  const uint32_t lone[] = {0xD800, 0x41, 0};
  long pos = 0;
  EXPECT_EQ(MText::decodeChar(2, lone, pos, true), 0xD800);
  EXPECT_EQ(pos, 1);
}

// A byte order mark counts when something follows it; a mark alone gives 0, like text without one.
TEST(MTextCodec, DetectEncoding) {
  struct Case {
    std::vector<unsigned char> bytes;
    bool ok;
    long code;
  } cases[] = {
      {{0xFF, 0xFE}, true, 0},
      {{0xFF, 0xFE, 0x41}, true, 4},
      {{0xFE, 0xFF, 0x41}, true, 3},
      {{0xEF, 0xBB, 0xBF, 0x41}, true, 2},
      {{0xEF, 0xBB, 0xBF}, true, 0},
      {{0x3C, 0x61, 0x3E}, true, 0},
      {{0x41}, true, 0},
  };
  for (const Case& c : cases) {
    long code = -1;
    EXPECT_EQ(MText::detectEncoding(c.bytes.data(), static_cast<long>(c.bytes.size()), code), c.ok);
    EXPECT_EQ(code, c.code);
  }
  long code = -1;
  const unsigned char one = 0;
  EXPECT_FALSE(MText::detectEncoding(nullptr, 4, code));
  EXPECT_FALSE(MText::detectEncoding(&one, 0, code));
  // Both refused calls, null data and zero length, leave the caller's code as it was.
  EXPECT_EQ(code, -1);
}

}  // namespace
