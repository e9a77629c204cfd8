#include "tests/support/fakes/FakeApplication.h"

#include "game/shell/contract/ClientFactory.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

namespace testsupport {

std::vector<std::string> FakeApplication::calls;
FakeApplication* FakeApplication::next = nullptr;

FakeApplication::FakeApplication() { calls.push_back("construct"); }

FakeApplication::~FakeApplication() {
  calls.push_back("destroy");
  delete display;
}

bool FakeApplication::Init() {
  calls.push_back("Init");
  if (makeDisplay) display = MPTK::createMDisplay(false);
  return initResult;
}

}  // namespace testsupport

MApplication* CreateGameApplication() {
  testsupport::FakeApplication* app = testsupport::FakeApplication::next;
  testsupport::FakeApplication::next = nullptr;
  return app ? app : new testsupport::FakeApplication;
}
