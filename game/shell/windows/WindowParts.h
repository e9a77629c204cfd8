// Small helpers windows of several subsystems share: picture sizes that read
// 0 for a missing picture, texts by key, and the ask-friends background.
#pragma once

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {
namespace windowparts {

inline int W(const SharedItemRef<KivoImage>& image) { return image ? image->GetWidth() : 0; }
inline int H(const SharedItemRef<KivoImage>& image) { return image ? image->GetHeight() : 0; }

inline KivoString Text(const wchar_t* key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(key) : L"";
}

// The framed background of the ask-friends window, which the events window
// shows too: read from "arts_window/askWindow.png" when that loads, else
// composed from "properties/AskFriends" and saved there.
SharedItemRef<KivoImage> AskFriendsBackground();

}  // namespace windowparts
}  // namespace Kivo
