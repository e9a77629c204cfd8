#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/audio/MAudio.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WavCapture.h"

namespace {

// The application with its two sound managers, as Init leaves them.
struct SoundApp : Kivo::KivoAppBase {
  SoundApp() {
    mMusicManager = new Kivo::MusicManager;
    mSoundManager = new Kivo::SoundManager;
  }
  void FinishLoading() { mLoadingThreadFinished = true; }
};

TEST(ApplicationSound, VolumesMuteFocusAndUpdatesReachTheManagers) {
  testsupport::TempDir dir;
  const std::string path = dir.file("loop.wav");
  ASSERT_TRUE(testsupport::writeFile(path, testsupport::dcWav(8000, 0.1f, 20.f)));
  testsupport::inChild([&] {
    setenv("ALSOFT_DRIVERS", "null", 1);
    SoundApp app;
    Kivo::SoundManager* sm = app.GetSoundManager();
    const int s = sm->LoadSample(Kivo::StringToWString(path), 100);
    ASSERT_GE(s, 0);
    MAudio* sound = sm->GetSampleSound(s);

    app.SetSfxVolume(50);
    EXPECT_FLOAT_EQ(MAudioAL::getGlobalVolume(), 50);
    app.SetMusicVolume(150);
    EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), 100) << "above 100 is full";
    app.SetMusicVolume(-1);
    EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), 100) << "compared unsigned";
    app.SetMusicVolume(60);

    sm->SetSampleVolume(s, 80);
    sm->LoopSample(s, 0);
    app.Mute(false);
    EXPECT_FLOAT_EQ(MAudioAL::getGlobalVolume(), 0);
    EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), 0);
    EXPECT_FLOAT_EQ(sound->getSFXVolume(), 0) << "loops are muted";
    app.Unmute(false);
    EXPECT_FLOAT_EQ(MAudioAL::getGlobalVolume(), 50);
    EXPECT_FLOAT_EQ(MMusic::getBGMusicVolume(), 60);
    EXPECT_FLOAT_EQ(sound->getSFXVolume(), 80);

    // Without focus every sound stops (samples are one-shot sounds to the
    // engine); the manager starts its loop again at the next update.
    ASSERT_TRUE(sm->IsSamplePlaying(s));
    app.LostFocus();
    EXPECT_FALSE(sm->IsSamplePlaying(s));
    app.GotFocus();
    sm->Update(0);
    EXPECT_TRUE(sm->IsSamplePlaying(s));

    // The managers count updates only once loading is done.
    sm->StopLoopingSample(s);
    sm->PlaySampleDelayed(s, 0);
    app.DoUpdateFrames(0.016f);
    EXPECT_FALSE(sm->IsSamplePlaying(s)) << "still loading";
    app.FinishLoading();
    app.DoUpdateFrames(0.016f);  // handles the completion and updates
    EXPECT_TRUE(sm->IsSamplePlaying(s));
  });
}

}  // namespace
