// Small helpers shared by the test suites.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Runs a shell command; returns its exit status (-1 when it could not run).
int run(const std::string& command);
// Runs a shell command and returns what it printed on standard output.
std::string output(const std::string& command);
std::string shellQuote(const std::string& s);

// Debian's python3 (with Pillow), as the build found it.
std::string python();
std::string sourceDir();
// Runs content/scripts/<script> with Debian's python, writing under out
// (the script's --out); returns its exit status.
int runContentScript(const std::string& script, const std::string& out);

bool writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// "[a,b,c]": a list of recorded values in one text.
std::string bracketList(const std::vector<std::string>& items);

// Runs the body in a fresh child process, for code that keeps what it works
// out for the life of the process; the body's failures fail the test.
void inChild(const std::function<void()>& body);
// The same in a fresh folder holding the files (name relative to it, text),
// made the child's working folder: for the tables the game reads from there.
void inChildInFolder(const std::map<std::string, std::string>& files,
                     const std::function<void()>& body);

// Captures the Android log for the fixture's lifetime and keeps standard
// error quiet.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> lines() const;
  // True when some captured line contains the text.
  bool contains(const std::string& text) const;
  void clear();
};

}  // namespace testsupport
