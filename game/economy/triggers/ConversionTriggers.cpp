/*
 * Watches what the player does after buying coins and reports when the purchase is followed by a
 * retry, a replay for stars or a better place among friends. A store purchase sets each trigger's
 * boughtCoins flag, and the next level start uses it up, so one purchase counts for one start. The
 * flags are held both in the trigger and in the profile's trigger data, under the trigger's type;
 * Load must run before events for flags of an earlier run to count.
 */
#include "game/economy/triggers/ConversionTriggers.h"

#include <algorithm>
#include <cstdio>

#include "game/economy/triggers/TriggerSystem.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/contract/LevelFriends.h"

namespace {
GamePlay::PlayerProfile* Profile() { return GamePlay::PlayerProfile::GetProfile(); }
}  // namespace

int ConversionTrigger::LevelPlayed() { return Kivo::PuzzleRoradu::GetInstance()->GetLevel(); }

int ConversionTrigger::CurrentLevel() { return Profile()->GetCurrentMatch3Level(); }

bool ConversionTrigger::ReadFlag(const char* key) {
  // Only the exact text "true" is set; a missing or different value reads as false.
  return Profile()->GetTriggerData(mType, key) == "true";
}

// Changes the member and the profile's copy together, so the two cannot drift apart.
void ConversionTrigger::WriteFlag(const char* key, bool* flag, bool value) {
  *flag = value;
  Profile()->SetTriggerData(mType, key, value ? "true" : "false");
}

void ConversionTrigger::Report(const char* suffix, const char* kind) {
  const int level = LevelPlayed();
  const std::string chapter = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(level);
  char tag[16];
  std::snprintf(tag, sizeof tag, "#%04d", level);
  economy::SwrveEventPayload(chapter + suffix, {"level"}, {tag});
  // The level is capped at 255 for this service only: level 300 goes out as "255" here but as
  // "#0300" in the tag above.
  economy::UpsightEventPayload(kind, chapter, "Bank", "", "0",
                               std::to_string(std::min(level, 255)));
}

void TriggerBuyToWin::Load() {
  mLostLevel = ReadFlag("lostLevel");
  mBoughtCoins = ReadFlag("boughtCoins");
}

void TriggerBuyToWin::Event(TriggerEvent event) {
  switch (event) {
    case TE_STORE_PURCHASE:
      WriteFlag("boughtCoins", &mBoughtCoins, true);
      break;
    case TE_LEVEL_LOST:
    case TE_LEVEL_QUIT:
      // Only the player's current level counts. Losing or winning a replay of an earlier level
      // leaves the flag alone.
      if (LevelPlayed() == CurrentLevel()) WriteFlag("lostLevel", &mLostLevel, true);
      break;
    case TE_LEVEL_WON:
      if (LevelPlayed() == CurrentLevel() && mLostLevel) WriteFlag("lostLevel", &mLostLevel, false);
      break;
    case TE_LEVEL_START:
      if (LevelPlayed() == CurrentLevel() && mLostLevel && mBoughtCoins) {
        // Cleared before the report, so one loss leads to one report at most, however often the
        // level is started again.
        WriteFlag("lostLevel", &mLostLevel, false);
        Report(".Bank.Buy to win", "buy_to_win");
      }
      // Spent by any level start, with or without a report, so coins bought before another level
      // do not count for a later retry.
      if (mBoughtCoins) WriteFlag("boughtCoins", &mBoughtCoins, false);
      break;
    default:
      break;
  }
}

void TriggerBuyToGetStars::Load() { mBoughtCoins = ReadFlag("boughtCoins"); }

void TriggerBuyToGetStars::Event(TriggerEvent event) {
  if (event == TE_STORE_PURCHASE) {
    WriteFlag("boughtCoins", &mBoughtCoins, true);
  } else if (event == TE_LEVEL_START && mBoughtCoins) {
    const GamePlay::TProfile::sLevelResult* record = Profile()->GetMatch3Level(LevelPlayed());
    // One or two stars mean there is something left to gain. A level without a record, or with
    // three stars, uses up the flag without a report.
    if (record && (record->stars == 1 || record->stars == 2))
      Report(".Bank.Buy to get stars", "buy_to_get_stars");
    WriteFlag("boughtCoins", &mBoughtCoins, false);
  }
}

void TriggerBuyToBeatScore::Load() { mBoughtCoins = ReadFlag("boughtCoins"); }

// Counts real friends strictly ahead of the player; ties do not count. With a score of 500 against
// 700, 600, 500 and a fake 900 the place is 2. A level without a score gives 0, the same as nobody
// ahead.
int TriggerBuyToBeatScore::GetPlace() {
  const int level = LevelPlayed();
  const GamePlay::TProfile::sLevelResult* record = Profile()->GetMatch3Level(level);
  if (!record || record->score == 0) return 0;
  int place = 0;
  for (const Kivo::LevelFriend& f : Kivo::FriendManager::GetFriendsForLevel(level)) {
    if (!f.fake && f.levelScore > record->score) ++place;
  }
  return place;
}

void TriggerBuyToBeatScore::Event(TriggerEvent event) {
  // Without a login every event is ignored, purchases included.
  if (!Profile()->GetLoginStatus()) return;
  switch (event) {
    case TE_STORE_PURCHASE:
      WriteFlag("boughtCoins", &mBoughtCoins, true);
      break;
    case TE_LEVEL_START:
      if (mBoughtCoins) {
        WriteFlag("boughtCoins", &mBoughtCoins, false);
        // Remembers the place before play, for the win to compare with. It is not kept in the
        // profile, so a restart forgets it.
        mPlace = GetPlace();
      }
      break;
    case TE_LEVEL_WON:
      if (mPlace > 0) {
        // Relies on the profile's record already holding the new score when the win event arrives.
        // Going from 2 to 1 sends the first report only, from 2 to 0 both.
        const int now = GetPlace();
        if (now < mPlace) {
          Report(".Bank.Buy to beat friend", "buy_to_beat_friend");
          if (now == 0) Report(".Bank.Buy to first place", "buy_to_first_place");
        }
        mPlace = 0;
      }
      break;
    case TE_LEVEL_LOST:
    case TE_LEVEL_QUIT:
      mPlace = 0;
      break;
    default:
      break;
  }
}
