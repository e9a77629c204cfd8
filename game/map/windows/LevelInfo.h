// The window a tapped level opens on the map, inside its ranking group: the
// level's title, a medal per star already won, the castle bot that guards
// the level, and the player on a pedestal, alone or against the friend to
// beat, with the scores. Play hands the level to the map frame when the
// player has a life; close dismisses it. Codes: 100 play, -100 play without
// lives, 200 a login changed the profile; the group pops with the code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/foundation/stage/StageListener.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WidgetQueue.h"

class TSprite;

namespace Kivo {

class Button;
class TopScoresGroup;
class TSpineManagerAlt;

class LevelInfo : public VoruZuvuder::StageListener,
                  public WidgetQueue,
                  public FlyingWindow,
                  public ButtonListener {
 public:
  enum { kPlay = 0, kPressPlay = 1, kClose = 2 };
  enum { kVersus = 3, kAlone = 4 };

  // Whom the window shows on a pedestal.
  struct Record {
    KivoString firstName;
    int levelScore = 0;
    SharedItemRef<KivoImage> avatar;
  };

  using Castles = std::vector<GamePlay::TProfile::sCastleSave>;
  // Where the castles come from, in id order; unset: the player's profile.
  static std::function<Castles()> sCastleSource;

  explicit LevelInfo(TopScoresGroup* group);
  ~LevelInfo() override;

  void Init(int level, int stage, int score, int stars);
  // Chooses the friend to beat and lays the pedestals out again.
  void RecalcTarget();
  void RefreshPlayerAva();
  void Login();

  void ApplyLoginAnswer() override;
  void ButtonDepress(int id) override;
  void OnPop(KivoString name, int code) override;
  // The back key acts as the close button unless the window flies out.
  void KeyUp(int key) override;
  void UpdateF(float dt) override;
  void DrawEmbeded(Graphics* g) override;

  // What tests and the group read.
  int GetMode() const { return mMode; }
  int GetLevel() const { return mLevel; }
  int GetStage() const { return mStage; }
  bool IsLoggingIn() const { return mLoggingIn; }
  bool IsStarted() const { return mStarted; }
  bool IsClosing() const { return mClosing; }
  const KivoString& GetTitle() const { return mTitle; }
  const Record& GetPlayer() const { return mPlayer; }
  const Record* GetShown() const { return mShown; }
  const KivoString& GetPlayerScoreText() const { return mPlayerScoreText; }
  const KivoString& GetFriendScoreText() const { return mFriendScoreText; }
  Button* GetPlayButton() const { return mPlayButton; }
  Button* GetCloseButton() const { return mCloseButton; }
  const std::shared_ptr<::TSprite>& GetBackground() const { return mBackground; }
  const std::shared_ptr<::TSprite>& GetBot() const { return mBot; }
  // The medal sprites, bronze first.
  const std::vector<std::shared_ptr<::TSprite>>& GetMedals() const { return mMedals; }
  const std::vector<std::shared_ptr<::TSprite>>& GetDuelSprites() const { return mDuel; }
  const std::string& GetBotSkin() const { return mBotSkin; }
  const std::string& GetBotAnimation() const { return mBotAnimation; }
  TRect<int> GetPlayerNameRect() const { return mPlayerNameRect; }
  TRect<int> GetPlayerScoreRect() const { return mPlayerScoreRect; }
  TRect<int> GetFriendNameRect() const { return mFriendNameRect; }

 private:
  int Number(const char* key) const;
  std::shared_ptr<::TSprite> AddToBackground(int layer, SharedItemRef<KivoImage> image, float x,
                                             float y, float scale);
  void AddCastleBot();
  void AddMedals();

  bool mClosing = false;
  Button* mPlayButton = nullptr;
  Button* mCloseButton = nullptr;
  std::shared_ptr<::TSprite> mBackground, mPlayerAva, mLongPedestal, mFriendAva, mShortPedestal;
  TRect<int> mTitleRect{0, 0, 0, 0};
  std::map<std::string, int> mLayout;
  KivoString mLevelText, mTitle;
  int mScore = 0, mStars = 0, mLevel = 0, mStage = 0;
  int mBgX = 0, mBgY = 0;
  int mMode = kAlone;
  Record mPlayer, mFriend;
  const Record* mShown = &mPlayer;
  bool mLoggingIn = false;
  bool mStarted = false;
  TopScoresGroup* mGroup;
  float mTitleScale = 1, mBgScale = 1;
  TRect<int> mPlayerNameRect{0, 0, 0, 0}, mPlayerScoreRect{0, 0, 0, 0};
  TRect<int> mFriendNameRect{0, 0, 0, 0}, mFriendScoreRect{0, 0, 0, 0};
  KivoString mPlayerScoreText, mFriendScoreText;
  std::vector<std::shared_ptr<::TSprite>> mDuel;
  std::vector<std::shared_ptr<::TSprite>> mMedals;
  std::unique_ptr<TSpineManagerAlt> mBotSpine;
  std::shared_ptr<::TSprite> mBot;
  std::string mBotSkin, mBotAnimation;
};

// The player's avatar picture "myAva": the avatar drawn into the friends'
// frame, composed once and shared from then on.
SharedItemRef<KivoImage> OwnAvatarPicture();

}  // namespace Kivo
