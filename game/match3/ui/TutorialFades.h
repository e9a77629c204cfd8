// The tutorials' darkening layers: full-screen render-target pictures, black
// at a given alpha, with openings where the player is to look or act. Every
// picture gets a fresh "m3tut" name, so a fade never replaces one that
// another overlay still draws.
#pragma once

#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class Graphics;

namespace TutorialFades {

// "m3tut" and a count.
std::string NextName();
// A new empty picture under a fresh name; *image is null without an image
// manager.
SharedItemRef<KivoImage> NewPicture(KivoImage** image);
// A new picture of the application's size under a fresh name, its render
// target made and cleared; *image is null when it cannot be made.
SharedItemRef<KivoImage> NewTarget(KivoImage** image);
// Fills from here on land black at the alpha, as they are; EndDark goes
// back to normal drawing in white.
void BeginDark(Graphics& g, int alpha);
void EndDark(Graphics& g);
// The four rectangles around r on a W x H screen.
void FillAround(Graphics& g, TRect<int> r, int W, int H);
// The highlight's border: the corner picture at the four corners, the edges
// stretched between them. The side edges start (h mod 2) lower when asked.
void DrawBorder(Graphics& g, TRect<int> r, bool shiftSides);

}  // namespace TutorialFades
}  // namespace Kivo
