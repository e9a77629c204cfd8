/*
 * Runs the path helpers, the folder and file operations, the atomic write and the app data folder
 * against results written out as literals. The name helpers are pure text and run from tables,
 * while the tests that touch the disk work inside a TempDir and look at the outcome mainly through
 * stat and the test support helpers, so the code under test is not its own witness. The app data
 * source is global and outlives a test, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/support/TestSupport.h"

using Kivo::KivoString;
using testsupport::TempDir;

namespace {

// stat follows links, so a link to a folder counts as a folder here. A path that cannot be read
// gives false.
bool isDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(PathUtils, NameHelpers) {
  // Both slash kinds separate, and the last one of either kind wins: "a/b\c.png" splits at the
  // backslash and leaves the folder "a/b". Dots count in the name alone, so "folder.v2/readme" has
  // no extension.
  struct Case {
    std::string path;
    std::string name, nameNoExt, dir, dirSlash, ext;
  } cases[] = {
      {"a/b\\c.png", "c.png", "c", "a/b", "a/b\\", "png"},
      {"a\\b/c.tar.gz", "c.tar.gz", "c.tar", "a\\b", "a\\b/", "gz"},
      {"folder.v2/readme", "readme", "readme", "folder.v2", "folder.v2/", ""},
      {"one/two/file.txt", "file.txt", "file", "one/two", "one/two/", "txt"},
      {"file.txt", "file.txt", "file", "", "", "txt"},
      {"noext", "noext", "noext", "", "", ""},
      {"dir/", "", "", "dir", "dir/", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Kivo::GetFileName(c.path), c.name);
    EXPECT_EQ(Kivo::GetFileName(c.path, true), c.nameNoExt);
    EXPECT_EQ(Kivo::GetFileDir(c.path), c.dir);
    EXPECT_EQ(Kivo::GetFileDir(c.path, true), c.dirSlash);
    KivoString wide = Kivo::StringToKivoString(c.path);
    EXPECT_EQ(Kivo::GetFileName(wide, true), Kivo::StringToKivoString(c.nameNoExt));
    EXPECT_EQ(Kivo::GetFileDir(wide, true), Kivo::StringToKivoString(c.dirSlash));
    EXPECT_EQ(Kivo::GetFileExt(wide), Kivo::StringToKivoString(c.ext));
  }
  // GetPathWithoutExt cuts an extension of three letters and leaves one of four: "x/pic.png"
  // becomes "x/pic", while "x/pic.jpeg" stays whole.
  struct Other {
    std::string in, noTrailing, withoutExt;
  } others[] = {
      {"a/b/", "a/b", "a/b/"},
      {"a\\", "a", "a\\"},
      {"x/pic.png", "x/pic.png", "x/pic"},
      {"x/pic.jpeg", "x/pic.jpeg", "x/pic.jpeg"},
      {".png", ".png", ""},
      {"ab", "ab", "ab"},
  };
  for (const Other& o : others) {
    EXPECT_EQ(Kivo::RemoveTrailingSlash(o.in), o.noTrailing);
    EXPECT_EQ(Kivo::GetPathWithoutExt(o.in), o.withoutExt);
  }
  EXPECT_EQ(Kivo::GetSystemFontsFolder(), L"");
}

TEST(PathUtils, FoldersAreMadeAndRemovedWhole) {
  TempDir tmp;
  std::string deep = tmp.file("one/two/three");
  EXPECT_TRUE(Kivo::MkDir(deep));
  EXPECT_TRUE(isDir(deep));
  // The wide overload has to reach the same UTF-8 name on disk that the narrow path below looks
  // for, and it has to accept a trailing slash.
  EXPECT_TRUE(Kivo::MkDir(Kivo::StringToKivoString(tmp.file("w\u00E9/x/"))));
  EXPECT_TRUE(isDir(tmp.file("w\u00E9/x")));
  ASSERT_TRUE(testsupport::writeFile(deep + "/f.txt", "data"));
  ASSERT_TRUE(testsupport::writeFile(tmp.file("one/g.txt"), "data"));
  EXPECT_TRUE(Kivo::FileExists(deep + "/f.txt"));
  EXPECT_FALSE(Kivo::FileExists(deep + "/missing.txt"));

  // A link to a folder outside is removed, not followed.
  TempDir outside;
  ASSERT_TRUE(testsupport::writeFile(outside.file("keep.txt"), "keep"));
  ASSERT_EQ(::symlink(outside.path().c_str(), tmp.file("one/two/link").c_str()), 0);

  EXPECT_TRUE(Kivo::Deltree(tmp.file("one") + "/"));
  EXPECT_FALSE(testsupport::fileExists(tmp.file("one")));
  EXPECT_TRUE(testsupport::fileExists(outside.file("keep.txt")));
  EXPECT_FALSE(Kivo::Deltree(tmp.file("one")));

  // Asked to delete a link itself, it removes the link and keeps its target.
  ASSERT_EQ(::symlink(outside.path().c_str(), tmp.file("top").c_str()), 0);
  // With the slash kept, the system would resolve "top/" to the folder behind the link, so the
  // slash has to go before the path is examined.
  EXPECT_TRUE(Kivo::Deltree(tmp.file("top") + "/"));
  EXPECT_FALSE(testsupport::fileExists(tmp.file("top")));
  EXPECT_EQ(testsupport::readFile(outside.file("keep.txt")), "keep");

  ASSERT_TRUE(testsupport::writeFile(tmp.file("r.txt"), "x"));
  EXPECT_TRUE(Kivo::RemoveFile(Kivo::StringToKivoString(tmp.file("r.txt"))));
  EXPECT_FALSE(Kivo::RemoveFile(tmp.file("r.txt")));
  // A file name that cannot be converted never reaches the file system.
  EXPECT_FALSE(Kivo::MkDir(Kivo::StringToKivoString(tmp.file("bad")) + wchar_t(0xD800)));
  // The full listing also shows that "bad" was not made with its unconvertible last character
  // dropped.
  EXPECT_EQ(testsupport::output("ls -A " + testsupport::shellQuote(tmp.path())), "w\u00E9\n");
}

TEST(PathUtils, AtomicWriteReplacesOrKeepsTheOldFile) {
  TempDir tmp;
  std::string target = tmp.file("settings.bin");
  ASSERT_TRUE(Kivo::WriteFileAtomically(target, "old contents", 12));
  EXPECT_EQ(testsupport::readFile(target), "old contents");
  // Writing 3 bytes over the start of the old 12 would leave "new contents", so the file has to be
  // replaced whole.
  ASSERT_TRUE(Kivo::WriteFileAtomically(target, "new", 3));
  EXPECT_EQ(testsupport::readFile(target), "new");
  // Null data is accepted when the length is zero and gives an empty file.
  EXPECT_TRUE(Kivo::WriteFileAtomically(target, nullptr, 0));
  EXPECT_EQ(testsupport::readFile(target), "");

  ASSERT_TRUE(testsupport::writeFile(tmp.file("plain"), "i am a file"));
  ASSERT_TRUE(Kivo::MkDir(tmp.file("adir")));
  ASSERT_TRUE(testsupport::writeFile(tmp.file("adir/inner"), "inner"));
  struct Case {
    std::string path;
  } failures[] = {
      {tmp.file("plain/child.bin")},  // parent is a regular file
      {tmp.file("adir")},             // target is a folder
      {tmp.file("missing/x.bin")},    // parent missing
      {""},
  };
  testsupport::LogCapture log;
  for (const Case& c : failures) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(Kivo::WriteFileAtomically(c.path, "abc", 3));
  }
  EXPECT_EQ(testsupport::readFile(tmp.file("plain")), "i am a file");
  EXPECT_EQ(testsupport::readFile(tmp.file("adir/inner")), "inner");
  // No temporary file is left behind.
  EXPECT_EQ(testsupport::output("ls -A " + testsupport::shellQuote(tmp.path())),
            "adir\nplain\nsettings.bin\n");
  EXPECT_FALSE(Kivo::WriteFileAtomically(KivoString{L'a', wchar_t(0xDC00)}, "x", 1));
}

TEST(PathUtils, AppDataFolderComesFromItsSource) {
  int calls = 0;
  // Each part is followed by a slash even when it is empty, which is why the old folder, with its
  // empty last part, ends in "Vanteo//".
  Kivo::SetAppDataFolderSource([&calls](bool old) {
    ++calls;
    return Kivo::AppDataFolderParts{old ? L"/home/u" : L"/prefs", L"Vanteo", old ? L"" : L"Game"};
  });
  EXPECT_EQ(Kivo::GetAppDataFolder(), L"/prefs/Vanteo/Game/");
  EXPECT_EQ(Kivo::GetAppDataFolder(false), L"/prefs/Vanteo/Game/");
  EXPECT_EQ(Kivo::GetAppDataFolder(true), L"/home/u/Vanteo//");
  EXPECT_EQ(Kivo::GetAppDataFolder(true), L"/home/u/Vanteo//");
  // Four reads ran the source twice, once for each value of the flag; the default argument shares
  // its result with false.
  EXPECT_EQ(calls, 2);  // built once each
  // The lambda refers to the local calls, so it must not stay installed after this test. Clearing
  // the source also drops the remembered folders, or the next line would still see the old path.
  Kivo::SetAppDataFolderSource(nullptr);
  EXPECT_EQ(Kivo::GetAppDataFolder(), L"");
}

}  // namespace
