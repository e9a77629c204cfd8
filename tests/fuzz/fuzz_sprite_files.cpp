// Atlas descriptions (Sparrow and moving-part forms) and animsprite files,
// which updates may replace: parsed, then played and drawn-state queried.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/SpriteFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  // The instance outlives the input, so the flag is set anew on each run. It follows from the size
  // alone, which keeps a failing input repeatable.
  Kivo::TInstances::GetTInst().mIsPhone = size % 3 == 0;

  auto atlas = std::make_shared<TAtlasTexture>(true);
  if (pugi::xml_node n = doc.child("TextureAtlas")) atlas->LoadSparrowAtlas(n, "f/atlas.xml");
  if (pugi::xml_node n = doc.child("root")) atlas->Load2DGAAtlas(n, "f/atlas.xml");
  // Looks each frame up again by its own name, so repeated or empty names pass through the lookup
  // as well.
  for (const auto& f : atlas->frames) {
    auto sprite = TBatchSprite::Create(0, atlas, f->name);
    sprite->SetCenterAuto();
  }

  auto texture = std::make_shared<TAnimatedTexture>();
  // For another root element the child is pugixml's null node, so the reader also has to cope with
  // an absent description.
  animated_texture_info::ReadAnimDocument(doc.child("animsprite"), 2.0f, size % 2 == 0,
                                          texture->frames, texture->functions, texture->imagePath,
                                          texture->regX, texture->regY);
  auto sprite = TAnimSprite::Create(0, texture);
  for (const auto& kv : texture->functions) {
    sprite->Play(kv.first);
    // Eight updates let short functions run past their last frame.
    for (int i = 0; i < 8; ++i) {
      sprite->Update();
      sprite->GetRect();
    }
  }
  return 0;
}
