/*
 * Cuts a fixed-width date text into seven numbers and compares dates by those numbers alone. The
 * text and its JSON object are kept even when parsing fails, so two dates with different
 * unreadable texts can still compare equal.
 */
#include "game/profile/backend/DateUtils.h"

#include <tuple>

#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"

namespace DateUtils {

namespace {
// Ten characters of date, "T", twelve of time with milliseconds, and "Z".
constexpr size_t kLength = 24;

// The tuple holds references, so it must not outlive the date. Its order, largest unit first, is
// what makes the comparison chronological.
auto parts(const sDate& d) {
  return std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond);
}
}  // namespace

void sDate::init(std::string date) {
  text = std::move(date);
  json = Json::Value(Json::objectValue);
  json["__type"] = "Date";
  json["iso"] = text;
  MPTK::logMessage("Server date is: %s", text.c_str());
  year = month = day = hour = minute = second = millisecond = 0;
  if (text.empty()) return;
  if (text.size() != kLength || text[10] != 'T' || text[23] != 'Z') {
    MPTK::logMessage("error incorrect date format");
    return;
  }
  struct Part {
    int* value;
    size_t at, length;
  } const fields[] = {{&year, 0, 4},   {&month, 5, 2},  {&day, 8, 2},         {&hour, 11, 2},
                      {&minute, 14, 2}, {&second, 17, 2}, {&millisecond, 20, 3}};
  // The parts are filled from the year down, and the first unreadable one ends the loop with the
  // later ones still 0.
  for (const Part& f : fields) {
    int value = 0;
    if (!Kivo::StringToInt(text.substr(f.at, f.length), &value)) {
      MPTK::logMessage("error incorrect date format");
      return;
    }
    *f.value = value;
  }
  MPTK::logMessage("Result of parsing date: %d/%d/%d %d:%d:%d.%d", year, month, day, hour, minute,
                   second, millisecond);
}

bool operator==(const sDate& a, const sDate& b) { return parts(a) == parts(b); }
bool operator>(const sDate& a, const sDate& b) { return parts(a) > parts(b); }

}  // namespace DateUtils
