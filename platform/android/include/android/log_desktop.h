// Desktop-only controls of the Android log stand-in.
#pragma once

#include <string>
#include <vector>

namespace android_log {

struct Entry {
  int priority;
  std::string tag;
  std::string text;
};

// Each entry also goes to this file (appended) when set; empty path stops it.
bool setFile(const std::string& path);
// Standard error output is on unless turned off (tests keep their output quiet).
void setStderr(bool on);

// While capturing, every entry is also kept in memory so tests can read what
// was logged.
void startCapture();
void stopCapture();
std::vector<Entry> captured();
// The texts of the captured entries, in order.
std::vector<std::string> capturedTexts();
void clearCaptured();

// Called with each entry's text once it is written (tests stop a process at
// a given line); null stops it.
using Watcher = void (*)(const char* text);
void setWatcher(Watcher watcher);

}  // namespace android_log
