// The connecting indicator drawn over the screens, read back from the frame.
#include "game/foundation/data/TInstances.h"
#include "tests/shell/app/ClientHarness.h"

namespace shelltest {
namespace {

const gltest::RGBA kBusy{0, 255, 0, 255}, kDone{0, 0, 255, 255};

struct IndicatorCase {
  const char* label;
  bool internet;
  bool inLevel;
  bool shows;
};

class ConnectIndicatorTest : public ClientTest,
                             public ::testing::WithParamInterface<IndicatorCase> {
 protected:
  // Frames until a pixel of the colour is presented, at most n; the box of
  // those pixels in the last frame looked at.
  gltest::Box presentedUntil(const gltest::RGBA& colour, int n) {
    gltest::Box box;
    // Every fourth frame is looked at: decoding is the slow part.
    for (int i = 0; i < n && box.empty(); i += 4) {
      frame();
      frame();
      frame();
      const std::string path = dir_.file("f" + std::to_string(i) + ".png");
      host::Surface::get()->requestScreenshot(path);
      frame();
      box = gltest::boundingBox(gltest::decodePNG(path),
                                [&](const gltest::RGBA& c) { return c == colour; });
    }
    return box;
  }
};

TEST_P(ConnectIndicatorTest, ShowsInTheCornerWhileALoginRunsOnline) {
  const IndicatorCase& c = GetParam();
  writeContent();
  testsupport::run(testsupport::python() + " -c " +
                   testsupport::shellQuote(
                       "import sys,os\nfrom PIL import Image\nd=sys.argv[1]+'/images/wait'\n"
                       "os.makedirs(d,exist_ok=True)\n"
                       "Image.new('RGBA',(40,40),(0,255,0,255)).save(d+'/3.png')\n"
                       "Image.new('RGBA',(40,40),(0,0,255,255)).save(d+'/1.png')\n"
                       "Image.new('RGBA',(40,40),(255,0,0,255)).save(d+'/2.png')\n") +
                   " " + testsupport::shellQuote(dir_.file("assets")));
  start();
  ASSERT_TRUE(framesUntil("TMainMenu"));
  Kivo::TInstances::GetTInst().mInternet = c.internet;
  if (c.inLevel) Kivo::RoraduManager::GetInstance()->ChangeState(Kivo::RoraduManager::MATCH3_STATE);
  rec_.loginState = 2;  // logging in
  const gltest::Box busy = presentedUntil(kBusy, 20);
  EXPECT_EQ(!busy.empty(), c.shows);
  if (!c.shows) return;
  // Centred half its size in from the bottom-right corner (GL coordinates:
  // y from the bottom), however far it has grown.
  const double cx = (busy.left + busy.right) / 2.0, cy = (busy.bottom + busy.top) / 2.0;
  EXPECT_NEAR(cx, 1920 - 20 * 1920.0 / app_->GetWidth(), 3.0);
  EXPECT_NEAR(cy, 20 * 1080.0 / app_->GetHeight(), 3.0);
  rec_.loginState = 0;  // logged in: the success picture follows
  EXPECT_FALSE(presentedUntil(kDone, 40).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectIndicatorTest,
                         ::testing::Values(IndicatorCase{"online", true, false, true},
                                           IndicatorCase{"offline", false, false, false},
                                           IndicatorCase{"in_a_level", true, true, false}),
                         [](const ::testing::TestParamInfo<IndicatorCase>& info) {
                           return info.param.label;
                         });

}  // namespace
}  // namespace shelltest
