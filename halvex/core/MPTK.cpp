#include "halvex/core/MPTK.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "halvex/display/MDisplay.h"
#include "halvex/render/MBatch.h"
#include "halvex/render/MRender.h"
#include "host/Clock.h"

MDisplay* MPTK::display = nullptr;
bool MPTK::g_bLogToConsole = false;
char MPTK::_szFileNameBuf[2048];

MDisplay* MPTK::createMDisplay(bool flag) {
  display = new MDisplay(flag);
  return display;
}

MRender* MPTK::createKGraphic() { return new MRender(); }

MBatch* MPTK::createKBatch() { return new MBatch(); }

int MPTK::checkGameInstance(const char*) { return 0; }

time_t MPTK::unixTime() { return host::Clock::wallTime(); }

void MPTK::logMessage(const char* format, ...) {
  // Per-call buffers: lines logged at once from several threads never share
  // storage, and the log call writes each entry whole.
  char message[kMessageLimit + 1];
  message[0] = '\0';
  if (format) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(message, sizeof message, format, ap);
    va_end(ap);
  }
  message[kMessageLimit] = '\0';

  time_t now = unixTime();
  struct tm local {};
  localtime_r(&now, &local);

  char line[kLineLimit + 1];
  std::snprintf(line, sizeof line, "%02d:%02d:%02d: %s", local.tm_hour, local.tm_min, local.tm_sec,
                message);
  line[kLineLimit] = '\0';

  __android_log_print(ANDROID_LOG_DEBUG, "debug info", "%s", line);
  if (g_bLogToConsole) {
    std::fprintf(stderr, "%s", line);
    std::fflush(stderr);
  }
}

void MPTK::enableLog(const char*, const char* a, const char* b, bool) {
  // The host logger keeps no file on this platform; only the banner is written.
  __android_log_print(ANDROID_LOG_DEBUG, "debug info", "Start log: %s %s", a ? a : "", b ? b : "");
}

void MPTK::disableLog() {}
