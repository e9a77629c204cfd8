// Picture addresses become cache file names only as plain safe names; any
// other address is named by its SHA-256, and only https addresses count.
#include <gtest/gtest.h>

#include "game/social/facebook/AvatarFiles.h"
#include "game/social/facebook/TFacebook.h"

namespace {

using Kivo::social::TFacebook;

struct NameCase {
  const char* url;
  const char* name;  // "" : refused
};

TEST(AvatarNames, CacheNamesOfPictureAddresses) {
  const NameCase cases[] = {
      {"https://graph.example/p/12345_n.jpg?oh=1&oe=2", "12345_n.jpg"},
      {"https://graph.example/p/pic?x=1", "pic.jpg"},
      {"https://graph.example/p/pic", "pic.jpg"},
      {"http://graph.example/p/12345_n.jpg", ""},
      {"ftp://graph.example/a.jpg", ""},
      {"graph.example/a.jpg", ""},
  };
  for (const NameCase& c : cases) EXPECT_EQ(TFacebook::GetAvaNameByUrl(c.url), c.name) << c.url;
}

TEST(AvatarNames, UnsafeLastPartsAreNamedByTheAddressDigest) {
  for (const char* url : {"https://graph.example/p/..", "https://graph.example/p/", "https://graph.example/p/a%2F..%2Fb",
                          "https://graph.example/p/a b.jpg", "https://graph.example/p/..jpg"}) {
    const std::string name = TFacebook::GetAvaNameByUrl(url);
    ASSERT_EQ(name.size(), 64u + 4u) << url;
    EXPECT_EQ(name.substr(64), ".jpg") << url;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 64u) << url;
    EXPECT_TRUE(Kivo::social::IsSafeFileName(name));
  }
  // The digest is the address's own: two addresses, two names; the same, one.
  EXPECT_NE(TFacebook::GetAvaNameByUrl("https://a.example/p/.."), TFacebook::GetAvaNameByUrl("https://b.example/p/.."));
  EXPECT_EQ(TFacebook::GetAvaNameByUrl("https://a.example/p/.."), TFacebook::GetAvaNameByUrl("https://a.example/p/.."));
  // A picture named as a friend's composed avatar would be lost when that is
  // made: it goes by the digest and keeps its kind.
  const std::string composed = TFacebook::GetAvaNameByUrl("https://graph.example/p/100000000000102.png");
  EXPECT_EQ(composed.size(), 64u + 4u);
  EXPECT_EQ(composed.substr(64), ".png");
  EXPECT_EQ(composed.find_first_not_of("0123456789abcdef"), 64u);
  EXPECT_EQ(TFacebook::GetAvaNameByUrl("https://graph.example/p/a100000000000102.png"), "a100000000000102.png");
  // As `printf %s URL | sha256sum` gives it.
  EXPECT_EQ(TFacebook::GetAvaNameByUrl("https://a.example/p/.."),
            "71058973f89a18290cf84e9ea0d1236e3a3c9ddb9440f170558e429c916b8332.jpg");
}

TEST(AvatarNames, SafeFileNames) {
  for (const char* good : {"a.png", "12345_n.jpg", "A-b_c.9"}) EXPECT_TRUE(Kivo::social::IsSafeFileName(good)) << good;
  for (const char* bad : {"", "..", "a/b", "../x", "a..b", "a b", "a\\b", "\xc3\xa9.png"})
    EXPECT_FALSE(Kivo::social::IsSafeFileName(bad)) << bad;
}

}  // namespace
