// Apart from the profile's headers: the backend clock's class and the
// profile contract's clock function share a name.
#include "game/profile/backend/ServerTime.h"

namespace Kivo {
namespace social {

long long ServerNow() { return ServerTime::GetInstance()->GetTime(); }

}  // namespace social
}  // namespace Kivo
