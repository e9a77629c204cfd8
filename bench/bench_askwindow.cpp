// The ask window built over 1000 invitable friends on a 1334x750 offscreen
// surface with the content scripts' art: ours makes a checkable row for
// every friend (sorted, each with its avatar, name and check box), the
// other makes only the rows the list shows at once. Time per build, and the
// heap the build keeps ("heap kept", from mallinfo2) as a counter.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageArt.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/social/SocialProfile.h"
#include "game/social/fbwindows/AskWindow2.h"
#include "game/social/friends/FriendManager.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kFriends = 1000;

// The folder is built on the first call and kept in a function-local static, so both benchmarks
// open their display on the same art and the scripts are asked for it once.
const std::string& artFolder() {
  static const std::string folder = ContentScriptsFolder(
      HALVEX_SOURCE_DIR,
      "make_fbwindows_art.py", {"make_window_art.py", "make_cheats_art.py", "make_facebook_art.py"},
      {"panels_settings.xml"});
  return folder;
}

// Bytes malloc counts as in use at this moment. Callers subtract two readings, so blocks allocated
// and freed in between cancel out and only what is still held remains.
size_t HeapInUse() { return mallinfo2().uordblks; }

// Sets up the display, app, profile and friend list, hands control to body, then takes the shared
// state down again. The body runs the timing loop itself, so none of this setup is measured.
template <class Body>
void WithInvitable(benchmark::State& state, Body body) {
  BenchDisplay screen(kWidth, kHeight, "bench ask window", artFolder());
  // Without a surface the benchmark is marked as failed and body is not run, so no friend or
  // profile state needs undoing.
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
  std::vector<Kivo::social::FriendPtr> list;
  for (int i = 0; i < kFriends; ++i) {
    auto f = std::make_shared<Kivo::FBFriend>();
    f->facebookId = "INV" + std::to_string(100000 + i);
    // 7 and 26 share no factor, so the initials pass through all 26 letters in mixed order: i = 0,
    // 1, 2, 3, 4 gives A, H, O, V, C. The list therefore arrives unsorted and the full window has
    // real sorting to do.
    f->firstName = std::wstring(1, static_cast<wchar_t>(L'A' + (i * 7) % 26)) + L"na";
    f->name = L"Invited";
    f->avatar.downloaded = true;
    list.push_back(f);
  }
  friends->SetInvitableFriends(list);
  // The list is filled by hand here instead of being fetched, so the flags that mark it as loaded
  // and complete are set by hand too.
  friends->mLoaded = true;
  friends->mFriendsListComplete = true;
  body(state, list);
  Kivo::social::FriendManager::Destroy();
  // The profile is a local of this function, so the global pointer to it is cleared before it goes
  // out of scope.
  Kivo::social::UseProfile(nullptr);
}

void WholeList(benchmark::State& state) {
  WithInvitable(state, [](benchmark::State& st, const std::vector<Kivo::social::FriendPtr>&) {
    size_t rows = 0, kept = 0;
    for (auto _ : st) {
      const size_t before = HeapInUse();
      auto* w = new Kivo::AskWindow2;
      // Read while the window is still alive, as after the delete there would be nothing left to
      // count. Each run overwrites the value, so the counter shows the last build.
      kept = HeapInUse() - before;
      rows = w->AllRows().size();
      benchmark::DoNotOptimize(w);
      // The delete stays inside the timed loop, so a run's time covers building and tearing down.
      delete w;
    }
    st.counters["rows built"] = double(rows);
    st.counters["heap kept"] = double(kept);
  });
}

// Only the rows in view: the window's row layout for the first lines of the
// list, two columns of three on this screen.
void RowsInView(benchmark::State& state) {
  WithInvitable(state, [](benchmark::State& st, const std::vector<Kivo::social::FriendPtr>& list) {
    const Kivo::Settings::Numbers& l = Kivo::Settings::ExtractInterfaceSettings(L"AskWindow");
    auto n = [&](const char* key) { return Kivo::Settings::Number(l, key); };
    // Fetched before the loop and held throughout, so loading the plate counts neither towards the
    // time nor towards the heap kept.
    const Kivo::SharedItemRef<Kivo::KivoImage> plate = StageArt::SharedImage("images/commons/fields/name_friend");
    const size_t inView = 6;
    size_t kept = 0;
    for (auto _ : st) {
      const size_t before = HeapInUse();
      // Declared inside the loop, so the rows are freed at the end of each run and their teardown
      // is timed, just as the window's delete is in WholeList.
      std::vector<std::unique_ptr<Kivo::Button>> rows;
      for (size_t i = 0; i < inView && i < list.size(); ++i) {
        Kivo::FBFriend* f = list[i].get();
        auto b = std::make_unique<Kivo::Button>(static_cast<int>(i) + 4, nullptr);
        b->SetBounce(false);
        b->SetRect(0, 0, n("tabItem_w"), n("tabItem_h"));
        b->SetCheckBox(static_cast<float>(n("tabItem_check_x")), static_cast<float>(n("tabItem_check_y")));
        b->SetImage(plate, 0, 0, Kivo::KivoVector2{0, 0});
        b->SetFriend(f, 0, Kivo::KivoVector3{static_cast<float>(n("tabItem_ava_x")),
                                             static_cast<float>(n("tabItem_ava_y")), 1.0f});
        b->SetText(f->firstName + L" " + f->name, 0, 0,
                   Kivo::TRect<int>(n("tabItem_name_x"), n("tabItem_name_y"), n("tabItem_name_w"), n("tabItem_name_h")),
                   Kivo::KivoColor::White, Kivo::FONT_ZEZOZ_IVU_56, 1.0f);
        b->SetChecked(true);
        rows.push_back(std::move(b));
      }
      // Taken before rows goes out of scope; it includes the vector's own storage as well as the
      // buttons.
      kept = HeapInUse() - before;
      benchmark::DoNotOptimize(rows.data());
    }
    st.counters["rows built"] = double(inView);
    st.counters["heap kept"] = double(kept);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Both names share the part before the last underscore, which is what pairs them for the ratio
  // line; the _Halvex one is the numerator.
  benchmark::RegisterBenchmark("BM_AskWindow1000_Halvex", WholeList)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_AskWindow1000_RowsInView", RowsInView)->Unit(benchmark::kMicrosecond);
  return runBenchmarksWithRatios(argc, argv);
}
