// The game's own package files for the social tests: the settings and texts
// the game reads from its asset folder, as the content ships them or the
// test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace socialtest {

// A text file read as UTF-8 starts with the mark, as the shipped texts do.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// properties/<name> below the asset folder root, as the content ships it.
inline void ShipGameFile(const std::string& root, const std::string& name) {
  std::filesystem::create_directories(root + "/properties");
  const std::string shipped = testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/" + name);
  ASSERT_FALSE(shipped.empty()) << name;
  ASSERT_TRUE(testsupport::writeFile(root + "/properties/" + name, shipped)) << name;
}

// A package folder the game reads its files from while the object lives.
class GamePackage {
 public:
  explicit GamePackage(std::string root) : root_(std::move(root)), before_(Files()->getAssetRoot()) {
    std::filesystem::create_directories(root_ + "/properties");
    Files()->setAssetRoot(root_ + "/");
  }
  ~GamePackage() { Files()->setAssetRoot(before_); }
  GamePackage(const GamePackage&) = delete;
  GamePackage& operator=(const GamePackage&) = delete;

  void Ship(const std::string& name) { ShipGameFile(root_, name); }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(root_ + "/properties/" + name, text)) << name;
  }

 private:
  static host::FileUtils* Files() { return host::FileUtils::getInstance(); }
  std::string root_, before_;
};

}  // namespace socialtest
