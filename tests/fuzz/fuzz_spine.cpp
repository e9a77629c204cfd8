// Feeds one input to the atlas reader and, over a fixed atlas, to the
// skeleton reader; a skeleton that loads is posed through every animation,
// mixed, and its attachments' world vertices are computed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "spine/spine.h"
#include "tests/support/spine/TestSkeleton.h"

// The spine runtime calls this for a page as the atlas is read. A page without a usable width
// becomes 64 by 64, because region coordinates are divided by the page's size.
void _spAtlasPage_createTexture(spAtlasPage* page, const char*) {
  if (page->width <= 0) page->width = page->height = 64;
}
void _spAtlasPage_disposeTexture(spAtlasPage*) {}
char* _spUtil_readFile(const char*, int*) { return nullptr; }

namespace {

// Sizes the shared buffer for each attachment to the number of floats its compute function writes,
// so that the address sanitizer can notice a write past them.
void drawAll(spSkeleton* sk, std::vector<float>& out) {
  for (int i = 0; i < sk->slotsCount; ++i) {
    spSlot* slot = sk->drawOrder[i];
    spAttachment* a = slot->attachment;
    if (!a) continue;
    switch (a->type) {
      case SP_ATTACHMENT_REGION:
        // Four corners of x and y.
        out.resize(8);
        spRegionAttachment_computeWorldVertices((spRegionAttachment*)a, slot->bone, out.data());
        break;
      case SP_ATTACHMENT_MESH: {
        auto* m = (spMeshAttachment*)a;
        // The count is of floats, not points: a triangle has 6.
        out.resize(size_t(m->verticesCount));
        spMeshAttachment_computeWorldVertices(m, slot, out.data());
        break;
      }
      case SP_ATTACHMENT_SKINNED_MESH: {
        auto* m = (spSkinnedMeshAttachment*)a;
        // Weighted vertices vary in length, but each output x, y has one u, v pair, so the uvs
        // give the output's size.
        out.resize(size_t(m->uvsCount));
        spSkinnedMeshAttachment_computeWorldVertices(m, slot, out.data());
        break;
      }
      case SP_ATTACHMENT_BOUNDING_BOX: {
        auto* b = (spBoundingBoxAttachment*)a;
        out.resize(size_t(b->verticesCount));
        spBoundingBoxAttachment_computeWorldVertices(b, slot->bone, out.data());
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly 1 MiB still runs. The cap also keeps the casts to int in range.
  if (size > (1 << 20)) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  if (spAtlas* own = spAtlas_create(text, int(size), "", nullptr)) spAtlas_dispose(own);

  // The test figure's page plus one with the regions the game's content
  // uses, so seeds of either kind get past their region lookups.
  static const std::string pages = std::string(spinetest::kAtlas) +
                                   "\nmore.png\nsize: 256,256\n"
                                   "head\n  xy: 0, 0\n  size: 48, 48\n"
                                   "body-red\n  xy: 48, 0\n  size: 64, 64\n"
                                   "eye\n  rotate: true\n  xy: 112, 0\n  size: 12, 12\n"
                                   "leg\n  xy: 0, 64\n  size: 16, 32\n"
                                   "antenna\n  xy: 16, 64\n  size: 16, 32\n"
                                   "button\n  xy: 0, 128\n  size: 128, 64\n"
                                   "shine\n  xy: 128, 128\n  size: 32, 32\n";
  // Made on the first input and kept, since the attachments of each later skeleton point into its
  // regions.
  static spAtlas* atlas = spAtlas_create(pages.data(), int(pages.size()), "", nullptr);
  spSkeletonJson* json = spSkeletonJson_create(atlas);
  spSkeletonData* sd = spSkeletonJson_readSkeletonData(json, text, int(size));
  // The loaded data does not need its reader, and disposing it here covers the early return too.
  spSkeletonJson_dispose(json);
  if (!sd) return 0;
  spSkeleton* sk = spSkeleton_create(sd);
  sk->flipY = 1;
  spAnimationStateData* mix = spAnimationStateData_create(sd);
  mix->defaultMix = 0.1f;
  spAnimationState* state = spAnimationState_create(mix);
  std::vector<float> out;
  for (int s = 0; s < sd->skinsCount; ++s) spSkeleton_setSkin(sk, sd->skins[s]);
  for (int i = 0; i < sd->animationsCount; ++i) {
    spAnimationState_setAnimation(state, 0, sd->animations[i], i % 2);
    // Queues the next animation, wrapping at the end: of three, index 2 is followed by 0, and a
    // lone one by itself. Without animations the loop never reaches the modulo.
    spAnimationState_addAnimation(state, 0, sd->animations[(i + 1) % sd->animationsCount], 0, 0);
    for (int step = 0; step < 4; ++step) {
      // Time first, then the pose, then the bones' world transforms, which the vertices are
      // computed from.
      spAnimationState_update(state, 0.13f);
      spAnimationState_apply(state, sk);
      spSkeleton_updateWorldTransform(sk);
      drawAll(sk, out);
    }
  }
  // Gives a skeleton without animations its one pass through the attachments.
  spSkeleton_setToSetupPose(sk);
  spSkeleton_updateWorldTransform(sk);
  drawAll(sk, out);
  // Users go before what they point to, so the skeleton data is last.
  spAnimationState_dispose(state);
  spAnimationStateData_dispose(mix);
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(sd);
  return 0;
}
