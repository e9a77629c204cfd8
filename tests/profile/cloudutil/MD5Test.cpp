// MD5 digests: the RFC 1321 test suite fed whole and in uneven pieces, an
// object used again after Final, and files of every size class read as
// md5sum reads them.
#include <gtest/gtest.h>

#include <string>

#include "game/profile/backend/MD5.h"
#include "tests/support/TestSupport.h"

namespace {

// Feeds the text to one MD5 object in slices of at most piece bytes. Piece must be above zero, or
// the loop would never advance. Empty text makes no Update call, so Final alone gives the digest.
std::string digest(const std::string& text, size_t piece) {
  MD5 md5;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t at = 0; at < text.size(); at += piece) {
    // The last slice may be shorter: 80 bytes with piece 63 go in as 63 and then 17.
    const size_t n = std::min(piece, text.size() - at);
    md5.Update(bytes + at, static_cast<unsigned int>(n));
  }
  md5.Final();
  return md5.GetHexDigest();
}

TEST(MD5Digest, TheReferenceSuiteGivesItsDigestsInAnyPieces) {
  const struct {
    const char* text;
    const char* hex;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : suite) {
    // MD5 works on 64-byte blocks: 1 and 3 fill a block over many calls, 63 and 64 fall just short
    // of one and exactly on it, and 1024 passes each of these texts in one call.
    for (size_t piece : {size_t{1}, size_t{3}, size_t{63}, size_t{64}, size_t{1024}}) {
      EXPECT_EQ(digest(c.text, piece), c.hex) << '"' << c.text << "\" in pieces of " << piece;
    }
  }
}

TEST(MD5Digest, FinalStartsOverForTheNextInput) {
  MD5 md5;
  // Before the first Final the result is empty text, not the digest of empty input.
  EXPECT_EQ(md5.GetHexDigest(), "");
  md5.Update(reinterpret_cast<const unsigned char*>("abc"), 3);
  md5.Final();
  EXPECT_EQ(md5.GetHexDigest(), "900150983cd24fb0d6963f7d28e17f72");
  md5.Update(reinterpret_cast<const unsigned char*>("a"), 1);
  md5.Final();
  EXPECT_EQ(md5.GetHexDigest(), "0cc175b9c0f1b6a831c399e269772661");
  // With no Update since the last Final this is the digest of empty input, so nothing of "a" was
  // carried over.
  md5.Final();
  EXPECT_EQ(md5.GetHexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5Digest, FilesDigestAsMd5sumSaysAndAMissingOneFails) {
  testsupport::TempDir dir;
  // Empty, one byte, the padding's edges (55/56/64 bytes), around the
  // content check's 1024-byte pieces and the file reader's 64 KiB ones.
  for (int size : {0, 1, 55, 56, 64, 1023, 1024, 1025, 65535, 65536, 65537, 200001}) {
    const std::string path = dir.file("f" + std::to_string(size));
    std::string bytes;
    // The size shifts the pattern, so size 55 starts with the bytes 55, 186, 61. As 131 is odd, a
    // run of 256 bytes holds every byte value, zero and those above 127 included.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((i * 131 + size) & 0xFF);
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    // md5sum prints the digest before the file name; its 32 hex characters are all that is kept.
    const std::string md5sum =
        testsupport::output("md5sum " + testsupport::shellQuote(path)).substr(0, 32);
    std::string hex;
    EXPECT_TRUE(MD5::FileDigest(path, &hex)) << size;
    EXPECT_EQ(hex, md5sum) << size;
    // 1000 is 15 blocks of 64 and 40 bytes over, so a part-filled block has to survive from one
    // Update to the next.
    EXPECT_EQ(digest(bytes, 1000), md5sum) << size;
  }
  // A preset text shows that a failed digest leaves the caller's string as it was.
  std::string hex = "unchanged";
  EXPECT_FALSE(MD5::FileDigest(dir.file("missing"), &hex));
  EXPECT_EQ(hex, "unchanged");
  EXPECT_FALSE(MD5::FileDigest(dir.file(""), &hex));  // a folder reads as nothing
}

}  // namespace
