// Keyframe timelines and their curves.

#include <cmath>

#include "Internal.h"

// fmod keeps the sign of d and leaves it within one turn of zero, so a single correction is
// enough. For example 270 becomes -90, and -180 becomes 180, which keeps the lower bound out of
// the range.
float spWrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float spCurve::apply(float t) const {
  if (kind == Linear) return t;
  if (kind == Stepped) return 0;
  // The cubic through (0,0), (cx1,cy1), (cx2,cy2), (1,1): find the
  // parameter whose x is t (x rises with it while cx stays in [0, 1]),
  // then read its y.
  auto cubic = [](float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  float lo = 0, hi = 1;
  // Each pass halves the bracket around the parameter, so 24 passes narrow it to about the
  // precision of a float just below 1.
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    if (cubic(cx1, cx2, mid) < t) lo = mid;
    else hi = mid;
  }
  return cubic(cy1, cy2, (lo + hi) / 2);
}

bool spCurveTimeline::sample(float time, float* out, bool angles) const {
  const size_t n = times.size();
  if (n == 0 || time < times[0]) return false;
  if (time >= times[n - 1]) {
    for (int k = 0; k < width; ++k) out[k] = values[(n - 1) * size_t(width) + size_t(k)];
    return true;
  }
  // The keyframe at or before time (times ascend).
  size_t lo = 0, hi = n - 1;
  // times[lo] <= time < times[hi] holds throughout. A lone keyframe was already answered above, so
  // lo + 1 is a valid index afterwards.
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (times[mid] <= time) lo = mid;
    else hi = mid;
  }
  const float span = times[lo + 1] - times[lo];
  const float share = span > 0 ? curves[lo].apply((time - times[lo]) / span) : 0;
  for (int k = 0; k < width; ++k) {
    const float a = values[lo * size_t(width) + size_t(k)];
    const float b = values[(lo + 1) * size_t(width) + size_t(k)];
    // Angles take the short way round.
    const float delta = angles ? spWrapDegrees(b - a) : b - a;
    out[k] = a + delta * share;
  }
  return true;
}

// Keyframe angles are offsets from the bone's setup rotation. The turn from the current pose is
// wrapped too: from 350 towards a target of 10 the difference of -340 becomes 20, so an alpha of
// 0.5 gives 360 rather than 180.
void spRotateTimeline::apply(spSkeleton* skeleton, float time, float alpha) const {
  float v;
  if (!sample(time, &v, true)) return;
  spBone& bone = skeleton->bones[index];
  const float target = bone.data->rotation + v;
  bone.rotation += spWrapDegrees(target - bone.rotation) * alpha;
}

void spTranslateTimeline::apply(spSkeleton* skeleton, float time, float alpha) const {
  float v[2];
  if (!sample(time, v, false)) return;
  spBone& bone = skeleton->bones[index];
  bone.x += (bone.data->x + v[0] - bone.x) * alpha;
  bone.y += (bone.data->y + v[1] - bone.y) * alpha;
}

void spScaleTimeline::apply(spSkeleton* skeleton, float time, float alpha) const {
  float v[2];
  if (!sample(time, v, false)) return;
  spBone& bone = skeleton->bones[index];
  bone.scaleX += (bone.data->scaleX * v[0] - bone.scaleX) * alpha;
  bone.scaleY += (bone.data->scaleY * v[1] - bone.scaleY) * alpha;
}

void spColorTimeline::apply(spSkeleton* skeleton, float time, float alpha) const {
  float v[4];
  if (!sample(time, v, false)) return;
  spSlot& slot = skeleton->slots[index];
  slot.r += (v[0] - slot.r) * alpha;
  slot.g += (v[1] - slot.g) * alpha;
  slot.b += (v[2] - slot.b) * alpha;
  slot.a += (v[3] - slot.a) * alpha;
}

// An attachment can't be blended, so alpha is ignored and the switch happens in full even during a
// fade. The last keyframe at or before time wins.
void spAttachmentTimeline::apply(spSkeleton* skeleton, float time, float) const {
  if (times.empty() || time < times[0]) return;
  size_t i = 0;
  while (i + 1 < times.size() && times[i + 1] <= time) ++i;
  skeleton->slots[slotIndex].attachment =
      names[i].empty() ? nullptr
                       : spSkeleton_getAttachmentForSlotIndex(skeleton, slotIndex, names[i].c_str());
}

void spAnimation_mix(const spAnimation* self, spSkeleton* skeleton, float time, int loop,
                     float alpha) {
  if (!self || !skeleton) return;
  // A looping time is back at the start exactly at the duration: with a duration of 2, time 2
  // poses 0 and time 5 poses 1.
  if (loop && self->duration > 0) time = std::fmod(time, self->duration);
  // The negated comparison sends NaN to 0 as well as negative times.
  if (!(time >= 0)) time = 0;
  for (const spTimeline* t : self->timelines) t->apply(skeleton, time, alpha);
}

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop) {
  spAnimation_mix(self, skeleton, time, loop, 1);
}
