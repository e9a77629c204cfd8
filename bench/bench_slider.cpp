// The friends slider's ladder for 50, 200 and 1000 friends with a score on
// the level, on a 1920x1080 offscreen surface with the content script's art:
// ours builds the whole slider (every friend placed, the trim, the kept rows'
// digits and carriages, the list), the other only sorts the same scores once
// and numbers the places.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/SocialProfile.h"
#include "game/social/friends/FriendManager.h"
#include "game/social/ranking/FriendsSlider.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kLevel = 5;

const std::string& artFolder() {
  static const std::string folder = ContentScriptsFolder(
      HALVEX_SOURCE_DIR, "make_ranking_art.py", {"make_carriage_art.py", "make_hud_art.py"},
      {"panels_settings.xml"});
  return folder;
}

// Scores in a scattered order, as friends come from the backend.
std::vector<int> Scores(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(1000 + (i * 7919) % (n * 10));
  return out;
}

template <class Body>
void WithFriends(benchmark::State& state, int n, Body body) {
  BenchDisplay screen(kWidth, kHeight, "bench slider", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  BenchApp app(screen.display, kWidth, kHeight);
  Kivo::Settings::ExtractInterfaceSettings_all();
  GamePlay::PlayerProfile player;
  Kivo::social::UseProfile(&player);
  player.SetLoginStatus(true);
  Kivo::social::FriendManager* friends = Kivo::social::FriendManager::GetInstance();
  const std::vector<int> scores = Scores(n);
  std::vector<Kivo::social::FriendPtr> list;
  for (size_t i = 0; i < scores.size(); ++i) {
    auto f = std::make_shared<Kivo::FBFriend>();
    f->facebookId = std::to_string(100000000000200 + i);
    f->installed = true;
    f->levelReached = kLevel + 1;
    f->scores[kLevel] = scores[i];
    f->avatar.downloaded = true;
    list.push_back(f);
  }
  friends->SetFbFriends(list);
  friends->mLoaded = true;
  friends->LoadLevelScores(kLevel);
  body(state, scores);
  Kivo::social::FriendManager::Destroy();
  Kivo::TInstances::GetTInst().mMyFriend.reset();
  Kivo::social::UseProfile(nullptr);
}

void Ladder(benchmark::State& state, int n) {
  WithFriends(state, n, [](benchmark::State& st, const std::vector<int>&) {
    size_t shown = 0;
    for (auto _ : st) {
      Kivo::FriendsSlider slider(kLevel, "lose", 4321, 1000, 2000, 3000, false);
      slider.SetLoseWindow(nullptr);
      shown = slider.Rows().size();
      benchmark::DoNotOptimize(shown);
    }
    st.counters["rows shown"] = double(shown);
  });
}

void SortOnce(benchmark::State& state, int n) {
  WithFriends(state, n, [](benchmark::State& st, const std::vector<int>& scores) {
    struct Row {
      int score, place;
      const std::string* id;
    };
    std::vector<std::string> ids;
    for (size_t i = 0; i < scores.size(); ++i) ids.push_back(std::to_string(100000000000200 + i));
    for (auto _ : st) {
      std::vector<Row> rows;
      rows.reserve(scores.size() + 1);
      for (size_t i = 0; i < scores.size(); ++i) rows.push_back({scores[i], 0, &ids[i]});
      rows.push_back({4321, 0, nullptr});
      std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
      for (size_t i = 0; i < rows.size(); ++i) rows[i].place = static_cast<int>(i) + 1;
      benchmark::DoNotOptimize(rows.data());
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // One pair per size, named so that the ratio lines pair them.
  for (int n : {50, 200, 1000}) {
    const std::string base = "BM_FriendsLadder" + std::to_string(n);
    benchmark::RegisterBenchmark((base + "_Halvex").c_str(), [n](benchmark::State& s) { Ladder(s, n); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "_SortOnce").c_str(), [n](benchmark::State& s) { SortOnce(s, n); })
        ->Unit(benchmark::kMicrosecond);
  }
  return runBenchmarksWithRatios(argc, argv);
}
