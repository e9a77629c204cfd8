// The contract's social windows answer CloseCode from these; the social
// windows close with codes of their own and never read them (tests that
// link without the social library set them for its fakes).
#include "game/social/contract/MapSocialWindows.h"

namespace Kivo {

int Overtake::sCloseCode = 0;
int Pedestal::sCloseCode = 0;
int Outrun::sCloseCode = 0;
int HelpFriendsWindow::sCloseCode = 0;
int InviteWindow2::sCloseCode = 0;

}  // namespace Kivo
