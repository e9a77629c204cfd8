/*
 * Keeps one shared set of service pointers, replaced whole by SetCheatServices; the pointed-to
 * objects are not owned.
 */
#include "game/shell/dev/CheatServices.h"

#ifdef HALVEX_DEVELOPER_TOOLS

namespace Kivo {

namespace {
CheatServices gServices;
}

CheatServices& GetCheatServices() { return gServices; }
void SetCheatServices(const CheatServices& services) { gServices = services; }

}  // namespace Kivo

#endif
