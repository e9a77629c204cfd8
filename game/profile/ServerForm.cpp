// The levels' shorter form on the backend: [level, score], with the stars
// only for a record that merges. Coming back, the stars are worked out
// from the current score limits.
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/DataManager.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/ProgressJson.h"

namespace GamePlay {

using namespace progressjson;

Json::Value ProfileProgress::ConvertProgressToServerFormat(const Json::Value& levels) {
  if (!levels.isObject()) return levels;
  Json::Value entries(Json::arrayValue);
  for (const std::string& key : levels.getMemberNames()) {
    const Json::Value& entry = levels[key];
    if (!entry.isArray()) continue;
    Json::Value out(Json::arrayValue);
    out.append(At(entry, 0));
    out.append(At(entry, 2));
    if (entry.size() == 4 && BoolOf(entry[3])) out.append(entry[1]);
    entries.append(out);
  }
  Json::Value server(Json::objectValue);
  server["p"] = entries;
  return server;
}

Json::Value ProfileProgress::ConvertProgressFromServer(const Json::Value& levels) {
  const Json::Value& entries = Member(levels, "p");
  if (!levels.isObject() || !levels.isMember("p")) return levels;
  Json::Value result(Json::objectValue);
  if (!entries.isArray()) return result;
  PuzzleData* table = Kivo::DataManager::getInstance()->getPuzzleData();
  for (const Json::Value& e : entries) {
    if (!e.isArray() || e.size() < 2 || !e[0].isInt() || !e[1].isInt()) continue;
    const int level = e[0].asInt();
    int score = e[1].asInt();
    int stars = 0;
    bool merges = false;
    const Level* known = nullptr;
    if (table) {
      auto found = table->levels.find(level);
      if (found != table->levels.end()) known = found->second;
    }
    if (known && e.size() <= 2) {
      if (score < known->star1) {
        if (score > 0) {
          // An empty raise range (a third of 0) leaves the score at the limit.
          score = known->star1 + static_cast<int>(Kivo::Rand((known->star2 - known->star1) / 3));
          stars = 1;
        }
      } else {
        stars = score < known->star2 ? 1 : score < known->star3 ? 2 : 3;
      }
    } else if (e.size() == 3) {
      stars = IntOf(e[2]);
      merges = true;
    }
    Json::Value entry(Json::arrayValue);
    entry.append(level);
    entry.append(stars);
    entry.append(score);
    if (merges) entry.append(1);
    result[LevelKey(level)] = entry;
  }
  return result;
}

}  // namespace GamePlay
