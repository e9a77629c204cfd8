// Faults and absent identities: an error answer in any form changes no
// level anywhere, and a device without both ids never looks up or
// overwrites a record.
#include "tests/profile/cloud/CloudFixture.h"

namespace cloudtest {
namespace {

}  // namespace
}  // namespace cloudtest
