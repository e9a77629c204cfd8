// The start-up loading screen's shortest stay: however soon or late the
// content check answers, the screen goes on no earlier than its stay after
// the check started, and no later than the frame after the answer.
#include "tests/shell/app/ClientHarness.h"

namespace shelltest {
namespace {

struct StayCase {
  const char* label;
  std::deque<float> progress;  // one value a frame of the wait
  bool failed;
  int frames;  // from the check to the question step
};

void PrintTo(const StayCase& c, std::ostream* os) { *os << c.label; }

class LoadingStayTest : public ClientTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(LoadingStayTest, GoesOnAtTheStayOrAtTheAnswerWhicheverIsLater) {
  const StayCase& c = GetParam();
  rec_.progress = c.progress;
  rec_.updateFailed = c.failed;
  writeContent();
  std::string panels = kPanels;
  panels.replace(panels.find("</LoadingScreen>"), 0, "<stay min_frames=\"12\"/>");
  write("properties/panels_settings.xml", panels);
  start();
  int checked = -1, done = -1;
  for (int i = 0; i < 100 && done < 0; ++i) {
    frame();
    Kivo::LoadingScreen* s = loadingScreen();
    ASSERT_NE(s, nullptr);
    if (checked < 0 && s->GetStep() >= 2) checked = i;
    if (done < 0 && s->GetStep() >= 5) done = i;
  }
  ASSERT_GE(checked, 0);
  ASSERT_GE(done, 0);
  EXPECT_EQ(done - checked, c.frames);
  EXPECT_TRUE(framesUntil("TMainMenu"));
}

// The wait reads the progress from the third frame after the check on.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoadingStayTest,
    ::testing::Values(StayCase{"nothing_to_do_at_once", {100}, false, 12},
                      StayCase{"failed_at_once", {0}, true, 12},
                      StayCase{"download_within_the_stay", {0, 0, 40, 100}, false, 12},
                      StayCase{"answer_after_the_stay",
                               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100},
                               false, 23}),
    [](const ::testing::TestParamInfo<StayCase>& info) { return info.param.label; });

}  // namespace
}  // namespace shelltest
