// Archives made by the standard tools for the resource tests: GNU tar and
// Python's zipfile over files staged in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "halvex/resource/MResource.h"
#include "halvex/util/MUtf8.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace restest {

using Files = std::vector<std::pair<std::string, std::string>>;

inline std::wstring W(const std::string& s) { return MUtf8::toWide(s); }

// Bytes that are not text: every byte value, in a seeded order.
inline std::string binary(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(gen() & 0xFF);
  return s;
}

// Writes the files under a fresh staging folder and answers its path.
inline std::string stage(const testsupport::TempDir& dir, const std::string& tag,
                         const Files& files) {
  std::string root = dir.file("stage-" + tag);
  std::filesystem::create_directories(root);
  for (const auto& f : files) {
    std::filesystem::path p = std::filesystem::path(root) / f.first;
    if (f.first.back() == '/') {
      std::filesystem::create_directories(p);
      continue;
    }
    std::filesystem::create_directories(p.parent_path());
    testsupport::writeFile(p.string(), f.second);
  }
  return root;
}

// A GNU tar of the files, in the given order (a name ending in "/" is a
// folder). Answers the archive's path.
inline std::string makeTar(const testsupport::TempDir& dir, const std::string& name,
                           const Files& files, const std::string& options = "--format=gnu") {
  std::string root = stage(dir, name, files);
  std::string out = dir.file(name);
  std::string cmd = "tar " + options + " --no-recursion -cf " + testsupport::shellQuote(out) +
                    " -C " + testsupport::shellQuote(root);
  for (const auto& f : files) cmd += " " + testsupport::shellQuote(f.first);
  EXPECT_EQ(testsupport::run(cmd), 0) << cmd;
  return out;
}

// A zip of the files (deflated) made by Python's zipfile.
inline std::string makeZip(const testsupport::TempDir& dir, const std::string& name,
                           const Files& files) {
  std::string root = stage(dir, name, files);
  std::string out = dir.file(name);
  std::string script =
      "import sys, zipfile\n"
      "root, out = sys.argv[1], sys.argv[2]\n"
      "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    for n in sys.argv[3:]:\n"
      "        z.write(root + '/' + n, n)\n";
  std::string scriptPath = dir.file("mkzip.py");
  testsupport::writeFile(scriptPath, script);
  std::string cmd = testsupport::python() + " " + testsupport::shellQuote(scriptPath) + " " +
                    testsupport::shellQuote(root) + " " + testsupport::shellQuote(out);
  for (const auto& f : files) cmd += " " + testsupport::shellQuote(f.first);
  EXPECT_EQ(testsupport::run(cmd), 0) << cmd;
  return out;
}

// Rewrites the checksum of the tar header at `at` after an edit: the sum of
// its bytes with the field as blanks, unsigned (as GNU tar sums) or signed (as
// some old writers did), written as six octal digits, a zero and a blank;
// `offBy` spoils it on purpose.
inline void sealHeader(std::string& tar, size_t at, bool signedSum = false, int offBy = 0) {
  tar.replace(at + 148, 8, 8, ' ');
  long sum = 0;
  for (size_t i = at; i < at + 512; ++i)
    sum += signedSum ? static_cast<signed char>(tar[i]) : static_cast<unsigned char>(tar[i]);
  char field[32];
  std::snprintf(field, sizeof field, "%06lo", static_cast<unsigned long>(sum + offBy));
  tar.replace(at + 148, 8, std::string(field, 6) + std::string("\0 ", 2));
}

// (name, data offset, size) of each member, as Python's tarfile sees them.
struct Member {
  std::string name;
  int64_t offset;
  int64_t size;
};
inline std::vector<Member> tarMembers(const testsupport::TempDir& dir, const std::string& tar) {
  std::string script =
      "import sys, tarfile\n"
      "with tarfile.open(sys.argv[1]) as t:\n"
      "    for m in t.getmembers():\n"
      "        if m.isfile(): print('%d %d %s' % (m.offset_data, m.size, m.name))\n";
  std::string scriptPath = dir.file("members.py");
  testsupport::writeFile(scriptPath, script);
  std::string text =
      testsupport::output(testsupport::python() + " " + testsupport::shellQuote(scriptPath) + " " +
                          testsupport::shellQuote(tar));
  std::vector<Member> members;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    std::string line = text.substr(pos, eol - pos);
    pos = eol + 1;
    size_t a = line.find(' '), b = line.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    members.push_back({line.substr(b + 1), std::stoll(line.substr(0, a)),
                       std::stoll(line.substr(a + 1, b - a - 1))});
  }
  return members;
}

// The whole file through the resource layer; `found` says whether it was.
inline std::string load(const std::string& path, bool* found = nullptr) {
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  bool ok = MResource::loadResource(W(path).c_str(), bytes, size);
  if (found) *found = ok;
  std::string out;
  if (ok) out.assign(reinterpret_cast<const char*>(bytes), size);
  delete[] bytes;
  return out;
}

// The whole file through an open MResource: seek to the end, tell, read.
inline std::string readOpened(MResource& r) {
  if (r.seek(MRESOURCE_SEEK_END, 0) != MRESOURCE_OK) return "<no file>";
  int size = -1;
  r.tell(size);
  r.seek(MRESOURCE_SEEK_SET, 0);
  std::string out(static_cast<size_t>(size), '\0');
  if (size > 0 && r.read(&out[0], size) != MRESOURCE_OK) return "<short read>";
  return out;
}

// Each test starts with no archive and the temporary folder as the assets.
class ResourceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MResource::cleanup();
    host::FileUtils::getInstance()->setAssetRoot(dir.path());
  }
  void TearDown() override {
    MResource::cleanup();
    host::FileUtils::getInstance()->setAssetRoot("");
  }
  testsupport::TempDir dir;
  testsupport::LogCapture log;
};

}  // namespace restest
