// The progress merge and the weeding over arbitrary backend answers: a
// JSON array [server record, local record, ...]. The merge must never throw
// or drop a level the local record held (nor lower its score or stars),
// and weeding must leave exactly one record of a non-empty list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <json/json.h>

#include "game/profile/ProgressMerge.h"
#include "game/profile/ProgressJson.h"

namespace {

using namespace GamePlay::progressjson;

void CheckKept(const Json::Value& local, const Json::Value& merged) {
  if (merged.isNull()) return;
  const Json::Value& before = Member(local, "Progress");
  if (!before.isObject() || before.isMember("p")) return;
  const Json::Value& after = Member(merged, "Progress");
  for (const std::string& key : before.getMemberNames()) {
    const Json::Value& l = before[key];
    if (!l.isArray() || !At(l, 0).isInt()) continue;
    const Json::Value& m = Member(after, key);
    if (!m.isArray()) std::abort();
    if (IntOf(At(m, 1)) < IntOf(At(l, 1)) || IntOf(At(m, 2)) < IntOf(At(l, 2))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Json::Value input;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const char* text = reinterpret_cast<const char*>(data);
  if (!reader->parse(text, text + size, &input, &errors) || !input.isArray()) return 0;
  const Json::Value server = At(input, 0), local = At(input, 1);
  for (bool flag : {true, false}) CheckKept(local, GamePlay::CheckChangesInProfileData(server, local, flag));
  for (auto weed : {GamePlay::WeedDeviceRecords, GamePlay::WeedProgressRecords}) {
    Json::Value records = input;
    weed(records);
    if (!input.empty() && records.size() != 1) std::abort();
  }
  return 0;
}
