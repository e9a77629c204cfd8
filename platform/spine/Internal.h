// Timelines and the helpers the runtime's files share.
#pragma once

#include <vector>

#include "spine/spine.h"

// A keyframe's curve into the next keyframe.
struct spCurve {
  enum Kind { Linear, Stepped, Bezier };
  Kind kind = Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // The eased share of the way for a linear share t in [0, 1].
  float apply(float t) const;
};

struct spTimeline {
  virtual ~spTimeline() = default;
  // Poses skeleton at time (>= 0), blending alpha of the way from the
  // current pose.
  virtual void apply(spSkeleton* skeleton, float time, float alpha) const = 0;
  virtual float duration() const = 0;
};

// Keyframes with `width` values each.
struct spCurveTimeline : spTimeline {
  int index = 0;  // bone or slot
  int width = 1;
  std::vector<float> times;
  std::vector<float> values;  // width per keyframe
  std::vector<spCurve> curves;
  float duration() const override { return times.empty() ? 0 : times.back(); }
  // Interpolates the values at time into out (width floats); false before
  // the first keyframe.
  bool sample(float time, float* out, bool angles) const;
};

struct spRotateTimeline : spCurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha) const override;
};
struct spTranslateTimeline : spCurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha) const override;
};
struct spScaleTimeline : spCurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha) const override;
};
struct spColorTimeline : spCurveTimeline {
  void apply(spSkeleton* skeleton, float time, float alpha) const override;
};

struct spAttachmentTimeline : spTimeline {
  int slotIndex = 0;
  std::vector<float> times;
  std::vector<std::string> names;  // empty: no attachment
  void apply(spSkeleton* skeleton, float time, float alpha) const override;
  float duration() const override { return times.empty() ? 0 : times.back(); }
};

// Angle in (-180, 180].
float spWrapDegrees(float degrees);
// The mesh's atlas UVs from its region-relative ones.
void spUpdateMeshUVs(const float* regionUVs, int count, const spAtlasRegion* region, float* out);
