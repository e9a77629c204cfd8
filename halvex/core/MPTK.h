// The engine layer's static front door: the factory, the single-instance
// check and the log.
#pragma once

#include <ctime>

class MDisplay;
class MRender;
class MBatch;

class MPTK {
 public:
  // The display made by createMDisplay; natives and the input delegate send
  // their events to its callback.
  static MDisplay* display;

  // The caller owns what these return.
  static MDisplay* createMDisplay(bool flag);
  static MRender* createKGraphic();
  static MBatch* createKBatch();

  static int checkGameInstance(const char* name);

  // The game's one Unix-seconds clock (the host's wall clock): tests pin it,
  // and a seeded headless run steps it with its frames from a fixed epoch.
  static time_t unixTime();

  // printf-style; the message is cut at 2047 characters and written as one
  // line "hh:mm:ss: message" to the Android log (debug, "debug info").
  static void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void enableLog(const char* path, const char* a, const char* b, bool flag);
  static void disableLog();

  // When set, each line is also written to standard error. Nothing sets it
  // on this platform.
  static bool g_bLogToConsole;
  // Scratch for narrow file names, shared by the archive readers.
  static char _szFileNameBuf[2048];

  static constexpr int kMessageLimit = 2047;
  static constexpr int kLineLimit = 2059;
};
