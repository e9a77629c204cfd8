// The friends slider's rules on plain numbers: where a score goes in the
// ladder, the trim to the player's neighbourhood, the place digits and
// their scale. The slider applies them to its rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Kivo {
namespace ranking {

// The decimal digits of a place, most significant first ("0" for 0).
std::vector<int> PlaceDigits(int place);
// The index a new score takes in a ladder of scores, best first: before the
// first score it is at least equal to, so an equal score inserted later
// ranks above; at the end when it is below all.
size_t InsertAt(const std::vector<int>& scores, int score);
// The order a ladder takes when the scores are inserted one after the
// other by InsertAt (best first, an equal score inserted later above),
// found with one sort: indices into scores.
std::vector<size_t> LadderOrder(const std::vector<int>& scores);
// The digits' scale for a place: three digits and more are drawn smaller.
float DigitScale(float standardScale, int place);

struct Rung {
  std::string id;
  int place = 0;
  bool isMe = false;
};
struct Trim {
  // Per rung, in order: kept, and its place after the trim.
  std::vector<bool> keep;
  std::vector<int> places;
  // The made-up friends taken out to make room.
  std::vector<std::string> droppedFakes;
};
// Above `shown` rungs up to three made-up friends ("fake_friend_1" to
// "_3") go and the places close up; then a player above place `shown`
// sees the first three and the places around its own (the last three when
// it is last), any other player the first `shown`.
Trim TrimLadder(const std::vector<Rung>& rungs, int shown);

}  // namespace ranking
}  // namespace Kivo
