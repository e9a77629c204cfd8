// The package's tar ("assets.tar" with its "fileset.map"), served by a real
// JVM activity whose OpenAndroidFile hands out descriptors into a package
// file that holds both among other bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "halvex/resource/MResource.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/halvex/resource/ResourceTestSupport.h"

using namespace restest;

namespace {

const wchar_t* const kMarker = L"android_tar_inside_apk";

class TarInPackageTest : public ResourceFixture {
 protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    ASSERT_NE(testjvm::vm(), nullptr) << testjvm::startError();
    ASSERT_TRUE(testactivity::install());
    longName = std::string(116, 'L') + ".txt";
    bin = binary(3000, 5);
    tar = makeTar(dir, "assets.tar",
                  {{"a.png", "pkg:a"}, {"img/", ""}, {"img/b.png", bin}, {longName, "long"}});
    tarData = testsupport::readFile(tar);
    members = tarMembers(dir, tar);
    ASSERT_EQ(members.size(), 3u);
  }
  void TearDown() override {
    ResourceFixture::TearDown();
    testactivity::uninstall();
  }

  // The map Python's tarfile gives for the tar.
  std::string mapOfTar() const {
    std::string map = std::to_string(members.size()) + "\n";
    for (const Member& m : members)
      map += m.name + "|" + std::to_string(m.offset) + "|" + std::to_string(m.size) + "\n";
    return map;
  }

  // Writes the package file: junk, the tar, junk, the map (when given),
  // junk; and tells the activity where each lies.
  void package(const std::string* map) {
    std::string pkg(777, 'J');
    const size_t tarStart = pkg.size();
    pkg += tarData + std::string(333, 'K');
    const size_t mapStart = pkg.size();
    if (map) pkg += *map;
    pkg += std::string(100, 'M');
    const std::string path = dir.file("package.apk");
    testsupport::writeFile(path, pkg);
    std::string table = "assets.tar|" + path + "|" + std::to_string(tarStart) + "|" +
                        std::to_string(tarData.size()) + "\n";
    if (map)
      table += "fileset.map|" + path + "|" + std::to_string(mapStart) + "|" +
               std::to_string(map->size()) + "\n";
    testactivity::serve(table);
  }

  std::string longName, bin, tar, tarData;
  std::vector<Member> members;
};

TEST_F(TarInPackageTest, IndexFromTheMapOrFromTheHeaders) {
  struct Case {
    const char* what;
    bool withMap;
  } cases[] = {{"map", true}, {"walk", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MResource::cleanup();
    log.clear();
    std::string map = mapOfTar();
    package(c.withMap ? &map : nullptr);
    ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
    EXPECT_EQ(load("a.png"), "pkg:a");
    EXPECT_EQ(load("img/b.png"), bin);
    EXPECT_EQ(load(longName), "long");
    EXPECT_FALSE(MResource::fileExists(L"img/"));
    EXPECT_EQ(log.contains("Resource: added archive 'android_tar_inside_apk' with 3 entries"),
              !c.withMap);
    MResource r;
    EXPECT_EQ(r.open(L"img/b.png"), 0);
    EXPECT_EQ(readOpened(r), bin);
  }
}

TEST_F(TarInPackageTest, MapIsTrustedOverTheHeadersWithinTheTar) {
  // The map's entries need not match the headers; ones that would leave the
  // tar are dropped.
  const size_t end = tarData.size();
  std::string map = "7\nx.png|512|10\ny.png|1024|20\nedge.bin|" + std::to_string(end - 4) +
                    "|4\npast.bin|" + std::to_string(end - 4) + "|5\nx.png|0|3\n";
  package(&map);
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  EXPECT_FALSE(MResource::fileExists(L"a.png"));
  EXPECT_EQ(load("y.png"), tarData.substr(1024, 20));
  EXPECT_EQ(load("x.png"), tarData.substr(0, 3));  // the later line wins
  EXPECT_EQ(load("edge.bin"), tarData.substr(end - 4, 4));
  EXPECT_FALSE(MResource::fileExists(L"past.bin"));
}

TEST_F(TarInPackageTest, MapFromTheHostAssetsWhenTheActivityHasNone) {
  package(nullptr);
  testsupport::writeFile(dir.file("fileset.map"), "1\nonly.png|512|5\n");
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("only.png"), "pkg:a");
  EXPECT_FALSE(MResource::fileExists(L"img/b.png"));
}

TEST_F(TarInPackageTest, WithoutTheTarNothingMounts) {
  testactivity::serve("");
  EXPECT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), MRESOURCE_NOT_FOUND);
  EXPECT_NE(testactivity::takeLog().find("OpenAndroidFile|assets.tar"), std::string::npos);
  // Any other path is not the package's tar.
  std::string map = mapOfTar();
  package(&map);
  EXPECT_EQ(MResource::addArchive(L"android_tar_inside_apk2", nullptr, 0, nullptr),
            MRESOURCE_NOT_FOUND);
  EXPECT_EQ(testactivity::takeLog().find("OpenAndroidFile"), std::string::npos);

  // A package tar that is no tar, with no map to trust instead, is not
  // mounted either.
  tarData = std::string(2048, 'Z');
  package(nullptr);
  EXPECT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), MRESOURCE_NOT_FOUND);
  EXPECT_TRUE(log.contains("seems to be invalid, WARNING"));
}

TEST_F(TarInPackageTest, ReadsStayInsideTheEntry) {
  std::string map = mapOfTar();
  package(&map);
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  MResource r;
  ASSERT_EQ(r.open(L"a.png"), 0);
  ASSERT_EQ(r.seek(MRESOURCE_SEEK_SET, 2), 0);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // Cut at the entry's end: short, and nothing of the padding after it.
  EXPECT_EQ(r.read(buffer, 8), MRESOURCE_SHORT_READ);
  EXPECT_EQ(std::string(buffer, 8), "g:a#####");
  EXPECT_EQ(r.read(buffer, 1), MRESOURCE_SHORT_READ);
}

TEST_F(TarInPackageTest, PackageArchiveFirstThenZip) {
  std::string map = mapOfTar();
  package(&map);
  makeZip(dir, "obb.zip", {{"a.png", "zip:a"}, {"z.png", "zz"}});
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  ASSERT_EQ(MResource::addArchive(L"obb.zip", nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("a.png"), "pkg:a");
  EXPECT_EQ(load("z.png"), "zz");
}

TEST_F(TarInPackageTest, CleanupReleasesThePackageFiles) {
  std::string map = mapOfTar();
  package(&map);
  testactivity::clearTracked();
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  EXPECT_EQ(load("a.png"), "pkg:a");
  // The archive holds the tar's handle; the map's is gone already.
  EXPECT_EQ(testactivity::liveTracked(), 2);
  MResource::cleanup();
  EXPECT_EQ(testactivity::liveTracked(), 0);

  // A file still open keeps the package's tar until it is closed.
  ASSERT_EQ(MResource::addArchive(kMarker, nullptr, 0, nullptr), 0);
  MResource open;
  ASSERT_EQ(open.open(W("img/b.png").c_str()), 0);
  MResource::cleanup();
  EXPECT_EQ(testactivity::liveTracked(), 2);
  EXPECT_TRUE(readOpened(open) == bin);
  open.close();
  EXPECT_EQ(testactivity::liveTracked(), 0);
}

}  // namespace
