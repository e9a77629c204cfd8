// The content folder's scripts as the board's content tests run them.
#pragma once

#include <string>

#include "tests/support/TestSupport.h"

namespace match3test {

// Runs one of the content folder's scripts writing under out; its exit code.
inline int MakeContent(const std::string& script, const std::string& out) {
  return testsupport::run(testsupport::python() + " " +
                          testsupport::shellQuote(testsupport::sourceDir() + "/content/scripts/" +
                                                  script) +
                          " --out " + testsupport::shellQuote(out));
}

}  // namespace match3test
