/*
 * Records lifecycle calls in a static list that outlives each instance, so tests sharing a process
 * must clear it themselves.
 */
#include "tests/support/fakes/FakeApplication.h"

#include "game/shell/contract/ClientFactory.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

namespace testsupport {

std::vector<std::string> FakeApplication::calls;

FakeApplication::FakeApplication() { calls.push_back("construct"); }

FakeApplication::~FakeApplication() {
  calls.push_back("destroy");
  // Still null when Init() never ran, which delete accepts.
  delete display;
}

bool FakeApplication::Init() {
  calls.push_back("Init");
  display = MPTK::createMDisplay(false);
  return true;
}

}  // namespace testsupport

MApplication* CreateGameApplication() { return new testsupport::FakeApplication; }
