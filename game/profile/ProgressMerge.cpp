// The section-by-section merge of a backend progress record into the local
// one. "take" copies a server value into the result (changed), "ahead"
// notes that the local record has something the server should get. Both
// records may be damaged or of another version: every member is read
// without trusting its type, and a member written into is made an object
// first.
#include "game/profile/ProgressMerge.h"

#include <algorithm>
#include <set>

#include "game/foundation/data/DataManager.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"
#include "halvex/core/MPTK.h"

namespace GamePlay {

using namespace progressjson;

namespace {

// A stored null counts as absent, and so does any member of a non-object. The steps below rely on
// this to treat a nulled section as missing.
bool Has(const Json::Value& v, const char* key) { return !Member(v, key).isNull(); }

// Reads a number for comparison. An unsigned value too large for a signed one loses its top bit,
// so 2^63 + 5 reads as 5 instead of turning negative. Fractions and other types go through IntOf,
// which gives 0 for what it cannot hold.
long long SignedOf(const Json::Value& v) {
  if (v.isInt64()) return v.asInt64();
  if (v.isUInt64()) return static_cast<long long>(v.asUInt64() & 0x7FFFFFFFFFFFFFFFull);
  return IntOf(v);
}

// The member as an object the merge can write into.
Json::Value& Obj(Json::Value& parent, const char* key) {
  // Indexing creates a missing member as null, which the next line turns into an object. Whatever
  // else stood there is dropped. The parent must already be an object.
  Json::Value& v = parent[key];
  if (!v.isObject()) v = Json::Value(Json::objectValue);
  return v;
}

// Keeps order and duplicates and skips entries that are not strings; anything but an array gives
// an empty list.
std::vector<std::string> Names(const Json::Value& list) {
  std::vector<std::string> names;
  if (!list.isArray()) return names;
  for (const Json::Value& v : list)
    if (v.isString()) names.push_back(v.asString());
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Json::Value ToArray(const std::vector<std::string>& names) {
  // Starting from an array value stores an empty list as [] and not as null.
  Json::Value out(Json::arrayValue);
  for (const std::string& n : names) out.append(n);
  return out;
}

// The state shared by the merge steps. The result begins as a copy of the local record and is
// edited in place, while local stays untouched as the side to compare with. The two flags are only
// ever raised, and both can be up after one merge.
struct Merge {
  Json::Value& server;
  const Json::Value& local;
  Json::Value& result;
  bool changed = false;
  bool ahead = false;

  void Take(Json::Value& into, const Json::Value& value) {
    into = value;
    changed = true;
  }

  // The larger of two numbers wins: the server's is taken, the local one
  // is ahead.
  template <class Read>
  void Larger(Json::Value& into, const char* key, const Json::Value& serverValue, const Json::Value& localValue,
              Read read) {
    const auto s = read(serverValue);
    const auto l = read(localValue);
    // What is stored is the server's JSON value as it came, not the number read from it. With 7 on
    // the server and 5 here the 7 is taken; equal numbers change nothing and raise no flag.
    if (s > l) Take(into[key], serverValue);
    if (l > s) ahead = true;
  }

  // A number kept at the top of the record.
  template <class Read>
  void TopNumber(const char* key, Read read) {
    if (!Has(server, key)) {
      if (Has(local, key)) ahead = true;
      return;
    }
    // A number missing here reads as 0, so the server's is taken if it is above 0.
    Larger(result, key, server[key], Member(local, key), read);
  }

  // Level results: the union of both maps, each level at its best score
  // and never with fewer stars than either side earned.
  void Levels() {
    if (!Has(server, "Progress")) {
      if (Has(local, "Progress")) ahead = true;
      return;
    }
    // Brings the server's map to the local form, keyed by level, so that both sides can be
    // compared key by key.
    Json::Value theirs = ProfileProgress::ConvertProgressFromServer(server["Progress"]);
    if (!theirs.isObject()) theirs = Json::Value(Json::objectValue);
    Json::Value& mine = result["Progress"];
    // The local record may hold the server form too, recognised by its "p" member, and is
    // converted before anything is merged into it.
    if (mine.isObject() && mine.isMember("p")) mine = ProfileProgress::ConvertProgressFromServer(mine);
    if (!mine.isObject()) mine = Json::Value(Json::objectValue);
    for (const std::string& key : theirs.getMemberNames()) {
      const Json::Value& s = theirs[key];
      // An entry without a whole number in its first place is damaged and is passed over.
      if (!s.isArray() || !At(s, 0).isInt()) continue;
      // A level that is missing or damaged here takes the server's entry whole.
      if (!mine.isMember(key) || !mine[key].isArray() || !At(mine[key], 0).isInt()) {
        Take(mine[key], s);
        continue;
      }
      Json::Value& l = mine[key];
      // Entries are [level, stars, score]: the second place holds the stars and the third the
      // score. Missing places read as 0.
      const int ls = IntOf(At(l, 1)), lc = IntOf(At(l, 2));
      const int ss = IntOf(At(s, 1)), sc = IntOf(At(s, 2));
      // Tested apart from the taking below, since each side can be better in one value. Local [5,
      // 3, 1000] against server [5, 2, 1500] raises ahead and also becomes [5, 3, 1500, true].
      if (lc > sc || ls > ss) ahead = true;
      if (sc > lc) {
        Json::Value best = s;
        // More stars kept from this side must travel with the score.
        if (ls > ss) MarkMerging(best, ls);
        Take(l, best);
      } else if (ss > ls) {
        // The local score is at least as high but the server has more stars: local [5, 1, 2000]
        // against server [5, 2, 1500] becomes [5, 2, 2000, true].
        Json::Value best = l;
        MarkMerging(best, ss);
        Take(l, best);
      }
    }
    // By now the local map also holds the levels taken above, so a key the server lacks can only
    // be a local one.
    for (const std::string& key : mine.getMemberNames())
      if (!theirs.isMember(key)) ahead = true;
  }

  // An entry whose stars no longer follow from its score: its flag makes
  // the server form carry them.
  static void MarkMerging(Json::Value& entry, int stars) {
    entry[1] = stars;
    while (entry.size() < 4) entry.append(Json::Value());
    // The loop above pads a short entry with nulls, so the flag lands in the fourth place.
    entry[3] = true;
  }

  void Buildings() {
    if (!Has(server, "Buildings")) {
      if (Has(local, "Buildings")) ahead = true;
      return;
    }
    const std::vector<std::string> theirs = Names(server["Buildings"]);
    // Local names keep their order and the server's new ones follow, which also sets the numbering
    // if Chronology has to rebuild its map.
    std::vector<std::string> mine = Names(Member(local, "Buildings"));
    for (const std::string& name : mine)
      if (!Contains(theirs, name)) ahead = true;
    for (const std::string& name : theirs)
      if (!Contains(mine, name)) {
        mine.push_back(name);
        changed = true;
      }
    // Only buildings of the game's table, each once. Without a table (the
    // game data not loaded) nothing is dropped.
    const std::vector<std::string> table = Kivo::DataManager::getInstance()->GetBuildingsNames();
    std::vector<std::string> kept;
    for (const std::string& name : mine)
      if ((table.empty() || Contains(table, name)) && !Contains(kept, name)) kept.push_back(name);
    // Written back even when no flag was raised. Chronology reads this list from the result, so
    // this step must run before it.
    result["Buildings"] = ToArray(kept);
  }

  // The later CT decides, not the higher level: server level 4 with CT 200 replaces local level 9
  // with CT 100. On equal times the local pair stays. Level and time are taken together, since a
  // level with the other side's time would win or lose later merges wrongly.
  void Carriage() {
    if (!Has(local, "CarriageLevel")) {
      if (Has(server, "CarriageLevel")) {
        Take(result["CarriageLevel"], server["CarriageLevel"]);
        // Null when the server has no CT, which later reads as time 0.
        result["CT"] = Member(server, "CT");
      }
      return;
    }
    if (!Has(server, "CarriageLevel")) {
      ahead = true;
      return;
    }
    const unsigned long s = UnsignedOf(Member(server, "CT"));
    const unsigned long l = UnsignedOf(Member(local, "CT"));
    if (l > s) ahead = true;
    if (s > l) {
      Take(result["CarriageLevel"], server["CarriageLevel"]);
      result["CT"] = server["CT"];
    }
  }

  void Tutorial() {
    if (!Has(server, "Tutorial")) {
      if (Has(local, "Tutorial")) ahead = true;
      return;
    }
    const Json::Value& theirs = server["Tutorial"];
    const Json::Value& ours = Member(local, "Tutorial");
    Json::Value& into = Obj(result, "Tutorial");
    Larger(into, "step", Member(theirs, "step"), Member(ours, "step"), IntOf);
    // A null in the server's list asks for a push, because Names drops it from the merged list and
    // the server still holds it.
    const Json::Value& serverEvents = Member(theirs, "events");
    if (serverEvents.isArray())
      for (const Json::Value& e : serverEvents)
        if (e.isNull()) ahead = true;
    const std::vector<std::string> theirNames = Names(serverEvents);
    std::vector<std::string> names = Names(Member(ours, "events"));
    for (const std::string& name : names)
      if (!Contains(theirNames, name)) ahead = true;
    for (const std::string& name : theirNames)
      if (!Contains(names, name)) {
        names.push_back(name);
        changed = true;
      }
    // Without this test an empty list would be created when the local record has none and the
    // server names no events.
    if (Has(ours, "events") || !theirNames.empty()) into["events"] = ToArray(names);
  }

  void DailyReward() {
    if (!Has(server, "DailyReward")) return;
    const long long s = SignedOf(Member(server["DailyReward"], "lastrun"));
    const long long l = SignedOf(Member(Member(local, "DailyReward"), "lastrun"));
    // The section with the later lastrun is taken whole; its members are not merged one by one.
    if (s > l) Take(result["DailyReward"], server["DailyReward"]);
    if (l > s) ahead = true;
  }

  // The flag means "still to come": the local false is further along.
  void FirstLaunchMatch3() {
    if (!Has(server, "FirstLaunchMatch3")) {
      if (Has(local, "FirstLaunchMatch3")) ahead = true;
      return;
    }
    const bool s = BoolOf(server["FirstLaunchMatch3"]);
    const bool l = BoolOf(Member(local, "FirstLaunchMatch3"));
    // A flag missing here reads as false. Only a server false against a local true changes the
    // result.
    if (s && !l) ahead = true;
    if (!s && l) Take(result["FirstLaunchMatch3"], false);
  }

  void Wheel() {
    if (!Has(server, "WheelOfFortune")) {
      if (Has(local, "WheelOfFortune")) ahead = true;
      return;
    }
    const Json::Value& theirs = server["WheelOfFortune"];
    const Json::Value& ours = Member(local, "WheelOfFortune");
    Json::Value& into = Obj(result, "WheelOfFortune");
    for (const char* key : {"SBR", "SFR"}) Larger(into, key, Member(theirs, key), Member(ours, key), SignedOf);
    const Json::Value& theirId = Member(theirs, "ID");
    const Json::Value& ourId = Member(ours, "ID");
    // The server's ID is taken only when there is none here. Otherwise the local one stays, and a
    // difference in either of its first two elements asks for a push.
    if (ourId.isNull()) {
      if (!theirId.isNull()) Take(into["ID"], theirId);
    } else if (SignedOf(At(ourId, 0)) != SignedOf(At(theirId, 0)) ||
               SignedOf(At(ourId, 1)) != SignedOf(At(theirId, 1))) {
      ahead = true;
    }
  }

  void Awards() {
    if (!Has(server, "Awards")) {
      if (Has(local, "Awards")) ahead = true;
      return;
    }
    const Json::Value& theirs = server["Awards"];
    const Json::Value& ours = Member(local, "Awards");
    Json::Value& into = Obj(result, "Awards");
    const Json::Value& serverLevels = Member(theirs, "Levels");
    if (serverLevels.isObject()) {
      Json::Value& levels = Obj(into, "Levels");
      for (const std::string& key : serverLevels.getMemberNames()) {
        const Json::Value& s = serverLevels[key];
        const Json::Value& l = Member(Member(ours, "Levels"), key);
        // Award entries are [number, flag]. The larger number wins, and on equal numbers a set
        // flag beats an unset one: server [3, true] replaces local [3, false], but local [4,
        // false] stays ahead of server [3, true].
        const int sn = IntOf(At(s, 0)), ln = IntOf(At(l, 0));
        const bool sf = BoolOf(At(s, 1)), lf = BoolOf(At(l, 1));
        if (l.isNull() || ln < sn) {
          Take(levels[key], s);
        } else if (ln > sn) {
          ahead = true;
        } else if (sf && !lf) {
          Take(levels[key], s);
        } else if (!sf && lf) {
          ahead = true;
        }
      }
    }
    const Json::Value& serverMissions = Member(theirs, "Missions");
    const Json::Value& ourMissions = Member(ours, "Missions");
    if (serverMissions.isObject() && !ourMissions.isNull()) {
      Json::Value& missions = Obj(into, "Missions");
      // Decides how a mission unknown here is treated. If the local map has other missions, the
      // server's value is copied even when it is 0; if the map is empty or damaged, it is compared
      // with 0 and only a positive one is taken.
      const bool empty = !ourMissions.isObject() || ourMissions.empty();
      for (const std::string& name : serverMissions.getMemberNames()) {
        const Json::Value& l = Member(ourMissions, name);
        if (!empty && l.isNull()) {
          Take(missions[name], serverMissions[name]);
          continue;
        }
        Larger(missions, name.c_str(), serverMissions[name], l, IntOf);
      }
    }
  }

  void Triggers() {
    if (!Has(server, "TriggerData")) {
      if (Has(local, "TriggerData")) ahead = true;
      return;
    }
    const Json::Value& theirs = server["TriggerData"];
    if (!theirs.isObject()) return;
    const Json::Value& ours = Member(local, "TriggerData");
    Json::Value& into = Obj(result, "TriggerData");
    for (const std::string& name : theirs.getMemberNames()) {
      const Json::Value& l = Member(ours, name);
      const unsigned long s = UnsignedOf(Member(theirs[name], "lastUpdate"));
      const unsigned long lu = UnsignedOf(Member(l, "lastUpdate"));
      // The record with the later lastUpdate replaces the other whole. One missing here is taken
      // even if its time is 0, which the comparison alone would not do.
      if (l.isNull() || lu < s) Take(into[name], theirs[name]);
      else if (lu > s) ahead = true;
    }
  }

  void Chronology() {
    const Json::Value& serverMap = Member(Member(server, "Chronology"), "OpenBuild");
    if (serverMap.isNull()) return;
    // The names as merged by Buildings, not the local ones: both maps are checked against the list
    // the result will hold.
    const std::vector<std::string> names = Names(Member(result, "Buildings"));
    const Json::Value& localChronology = Member(local, "Chronology");
    // Tests for the key itself, so a stored null counts as present here, unlike with Has.
    const bool localAbsent = !localChronology.isObject() || !localChronology.isMember("OpenBuild");
    Json::Value& into = Obj(result, "Chronology");
    // With no buildings there is nothing to order, so the map is stored as null and a push is
    // asked for. The result counts as changed only if the local record had the member.
    if (names.empty()) {
      if (!localAbsent) changed = true;
      into["OpenBuild"] = Json::Value();
      ahead = true;
      return;
    }
    const Json::Value& localMap = Member(localChronology, "OpenBuild");
    const bool serverValid = ProfileProgress::CheckChronology(serverMap, names);
    const bool localValid = !localAbsent && ProfileProgress::CheckChronology(localMap, names);
    if (serverValid && !localValid) {
      into["OpenBuild"] = serverMap;
    } else if (serverValid) {
      const std::vector<std::string> sk = serverMap.getMemberNames(), lk = localMap.getMemberNames();
      if (sk.size() != lk.size()) {
        MPTK::logMessage("CheckChangesInProfileData: impossible");
        Take(into["OpenBuild"], serverMap);
      } else {
        // Both name lists come sorted as text ("10" before "2"), so equal positions are compared.
        // The values decide, not the keys, and the first difference takes the server's whole map.
        for (size_t i = 0; i < sk.size(); ++i)
          if (serverMap[sk[i]] != localMap[lk[i]]) {
            Take(into["OpenBuild"], serverMap);
            break;
          }
      }
    } else if (localValid) {
      ahead = true;
    } else {
      // Neither map fits the buildings, so a new one numbers them from 0 in list order: names a, b
      // give {"0": a, "1": b}.
      Json::Value rebuilt(Json::objectValue);
      for (size_t i = 0; i < names.size(); ++i) rebuilt[std::to_string(i)] = names[i];
      Take(into["OpenBuild"], rebuilt);
    }
  }

  // Sales are the device's own: a difference only asks for a push.
  void Action() {
    if (!Has(local, "Action")) return;
    if (!Has(server, "Action")) {
      ahead = true;
      return;
    }
    const Json::Value& s = server["Action"];
    const Json::Value& l = local["Action"];
    struct Field {
      const char* key;
      JsonValueType kind;
    };
    // Each field is named with the type it is compared as, so the same value stored in another
    // numeric form does not count as a difference.
    const Field top[] = {{"active", JsonValueBool},     {"endTime", JsonValueUInt},
                         {"finishLevel", JsonValueInt}, {"firstLaunch", JsonValueBool},
                         {"last", JsonValueString},     {"purchased", JsonValueBool},
                         {"type", JsonValueString}};
    const auto differs = [&](const Json::Value& a, const Json::Value& b, const Field* from, const Field* to) {
      for (const Field* f = from; f != to; ++f)
        if (!IsEqualsJson(a, b, f->key, f->kind)) return true;
      return false;
    };
    if (differs(s, l, std::begin(top), std::end(top))) ahead = true;
    const Field store[] = {{"active", JsonValueBool},      {"endTime", JsonValueUInt},
                           {"firstLaunch", JsonValueBool}, {"last", JsonValueString},
                           {"purchased", JsonValueBool},   {"type", JsonValueString}};
    // A sub-record is looked at only when the local sale has one; its absence on the server is a
    // difference too.
    if (Has(l, "Store") && (!Has(s, "Store") || differs(s["Store"], l["Store"], std::begin(store), std::end(store))))
      ahead = true;
    const Field bank[] = {{"active", JsonValueBool}, {"endTime", JsonValueUInt}};
    if (Has(l, "BankPU") && (!Has(s, "BankPU") || differs(s["BankPU"], l["BankPU"], std::begin(bank), std::end(bank))))
      ahead = true;
  }

  void MaxHearts() {
    if (!Has(server, "MaxHearts")) {
      ahead = true;
      return;
    }
    if (!Has(local, "MaxHearts")) {
      Take(result["MaxHearts"], server["MaxHearts"]);
      return;
    }
    Larger(result, "MaxHearts", server["MaxHearts"], local["MaxHearts"], SignedOf);
  }

  void Events() {
    if (!Has(local, "Events")) {
      if (Has(server, "Events")) Take(result["Events"], server["Events"]);
      return;
    }
    if (!Has(server, "Events")) {
      ahead = true;
      return;
    }
    const Json::Value& theirs = server["Events"];
    Json::Value& ours = result["Events"];
    if (!theirs.isArray() || !ours.isArray()) return;
    // Server events already paired. With repeated ids, each local event takes the next unused one
    // instead of the same one twice.
    std::set<Json::ArrayIndex> matched;
    for (Json::Value& event : ours) {
      const Json::Value& id = At(event, 0);
      for (Json::ArrayIndex j = 0; j < theirs.size(); ++j) {
        // Events pair by their first element. A null id never matches, otherwise two damaged
        // entries would pair up.
        if (matched.count(j) || At(theirs[j], 0) != id || id.isNull()) continue;
        matched.insert(j);
        const Json::Value& sv = At(theirs[j], 1);
        // The pair is used up even if the local event has no object to merge into.
        if (!At(event, 1).isObject()) break;
        Json::Value& lv = event[1];
        for (const std::string& name : lv.getMemberNames()) {
          const Json::Value& s = Member(sv, name);
          Json::Value& l = lv[name];
          if (s.isNull()) {
            ahead = true;
          } else if (l.isBool()) {
            // For flags, false is further along, as with FirstLaunchMatch3: a local false against
            // a server true is ahead, and a local true becomes false when the server's is not
            // true.
            if (!l.asBool() && BoolOf(s)) ahead = true;
            if (l.asBool() && !BoolOf(s)) Take(l, false);
          } else if (l.isNumeric()) {
            if (SignedOf(l) > SignedOf(s)) ahead = true;
            if (SignedOf(s) > SignedOf(l)) Take(l, s);
          }
        }
        break;
      }
    }
  }

  // Returns 'A' when the local record has no castles but the server has,
  // 'B' when only the local one has them, 0 otherwise.
  char Castles() {
    const bool mine = Has(local, "Castles"), theirs = Has(server, "Castles");
    if (!mine) {
      if (!theirs) return 0;
      Take(result["Castles"], server["Castles"]);
      return 'A';
    }
    if (!theirs) return 'B';
    // A copy to strike from: ids found on both sides are removed below, so what remains at the end
    // is the server's alone.
    Json::Value left = server["Castles"];
    if (!left.isObject()) left = Json::Value(Json::objectValue);
    const Json::Value& ours = local["Castles"];
    if (!ours.isObject()) return 0;
    Json::Value merged(Json::objectValue);
    for (const std::string& id : ours.getMemberNames()) {
      const Json::Value& l = ours[id];
      Json::Value removed;
      // Removes the entry and hands it out in one step; false means the server lacks this castle.
      if (!left.removeMember(id, &removed)) {
        merged[id] = l;
        ahead = true;
        continue;
      }
      // Castle entries are [id, count, state].
      const int lc = IntOf(At(l, 1)), ls = IntOf(At(l, 2));
      const int sc = IntOf(At(removed, 1)), ss = IntOf(At(removed, 2));
      // The state decides first and the count breaks a tie: server [4, 2, 2] beats local [4, 9,
      // 1], while with equal states the larger count wins. A full tie keeps the local entry and
      // raises no flag.
      const bool serverWins = ls != ss ? ss > ls : sc > lc;
      const bool localWins = ls != ss ? ls > ss : lc > sc;
      if (serverWins) {
        merged[id] = removed;
        changed = true;
      } else {
        merged[id] = l;
        if (localWins) ahead = true;
      }
    }
    for (const std::string& id : left.getMemberNames()) {
      merged[id] = left[id];
      changed = true;
    }
    result["Castles"] = merged;
    return 0;
  }
};

}  // namespace

bool IsEqualsJson(const Json::Value& a, const Json::Value& b, const std::string& key, JsonValueType kind) {
  const Json::Value& x = Member(a, key);
  const Json::Value& y = Member(b, key);
  // Two absent values are equal, but an absent one never equals a present one, not even 0 or
  // false.
  if (x.isNull() || y.isNull()) return x.isNull() && y.isNull();
  switch (kind) {
    case JsonValueInt:
      return SignedOf(x) == SignedOf(y);
    case JsonValueUInt:
      return UnsignedOf(x) == UnsignedOf(y);
    case JsonValueBool:
      return BoolOf(x) == BoolOf(y);
    case JsonValueString:
      // A value that is not a string makes the two unequal, even if both sides hold the same
      // number.
      return x.isString() && y.isString() && x.asString() == y.asString();
  }
  return false;
}

// Merges the two records and returns the result, or null when there is nothing to do. With
// synchronise the question is whether the server brought anything new; without it, whether the
// local record has something to push. Both records come by value, so a damaged one can be replaced
// by an empty object without touching the caller's.
Json::Value CheckChangesInProfileData(Json::Value server, Json::Value local, bool synchronise) {
  if (!server.isObject()) server = Json::Value(Json::objectValue);
  if (!local.isObject()) local = Json::Value(Json::objectValue);
  Json::Value result = local;
  Merge m{server, local, result};
  m.Levels();
  m.Buildings();
  m.Carriage();
  m.Tutorial();
  m.TopNumber("LastWinYear", UnsignedOf);
  m.TopNumber("CurrentChapter", SignedOf);
  m.DailyReward();
  m.FirstLaunchMatch3();
  m.Wheel();
  if (Has(local, "Comixes")) {
    // The old content is blanked and a push is asked for. Since Has reads null as absent, the step
    // no longer fires once the local record holds the null.
    result["Comixes"] = Json::Value();
    m.ahead = true;
  }
  // Here the server's copy decides: as long as it has content, the result carries a null to
  // replace it.
  if (Has(server, "Powerups")) {
    result["Powerups"] = Json::Value();
    m.ahead = true;
  }
  m.Awards();
  m.Triggers();
  if (Has(server, "OfferSystem")) {
    result["OfferSystem"] = Json::Value();
    m.ahead = true;
  }
  // Must follow Buildings, whose merged list it reads from the result.
  m.Chronology();
  m.Action();
  m.MaxHearts();
  m.Events();
  const char castles = m.Castles();
  if (castles == 'A' && synchronise) return result;
  // Castles returns 'B' without raising ahead, so this line is what gets castles known only here
  // pushed.
  if (castles == 'B' && !synchronise) return result;
  // Only the flag for the asked direction counts: a merge that is merely ahead gives null when
  // synchronising.
  return (synchronise ? m.changed : m.ahead) ? result : Json::Value();
}

}  // namespace GamePlay
