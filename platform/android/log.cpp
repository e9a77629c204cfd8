/*
 * Provides the Android log calls on a desktop, sending entries to standard error, a file and an
 * in-memory list, as switched on. The print form formats through the vprint form, which ends in
 * the write form, so all output passes one place. The controls and the writer share one state,
 * guarded by its mutex.
 */
#include <android/log.h>
#include <android/log_desktop.h>

#include <cstdio>
#include <mutex>

namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  bool capturing = false;
  std::vector<android_log::Entry> entries;
  android_log::Watcher watcher = nullptr;
};

LogState& state() {
  // Built on first use, so static objects in other files can log before main() starts.
  static LogState s;
  return s;
}

const char* priorityLetter(int prio) {
  switch (prio) {
    case ANDROID_LOG_VERBOSE: return "V";
    case ANDROID_LOG_DEBUG: return "D";
    case ANDROID_LOG_INFO: return "I";
    case ANDROID_LOG_WARN: return "W";
    case ANDROID_LOG_ERROR: return "E";
    case ANDROID_LOG_FATAL: return "F";
    default: return "?";
  }
}

}  // namespace

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
  if (!tag) tag = "";
  if (!text) text = "";
  LogState& s = state();
  // Copied under the lock but called after it: the mutex is not recursive, so a watcher that logs
  // or changes a setting would otherwise deadlock.
  android_log::Watcher watcher = nullptr;
  {
    // One lock per entry: lines written at once from two threads never mix.
    std::lock_guard<std::mutex> lock(s.mutex);
    watcher = s.watcher;
    if (s.toStderr) {
      std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(prio), tag, text);
      std::fflush(stderr);
    }
    if (s.file) {
      std::fprintf(s.file, "%s/%s: %s\n", priorityLetter(prio), tag, text);
      // Flushed for each entry, so a process that ends abruptly in the watcher has already handed
      // over its last line.
      std::fflush(s.file);
    }
    if (s.capturing) s.entries.push_back({prio, tag, text});
  }
  if (watcher) watcher(text);
  return 1;
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
  // Longer text is cut to 4095 characters and the terminator; a null format logs an empty text.
  char buf[4096];
  buf[0] = '\0';
  if (fmt) std::vsnprintf(buf, sizeof buf, fmt, ap);
  return __android_log_write(prio, tag, buf);
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = __android_log_vprint(prio, tag, fmt, ap);
  va_end(ap);
  return r;
}

namespace android_log {

bool setFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file is closed first, so a failed open leaves file output off.
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void setStderr(bool on) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = on;
}

void startCapture() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Entries of an earlier capture stay in the list until clearCaptured() is called.
  s.capturing = true;
}

void stopCapture() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capturing = false;
}

std::vector<Entry> captured() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.entries;
}

std::vector<std::string> capturedTexts() {
  std::vector<std::string> out;
  for (const Entry& e : captured()) out.push_back(e.text);
  return out;
}

void setWatcher(Watcher watcher) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.watcher = watcher;
}

void clearCaptured() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.entries.clear();
}

}  // namespace android_log
