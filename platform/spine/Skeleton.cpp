// Skeleton data lifetime, the posed skeleton and world vertices.

#include <cmath>
#include <cstring>

#include "Internal.h"

// Frees loaded skeleton data, looks its parts up by name, builds a posed skeleton from it and
// turns attachments into world vertices. A skeleton points into the data and its skins without
// owning them, so the data has to outlive every skeleton made from it. Changing a pose only writes
// local values; spSkeleton_updateWorldTransform derives the bone matrices from them, and the
// vertex functions read those matrices. It therefore has to run after a pose change and before any
// vertices are computed.
spSkin::~spSkin() {
  for (auto& list : slotAttachments)
    for (spAttachment* a : list) delete a;
}

// Returns the first match in the slot's list, so of two equal names the earlier one in the file
// wins. A bad index or unknown name gives null, which spSkeleton_getAttachmentForSlotIndex uses as
// its cue to try the default skin.
spAttachment* spSkin::getAttachment(int slotIndex, const char* name) const {
  if (slotIndex < 0 || size_t(slotIndex) >= slotAttachments.size() || !name) return nullptr;
  for (spAttachment* a : slotAttachments[size_t(slotIndex)])
    if (a->name == name) return a;
  return nullptr;
}

spAnimation::~spAnimation() {
  for (spTimeline* t : timelines) delete t;
}

// The stores own the objects. The bones, slots, skins and animations arrays are views into them
// and defaultSkin is also in skinStore, so none of these is freed on its own.
void spSkeletonData_dispose(spSkeletonData* self) {
  if (!self) return;
  for (auto* a : self->animationStore) delete a;
  for (auto* s : self->skinStore) delete s;
  for (auto* s : self->slotStore) delete s;
  for (auto* b : self->boneStore) delete b;
  delete self;
}

// Searches the published view, so it finds nothing until bones and bonesCount have been set at the
// end of loading.
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* name) {
  if (!self || !name) return -1;
  for (int i = 0; i < self->bonesCount; ++i)
    if (self->bones[i]->name == name) return i;
  return -1;
}

int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name) {
  if (!self || !name) return -1;
  for (int i = 0; i < self->slotsCount; ++i)
    if (self->slots[i]->name == name) return i;
  return -1;
}

// Searches the store rather than the view, which lets the JSON reader check for duplicate skins
// before the views exist. The animation search does the same.
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name) {
  if (!self || !name) return nullptr;
  for (spSkin* s : self->skinStore)
    if (s->name == name) return s;
  return nullptr;
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name) {
  if (!self || !name) return nullptr;
  for (spAnimation* a : self->animationStore)
    if (a->name == name) return a;
  return nullptr;
}

// count is in floats, two per point. For a region with u 0.25 to 0.5 and v 0 to 0.5, the point (0,
// 0) maps to (0.25, 0) unrotated and to (0.5, 0) rotated.
void spUpdateMeshUVs(const float* regionUVs, int count, const spAtlasRegion* r, float* out) {
  const float w = r->u2 - r->u, h = r->v2 - r->v;
  for (int i = 0; i + 1 < count; i += 2) {
    const float x = regionUVs[i], y = regionUVs[i + 1];
    if (r->rotate) {
      // Turned a quarter clockwise in the page: x runs down, y runs left.
      out[i] = r->u + (1 - y) * w;
      out[i + 1] = r->v + x * h;
    } else {
      out[i] = r->u + x * w;
      out[i + 1] = r->v + y * h;
    }
  }
}

spSkeleton* spSkeleton_create(spSkeletonData* data) {
  if (!data) return nullptr;
  spSkeleton* sk = new spSkeleton;
  sk->data = data;
  // Sized once, before any address is taken: parent, slot.bone and the bones view point into this
  // vector, and growing it later would leave them dangling.
  sk->boneStore.resize(size_t(data->bonesCount));
  for (int i = 0; i < data->bonesCount; ++i) {
    spBone& b = sk->boneStore[size_t(i)];
    b.data = data->bones[i];
    b.skeleton = sk;
    // Parents come before their children in the data.
    for (int p = 0; p < i; ++p)
      if (data->bones[p] == b.data->parent) b.parent = &sk->boneStore[size_t(p)];
  }
  // Same rule as for the bones, since drawOrder holds addresses of these slots.
  sk->slotStore.resize(size_t(data->slotsCount));
  for (int i = 0; i < data->slotsCount; ++i) {
    spSlot& s = sk->slotStore[size_t(i)];
    s.data = data->slots[i];
    for (int b = 0; b < data->bonesCount; ++b)
      if (data->bones[b] == s.data->boneData) s.bone = &sk->boneStore[size_t(b)];
    sk->drawOrderStore.push_back(&s);
  }
  sk->bonesCount = data->bonesCount;
  sk->bones = sk->boneStore.data();
  sk->slotsCount = data->slotsCount;
  sk->slots = sk->slotStore.data();
  sk->drawOrder = sk->drawOrderStore.data();
  // Needs the views set above. No skin is set yet, so setup attachments come from the default
  // skin.
  spSkeleton_setToSetupPose(sk);
  return sk;
}

void spSkeleton_dispose(spSkeleton* self) { delete self; }

// One forward pass is enough because a parent's index is below its children's, so its matrix is
// already up to date when they read it.
void spSkeleton_updateWorldTransform(spSkeleton* self) {
  if (!self) return;
  const float fx = self->flipX ? -1.0f : 1.0f, fy = self->flipY ? -1.0f : 1.0f;
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone& b = self->bones[i];
    // The parent's frame; the skeleton's position and flips frame the root.
    float p00 = fx, p01 = 0, p10 = 0, p11 = fy, px = self->x, py = self->y;
    if (b.parent) {
      p00 = b.parent->m00, p01 = b.parent->m01, p10 = b.parent->m10, p11 = b.parent->m11;
      px = b.parent->worldX, py = b.parent->worldY;
    }
    // The position goes through the parent's matrix whatever the inherit flags say. With a parent
    // at (10, 0) turned 90 degrees, a bone at local (5, 0) lands at (10, 5).
    b.worldX = p00 * b.x + p01 * b.y + px;
    b.worldY = p10 * b.x + p11 * b.y + py;
    const bool inheritAll = !b.parent || (b.data->inheritRotation && b.data->inheritScale);
    // Accumulated apart from the matrix and without flips. Under a parent at 30 degrees, a bone at
    // 15 gets 45, or stays at 15 when it does not inherit rotation.
    b.worldRotation = b.rotation;
    b.worldScaleX = b.scaleX;
    b.worldScaleY = b.scaleY;
    if (b.parent && b.data->inheritRotation) b.worldRotation += b.parent->worldRotation;
    if (b.parent && b.data->inheritScale) {
      b.worldScaleX *= b.parent->worldScaleX;
      b.worldScaleY *= b.parent->worldScaleY;
    }
    // The full product keeps the skew that a parent's uneven scale gives a turned child; the other
    // branch, made from one angle and two scales, has none.
    if (inheritAll) {
      // The parent's whole matrix times this bone's rotation and scale.
      const float rad = b.rotation * float(M_PI) / 180.0f;
      const float c = std::cos(rad), s = std::sin(rad);
      const float l00 = c * b.scaleX, l01 = -s * b.scaleY, l10 = s * b.scaleX, l11 = c * b.scaleY;
      b.m00 = p00 * l00 + p01 * l10;
      b.m01 = p00 * l01 + p01 * l11;
      b.m10 = p10 * l00 + p11 * l10;
      b.m11 = p10 * l01 + p11 * l11;
    } else {
      // Built from the accumulated rotation and scale, under the flips only.
      const float rad = b.worldRotation * float(M_PI) / 180.0f;
      const float c = std::cos(rad), s = std::sin(rad);
      // The flips enter here by row, as the parent's matrix that would have carried them is not
      // used.
      b.m00 = fx * c * b.worldScaleX;
      b.m01 = fx * -s * b.worldScaleY;
      b.m10 = fy * s * b.worldScaleX;
      b.m11 = fy * c * b.worldScaleY;
    }
  }
}

void spSkeleton_setBonesToSetupPose(spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->bonesCount; ++i) {
    spBone& b = self->bones[i];
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

// An attachment name found in neither the current skin nor the default one leaves the slot empty.
// The draw order goes back to slot order as well.
void spSkeleton_setSlotsToSetupPose(spSkeleton* self) {
  if (!self) return;
  for (int i = 0; i < self->slotsCount; ++i) {
    spSlot& s = self->slots[i];
    s.r = s.data->r;
    s.g = s.data->g;
    s.b = s.data->b;
    s.a = s.data->a;
    s.attachment = s.data->attachmentName.empty()
                       ? nullptr
                       : spSkeleton_getAttachmentForSlotIndex(self, i, s.data->attachmentName.c_str());
    self->drawOrder[i] = &s;
  }
}

void spSkeleton_setToSetupPose(spSkeleton* self) {
  spSkeleton_setBonesToSetupPose(self);
  spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setSkin(spSkeleton* self, spSkin* skin) {
  if (!self) return;
  if (skin) {
    for (int i = 0; i < self->slotsCount; ++i) {
      spSlot& s = self->slots[i];
      // What is shown keeps showing, in the new skin's version; without a
      // skin before, the slots take their setup attachments from it.
      const std::string& name =
          self->skin ? (s.attachment ? s.attachment->name : std::string()) : s.data->attachmentName;
      // Nothing shown, or no setup attachment, leaves the slot as it is. A name the new skin lacks
      // also keeps the old attachment.
      if (name.empty()) continue;
      if (spAttachment* a = skin->getAttachment(i, name.c_str())) s.attachment = a;
    }
  }
  // Set last, because the loop reads the old skin to choose which name to look for. Clearing the
  // skin leaves the shown attachments in place.
  self->skin = skin;
}

int spSkeleton_setSkinByName(spSkeleton* self, const char* name) {
  if (!self) return 0;
  if (!name) {
    spSkeleton_setSkin(self, nullptr);
    return 1;
  }
  spSkin* skin = spSkeletonData_findSkin(self->data, name);
  if (!skin) return 0;
  spSkeleton_setSkin(self, skin);
  return 1;
}

// Bones are created in data order, so an index into the data also fits the skeleton. A null
// skeleton is passed on as null data and comes back as -1.
spBone* spSkeleton_findBone(const spSkeleton* self, const char* name) {
  int i = spSkeletonData_findBoneIndex(self ? self->data : nullptr, name);
  return i < 0 ? nullptr : &self->bones[i];
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name) {
  int i = spSkeletonData_findSlotIndex(self ? self->data : nullptr, name);
  return i < 0 ? nullptr : &self->slots[i];
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* name) {
  if (!self || !name) return nullptr;
  if (self->skin)
    if (spAttachment* a = self->skin->getAttachment(slotIndex, name)) return a;
  return self->data->defaultSkin ? self->data->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

void spSkeleton_update(spSkeleton* self, float delta) {
  if (self) self->time += delta;
}

namespace {

// count is in floats. The bone's world transform must be current, since nothing is recomputed
// here.
void toWorld(const spBone* bone, const float* local, int count, float* out) {
  for (int i = 0; i + 1 < count; i += 2) {
    const float x = local[i], y = local[i + 1];
    out[i] = bone->m00 * x + bone->m01 * y + bone->worldX;
    out[i + 1] = bone->m10 * x + bone->m11 * y + bone->worldY;
  }
}

}  // namespace

// The offsets already hold the attachment's own position, rotation and scale, so the bone's matrix
// is all that is left to apply.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone,
                                             float* out) {
  toWorld(bone, self->offset, 8, out);
}

void spBoundingBoxAttachment_computeWorldVertices(const spBoundingBoxAttachment* self,
                                                  const spBone* bone, float* out) {
  toWorld(bone, self->vertices, self->verticesCount, out);
}

void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot,
                                           float* out) {
  toWorld(slot->bone, self->vertices, self->verticesCount, out);
}

// b walks the bone list and w the weights, both running on across vertices. With bones {2, 0, 3,
// 1, 0}, the first vertex blends bones 0 and 3 and uses six weight floats; the second uses bone 0
// and the next three. The slot's bone serves only to reach the skeleton.
void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment* self,
                                                  const spSlot* slot, float* out) {
  const spSkeleton* sk = slot->bone->skeleton;
  int b = 0, w = 0;
  for (int v = 0; v + 1 < self->uvsCount; v += 2) {
    float x = 0, y = 0;
    const int count = self->bones[b++];
    for (int k = 0; k < count; ++k, ++b, w += 3) {
      const spBone& bone = sk->bones[self->bones[b]];
      const float lx = self->weights[w], ly = self->weights[w + 1], weight = self->weights[w + 2];
      // Weights are not normalised, so a vertex's weights need to add up to 1. Two bones that put
      // it at x 10 and 20 with 0.5 each give 15.
      x += (bone.m00 * lx + bone.m01 * ly + bone.worldX) * weight;
      y += (bone.m10 * lx + bone.m11 * ly + bone.worldY) * weight;
    }
    out[v] = x;
    out[v + 1] = y;
  }
}
