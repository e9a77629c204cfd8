// The pictures and layout numbers the stage's overlays show.
#pragma once

#include <map>
#include <string>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace StageArt {

// The shared image of that name (empty variant); empty without an image
// manager.
Kivo::SharedItemRef<Kivo::KivoImage> SharedImage(const std::string& name);
// The texture of the "common" resource group by name; empty when the group
// has none.
Kivo::SharedItemRef<Kivo::KivoImage> CommonTexture(const std::string& name);
// The panel's layout numbers; a missing key reads 0.
int Setting(const std::map<std::string, int>& settings, const std::string& key);
std::map<std::string, int> Panel(const std::wstring& panel);
int AppWidth();
int AppHeight();

}  // namespace StageArt
