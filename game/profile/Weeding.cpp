// One backend record per installation and per player: when a login or a
// first launch finds several, the best stays and the others are deleted.
// The filters choose the survivor; a record is only deleted when every
// level it holds is in the survivor too, so no filter can throw away
// results the player earned on another install.
#include <algorithm>
#include <set>

#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "game/profile/ProgressMerge.h"
#include "game/profile/backend/DateUtils.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// The level keys a "Progress" member holds, in either form.
std::set<std::string> LevelKeys(const Json::Value& progress) {
  std::set<std::string> keys;
  if (!progress.isObject()) return keys;
  const Json::Value& entries = Member(progress, "p");
  if (progress.isMember("p")) {
    if (entries.isArray())
      for (const Json::Value& e : entries)
        if (e.isArray() && e.size() >= 2 && e[0].isInt() && e[1].isInt()) keys.insert(LevelKey(e[0].asInt()));
    return keys;
  }
  for (const std::string& key : progress.getMemberNames())
    if (progress[key].isArray()) keys.insert(key);
  return keys;
}

// A record's "updatedAt": the text, or the backend's date object.
DateUtils::sDate DateOf(const Json::Value& record) {
  const Json::Value& v = Member(record, "updatedAt");
  return DateUtils::sDate(v.isObject() ? StringOf(Member(v, "iso")) : StringOf(v));
}

struct Weeder {
  Json::Value& records;
  std::vector<Json::ArrayIndex> remaining;
  std::vector<Json::ArrayIndex> dropped;

  // What is not a record at all never survives (and has no id to delete).
  explicit Weeder(Json::Value& r) : records(r) {
    for (Json::ArrayIndex i = 0; i < records.size(); ++i)
      if (records[i].isObject()) remaining.push_back(i);
  }

  const Json::Value& At(Json::ArrayIndex i) const { return records[i]; }

  // Keeps the records the test passes; true when one is left.
  template <class Keep>
  bool Filter(Keep keep) {
    std::vector<Json::ArrayIndex> kept;
    for (Json::ArrayIndex i : remaining) (keep(At(i)) ? kept : dropped).push_back(i);
    remaining.swap(kept);
    return remaining.size() == 1;
  }

  // Of the remaining records the first with the latest "updatedAt".
  Json::ArrayIndex Latest() const {
    Json::ArrayIndex best = remaining.front();
    for (Json::ArrayIndex i : remaining)
      if (DateOf(At(i)) > DateOf(At(best))) best = i;
    return best;
  }

  // Leaves the survivor alone in the array and returns what may go.
  std::vector<std::string> Finish(Json::ArrayIndex survivor) {
    std::vector<Json::ArrayIndex> order;
    for (Json::ArrayIndex i : dropped)
      if (i != survivor) order.push_back(i);
    for (Json::ArrayIndex i : remaining)
      if (i != survivor) order.push_back(i);
    const std::set<std::string> kept = LevelKeys(Member(At(survivor), "Progress"));
    std::vector<std::string> ids;
    for (Json::ArrayIndex i : order) {
      const std::set<std::string> theirs = LevelKeys(Member(At(i), "Progress"));
      if (!std::includes(kept.begin(), kept.end(), theirs.begin(), theirs.end())) continue;
      const std::string id = StringOf(Member(At(i), "objectId"));
      if (!id.empty()) ids.push_back(id);
    }
    Json::Value alone(Json::arrayValue);
    alone.append(records[survivor]);
    records = alone;
    return ids;
  }
};

int LevelCount(const Json::Value& record) {
  const Json::Value& p = Member(record, "Progress");
  return p.isObject() ? static_cast<int>(p.size()) : 0;
}

int StarTotal(const Json::Value& record) {
  const Json::Value& p = Member(record, "Progress");
  int total = 0;
  if (p.isObject())
    for (const Json::Value& e : p) total += IntOf(progressjson::At(e, 1));
  return total;
}

int BuildingCount(const Json::Value& record) {
  const Json::Value& b = Member(record, "Buildings");
  return b.isArray() ? static_cast<int>(b.size()) : 0;
}

}  // namespace

std::vector<std::string> WeedDeviceRecords(Json::Value& records) {
  if (!records.isArray() || records.empty()) return {};
  Weeder w(records);
  if (w.remaining.empty()) return w.Finish(0);
  int highest = 0;
  for (const Json::Value& r : records) highest = std::max(highest, IntOf(Member(r, "Coins")));
  if (w.Filter([&](const Json::Value& r) { return IntOf(Member(r, "Coins")) >= highest; }))
    return w.Finish(w.remaining.front());
  if (w.remaining.empty()) return w.Finish(0);
  return w.Finish(w.Latest());
}

std::vector<std::string> WeedProgressRecords(Json::Value& records) {
  if (!records.isArray() || records.empty()) return {};
  int highest = 0;
  bool anyProgress = false;
  for (Json::Value& r : records) {
    if (!r.isObject() || !r.isMember("Progress")) continue;
    anyProgress = true;
    r["Progress"] = ProfileProgress::ConvertProgressFromServer(r["Progress"]);
    highest = std::max(highest, LevelCount(r));
  }
  Weeder w(records);
  if (w.remaining.empty()) return w.Finish(0);
  if (!anyProgress) {
    const Json::ArrayIndex first = w.remaining.front();
    w.dropped = w.remaining;
    w.remaining = {first};
    return w.Finish(first);
  }
  // Records of no other form must not all go: then the first with the
  // most levels stays.
  std::vector<Json::ArrayIndex> all = w.remaining;
  const bool one = w.Filter([&](const Json::Value& r) {
    return Member(r, "Progress").isObject() && LevelCount(r) >= highest && !Member(r, "MaxHearts").isNull();
  });
  if (one) return w.Finish(w.remaining.front());
  if (w.remaining.empty()) {
    for (Json::ArrayIndex i : all)
      if (Member(At(records, i), "Progress").isObject() && LevelCount(records[i]) >= highest) return w.Finish(i);
    return w.Finish(0);
  }
  int buildings = 0;
  for (Json::ArrayIndex i : w.remaining) buildings = std::max(buildings, BuildingCount(records[i]));
  if (w.Filter([&](const Json::Value& r) { return BuildingCount(r) >= buildings; }))
    return w.Finish(w.remaining.front());
  int stars = 0;
  for (Json::ArrayIndex i : w.remaining) stars = std::max(stars, StarTotal(records[i]));
  if (w.Filter([&](const Json::Value& r) { return StarTotal(r) >= stars; })) return w.Finish(w.remaining.front());
  return w.Finish(w.Latest());
}

Json::Value DeleteRecordsQuery(const std::string& className, const std::vector<std::string>& ids) {
  if (ids.empty()) return Json::Value();
  Json::Value query(Json::objectValue);
  query["Method"] = "deleteObjects2";
  query["settings"]["ClassName"] = className;
  Json::Value& data = query["data"];
  data = Json::Value(Json::arrayValue);
  for (const std::string& id : ids) {
    Json::Value one(Json::objectValue);
    one["objectId"] = id;
    data.append(one);
  }
  return query;
}

}  // namespace GamePlay
