/*
 * Fills the balance table from its XML file once per load and answers lookups by scanning the
 * loaded records from the front. LoadXml puts the defaults back before it opens the file, so a
 * failed read leaves a usable table and a second load adds nothing to the records of the first.
 */
#include "game/match3/ui/Match3Balance.h"

#include <pugixml.hpp>

#include "game/foundation/data/TInstances.h"
#include "halvex/core/MPTK.h"

void TMatch3Balance::LoadXml() {
  mAmplifiers.clear();
  mSpecials.clear();
  mTimers.clear();
  mMain = kDefaultMain;
  mLargestAmplifier = 1;
  pugi::xml_document doc;
  if (!Kivo::TInstances::GetTInst().LoadFile(kFile, doc)) {
    MPTK::logMessage("MATCH3 BALANCE: %s not read, defaults used", kFile);
    return;
  }
  const pugi::xml_node root = doc.child("root");
  mMain = root.attribute("main").as_int(kDefaultMain);
  for (pugi::xml_node n : root.child("amplifiers").children()) {
    if (n.type() != pugi::node_element) continue;
    sAmplifier a;
    a.length = n.attribute("name").as_int(0);
    a.multiplier = n.attribute("value").as_float(0);
    // Compared with the truncated maximum, so the result does not depend on file order: 1.5, 2.7,
    // 2.2 gives 1, then 2, then 2 again. It starts at 1, so multipliers below 1 never lower it.
    if (a.multiplier > static_cast<float>(mLargestAmplifier))
      mLargestAmplifier = static_cast<int>(a.multiplier);
    mAmplifiers.push_back(a);
  }
  for (pugi::xml_node n : root.child("specials").children()) {
    if (n.type() != pugi::node_element) continue;
    mSpecials.push_back({n.attribute("name").as_string(""), n.attribute("value").as_float(0)});
  }
  for (pugi::xml_node n : root.child("timers").children()) {
    if (n.type() != pugi::node_element) continue;
    mTimers.push_back({n.attribute("name").as_string(""), n.attribute("time").as_int(0)});
  }
}

float TMatch3Balance::GetAmplifier(int length) const {
  for (const sAmplifier& a : mAmplifiers) {
    if (a.length == length) return a.multiplier;
  }
  // Reached only when no record has this length: with 4 and 5 listed and a truncated maximum of 2,
  // length 7 scores 2.0.
  return length <= 3 ? 1.0f : static_cast<float>(mLargestAmplifier);
}

float TMatch3Balance::GetSpecial(std::string name) const {
  for (const sSpecial& s : mSpecials) {
    if (s.name == name) return s.points;
  }
  return 1.0f;
}

int TMatch3Balance::GetTimer(std::string name) const {
  for (const sTimer& t : mTimers) {
    if (t.name == name) return t.time;
  }
  return 1;
}
