// Each window on the real stage: it flies in, flies out on the back key
// and leaves the stage, freeing its buttons once (the stage's widget
// manager lets them go, the window keeps none).
#include <functional>
#include <string>

#include "game/social/celebrate/CelebrationState.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

class StageRoadTest : public CelebrationTest {};

TEST_F(StageRoadTest, EachWindowFliesInAndOutAndLeavesTheStage) {
  struct Road {
    const char* name;
    std::function<Kivo::CelebrationWindow*()> make;
  } roads[] = {
      {"outrunWindow", [this] { return new Kivo::Outrun(Friend("o1")); }},
      {"overtakeWindow", [this] { return new Kivo::Overtake(Friend("o2"), 2); }},
      {"Pedestal",
       [this] {
         auto* w = new Kivo::Pedestal;
         Kivo::FBFriend* ranked[3] = {me(), Friend("p2"), Friend("p3")};
         w->Init(ranked);
         return w;
       }},
  };
  for (const Road& r : roads) {
    const std::wstring name(r.name, r.name + std::char_traits<char>::length(r.name));
    Kivo::CelebrationWindow* window = r.make();
    stage_->Push(name, window, nullptr, false, 0);
    for (int i = 0; i < 200 && window->GetFlyState() == Kivo::FlyingWindow::kFlyingIn; ++i) Step(1.0f / 60);
    ASSERT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle) << r.name;
    Steps(70);  // the pedestal takes back only after a second
    window->KeyUp(Kivo::celebrate::kBackKey);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut) << r.name;
    for (int i = 0; i < 300 && stage_->IsActorExist(name); ++i) Step(1.0f / 60);
    EXPECT_FALSE(stage_->IsActorExist(name)) << r.name;
    Steps(2);
  }
}

}  // namespace
}  // namespace celebratetest
