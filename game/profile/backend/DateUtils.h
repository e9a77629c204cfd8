// The backend's record dates ("updatedAt", "createdAt"): 24-character ISO
// 8601 texts in UTC with milliseconds, "YYYY-MM-DDTHH:MM:SS.mmmZ", read into
// numbers so the newest of several records can be found.
#pragma once

#include <json/json.h>

#include <string>

namespace DateUtils {

struct sDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  // The text as given, and the backend's date object for it.
  std::string text;
  Json::Value json;

  sDate() = default;
  explicit sDate(std::string date) { init(std::move(date)); }
  // A text that is not a backend date leaves the parts read so far (a wrong
  // length or marker leaves all zeros), which sorts before any real date.
  void init(std::string date);
};

bool operator==(const sDate& a, const sDate& b);
// Year first, down to the millisecond: the first part that differs decides.
bool operator>(const sDate& a, const sDate& b);

}  // namespace DateUtils
