// Skeletal animation: reading a 30-bone, 30-slot skeleton with four
// animations, our reader (parse and build the data) beside a plain jsoncpp
// parse of the same text (the least a reader built on it would do); and one
// frame of 20 such skeletons posed and turned into world vertices.
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"

#include <json/json.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "spine/spine.h"

// The Spine runtime calls these three functions but leaves their bodies to the host program. Empty
// texture hooks let the atlas load without a GL context. No file reader is needed because both the
// atlas and the skeleton JSON are handed over from memory.
void _spAtlasPage_createTexture(spAtlasPage*, const char*) {}
void _spAtlasPage_disposeTexture(spAtlasPage*) {}
char* _spUtil_readFile(const char*, int*) { return nullptr; }

namespace {

constexpr int kBones = 30;
constexpr int kSkeletons = 20;

// One page with one region; the region's name, "part", is the attachment name that each slot in
// the skeleton text asks for, so the two must stay equal.
const char* const kAtlasText = "\npage.png\nsize: 256,256\npart\n  xy: 0, 0\n  size: 32, 32\n";

std::string skeletonText() {
  std::string bones = "{\"name\":\"b0\"}", slots, skin, timelines;
  // b0 has no parent and is written above; each later bone hangs from the one before, so a world
  // transform depends on the whole chain up to it. Rotations wrap below 40: bone 6 gets 42 % 40 =
  // 2 degrees.
  for (int i = 1; i < kBones; ++i)
    bones += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) +
             "\",\"x\":12,\"rotation\":" + std::to_string(i * 7 % 40) + "}";
  for (int i = 0; i < kBones; ++i) {
    const std::string n = std::to_string(i), sep = i ? "," : "";
    slots += sep + "{\"name\":\"s" + n + "\",\"bone\":\"b" + n + "\",\"attachment\":\"part\"}";
    skin += sep + "\"s" + n + "\":{\"part\":{\"width\":32,\"height\":32}}";
    timelines += sep + "\"b" + n +
                 "\":{\"rotate\":[{\"time\":0,\"angle\":0,\"curve\":[0.25,0,0.75,1]},"
                 "{\"time\":0.5,\"angle\":20},{\"time\":1,\"angle\":0}],"
                 "\"translate\":[{\"time\":0,\"x\":0,\"y\":0},{\"time\":1,\"x\":3,\"y\":2}]}";
  }
  std::string animations;
  // The same timelines go under four names. BM_Frame20Skeletons indexes the animations with i % 4,
  // so there must be at least four.
  for (const char* name : {"idle", "idle1", "walk", "hit"})
    animations += std::string(animations.empty() ? "" : ",") + "\"" + name + "\":{\"bones\":{" +
                  timelines + "}}";
  return "{\"bones\":[" + bones + "],\"slots\":[" + slots + "],\"skins\":{\"default\":{" + skin +
         "}},\"animations\":{" + animations + "}}";
}

// Built once on first use and shared by the benchmarks, so making the text and the atlas stays out
// of the timed loops. The atlas has to outlive skeleton data read through it.
struct Fixture {
  std::string text = skeletonText();
  spAtlas* atlas = spAtlas_create(kAtlasText, int(std::strlen(kAtlasText)), "", nullptr);
  ~Fixture() { spAtlas_dispose(atlas); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_SkeletonRead_Halvex(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    // The reader and the data are created and freed inside the loop, so allocation and release
    // count towards the time.
    spSkeletonJson* json = spSkeletonJson_create(f.atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(json, f.text.data(), int(f.text.size()));
    benchmark::DoNotOptimize(data);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
  }
}

void BM_SkeletonRead_JsonCpp(benchmark::State& state) {
  Fixture& f = fixture();
  // The reader is made once, outside the loop; only the parse and the life of the value tree are
  // timed.
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    Json::Value root;
    std::string errors;
    reader->parse(f.text.data(), f.text.data() + f.text.size(), &root, &errors);
    benchmark::DoNotOptimize(root);
  }
}

// What one frame of a screen full of characters costs.
void BM_Frame20Skeletons(benchmark::State& state) {
  Fixture& f = fixture();
  spSkeletonJson* json = spSkeletonJson_create(f.atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(json, f.text.data(), int(f.text.size()));
  // The JSON reader is only needed while reading; the data stays valid without it and is shared by
  // all the skeletons.
  spSkeletonJson_dispose(json);
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  mixes->defaultMix = 0.2f;
  std::vector<spSkeleton*> skeletons;
  std::vector<spAnimationState*> states;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(spSkeleton_create(data));
    skeletons.back()->flipY = 1;
    states.push_back(spAnimationState_create(mixes));
    // Track 0, looping: skeletons 0, 4, 8, 12 and 16 play the first animation, 1, 5, 9, 13 and 17
    // the second.
    spAnimationState_setAnimation(states.back(), 0, data->animations[i % 4], 1);
  }
  float out[8];
  for (auto _ : state) {
    for (int i = 0; i < kSkeletons; ++i) {
      // A fixed step of 1/60 second, whatever the real time taken, so the amount of work doesn't
      // depend on the machine's speed. The order matters: apply poses the bones, the world
      // transform is computed from that pose, and the vertices are computed from the world
      // transform.
      spAnimationState_update(states[size_t(i)], 1 / 60.f);
      spAnimationState_apply(states[size_t(i)], skeletons[size_t(i)]);
      spSkeleton_updateWorldTransform(skeletons[size_t(i)]);
      spSkeleton* sk = skeletons[size_t(i)];
      for (int s = 0; s < sk->slotsCount; ++s) {
        spSlot* slot = sk->drawOrder[s];
        // The cast holds because each slot carries the "part" attachment, which names no type in
        // the JSON and is therefore a region. It yields four x, y pairs, hence the eight floats.
        spRegionAttachment_computeWorldVertices((spRegionAttachment*)slot->attachment, slot->bone, out);
        benchmark::DoNotOptimize(out);
      }
    }
  }
  // States and skeletons point into the mix data and the skeleton data, so they go first and the
  // shared data last.
  for (spAnimationState* s : states) spAnimationState_dispose(s);
  for (spSkeleton* s : skeletons) spSkeleton_dispose(s);
  spAnimationStateData_dispose(mixes);
  spSkeletonData_dispose(data);
}

}  // namespace

BENCHMARK(BM_SkeletonRead_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonRead_JsonCpp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame20Skeletons)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
