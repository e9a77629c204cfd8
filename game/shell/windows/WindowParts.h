// Small helpers windows of several subsystems share.
#pragma once

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {
namespace windowparts {

// The framed background of the ask-friends window, which the events window
// shows too: read from "arts_window/askWindow.png" when that loads, else
// composed from "properties/AskFriends" and saved there.
SharedItemRef<KivoImage> AskFriendsBackground();

}  // namespace windowparts
}  // namespace Kivo
