/*
 * Wraps the system calls that tests lean on: temporary folders, shell commands, whole-file reads
 * and writes, forked children and the Android log capture. Most helpers report failure through
 * their return value, while the child runners record it as a failure of the current test.
 * inChildInFolder builds on TempDir, writeFile and inChild, and runContentScript on run and
 * shellQuote. LogCapture works on one capture shared by the process, so the lifetimes of two
 * objects must not overlap.
 */
#include "tests/support/TestSupport.h"

#include <android/log_desktop.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "halvex-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable copy that ends in a zero byte.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

int run(const std::string& command) {
  int status = std::system(command.c_str());
  if (status == -1) return -1;
  // The status is encoded: WEXITSTATUS gets the command's own code out of it. A shell ended by a
  // signal has no exit code and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: it's becomes 'it'\''s'.
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

static std::string envOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? v : fallback;
}

std::string python() { return envOr("HALVEX_PYTHON", HALVEX_PYTHON_DEFAULT); }
std::string sourceDir() { return envOr("HALVEX_SOURCE_DIR", HALVEX_SOURCE_DIR_DEFAULT); }

int runContentScript(const std::string& script, const std::string& out) {
  return run(python() + " " + shellQuote(sourceDir() + "/content/scripts/" + script) + " --out " +
             shellQuote(out));
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  return bool(f);
}

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives an empty string, the same as an empty file; fileExists
  // tells them apart.
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

void inChild(const std::function<void()>& body) {
  // Only failures the body adds count: earlier ones were copied into the child.
  const ::testing::TestResult* result =
      ::testing::UnitTest::GetInstance()->current_test_info()->result();
  const int before = result->total_part_count();
  // Output still buffered here would be copied into the child and printed twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    std::fflush(nullptr);
    bool failed = false;
    for (int i = before; i < result->total_part_count(); ++i)
      failed = failed || result->GetTestPartResult(i).failed();
    // _exit skips the exit handlers and static destructors copied from the parent, and stdio
    // flushing too, hence the flush above. The exit code is all that comes back: the failure texts
    // are only in the child's output.
    _exit(failed ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "child failed (status " << status << ")";
}

void inChildInFolder(const std::map<std::string, std::string>& files,
                     const std::function<void()>& body) {
  TempDir dir;
  for (const auto& [name, text] : files) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
    ASSERT_TRUE(writeFile(dir.file(name), text)) << name;
  }
  // The folder is changed in the child, so the parent's working folder stays as it was. inChild
  // waits for the child, so dir outlives the body.
  inChild([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    body();
  });
}

LogCapture::LogCapture() {
  android_log::setStderr(false);
  // Lines captured earlier are dropped, so contains() sees only what is logged during this
  // object's life.
  android_log::clearCaptured();
  android_log::startCapture();
}

LogCapture::~LogCapture() {
  android_log::stopCapture();
  android_log::clearCaptured();
  android_log::setStderr(true);
}

std::vector<std::string> LogCapture::lines() const { return android_log::capturedTexts(); }

bool LogCapture::contains(const std::string& text) const {
  for (const std::string& l : lines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::clear() { android_log::clearCaptured(); }

std::string bracketList(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return "[" + out + "]";
}

}  // namespace testsupport
