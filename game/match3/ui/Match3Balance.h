// The level's balance table: base points of a plain piece, score multipliers
// by line length, points of special objects and named timers, read from
// "properties/balance_m3.xml" each time a board is built. Main thread only.
#pragma once

#include <string>
#include <vector>

class TMatch3Balance {
 public:
  struct sAmplifier {
    int length = 0;
    float multiplier = 0;
  };
  struct sSpecial {
    std::string name;
    float points = 0;
  };
  struct sTimer {
    std::string name;
    int time = 0;
  };

  TMatch3Balance() = default;

  // Reads the file through the search paths; a missing or broken file
  // leaves the table empty with the base points at 6.
  void LoadXml();
  // The first record of the key in file order wins. A length without a
  // record gets 1.0 up to 3, else the largest multiplier (truncated).
  float GetAmplifier(int length) const;
  // 1.0 for a name without a record.
  float GetSpecial(std::string name) const;
  // 1 for a name without a record.
  int GetTimer(std::string name) const;

  static constexpr const char* kFile = "properties/balance_m3.xml";
  static constexpr int kDefaultMain = 6;

  std::vector<sAmplifier> mAmplifiers;
  std::vector<sSpecial> mSpecials;
  std::vector<sTimer> mTimers;
  int mMain = kDefaultMain;
  int mLargestAmplifier = 1;
};
