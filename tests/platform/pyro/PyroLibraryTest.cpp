/*
 * Runs effect texts through the particle library against a device that records what it is asked to
 * do. Most tests take one path: load a text, have the effect create its textures, make an emitter
 * by name, step it through run or Move, call Render, then compare the recorded calls and copied
 * quads with values worked out by hand. Textures have to be created before a Render whose quads
 * are to show them, and the recorded lists are cleared between phases so that each check sees its
 * own calls. A table of malformed texts at the end pins the exact error message for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/pyro/PyroFormat.h"
#include "platform/pyro/PyroParticles.h"
#include "tests/platform/pyro/PyroTestSupport.h"

namespace pyrotest {
namespace {

using PyroParticles::IPyroParticleEmitter;

// Holds its own copy of the pixels, so a test can compare them whatever becomes of the bitmap they
// came from.
class RecordedTexture : public PG::ITexture {
 public:
  explicit RecordedTexture(std::vector<unsigned char> pixels) : pixels(std::move(pixels)) {}
  std::vector<unsigned char> pixels;
};

// One RenderQuads call with the texture and blending in force at that moment. The vertices are
// copied, so a draw keeps its values when the same vertex buffer is filled again for the next one.
struct Draw {
  const PG::ITexture* texture;
  int source, destination;
  std::vector<PG::Vertex> vertices;  // four a quad
};

// Records the device calls in order and the quads of every RenderQuads.
class RecordingDevice : public PG::IDevice {
 public:
  // Answers success without a record, so the exact call lists in the tests do not depend on render
  // states.
  int SetRenderState(unsigned, unsigned) override { return 0; }
  int SetBlendFunc(int s, int d) override {
    calls.push_back("blend");
    // Kept as state, as on a real device: RenderQuads copies the pair into the draw it records.
    source = s, destination = d;
    return 0;
  }
  int CreateVertexBuffer(PG::IVertexBuffer** out, unsigned count, unsigned size, unsigned,
                         unsigned) override {
    calls.push_back("buffer");
    // RenderQuads reads the buffer back as PG::Vertex, so another vertex size would make every
    // recorded position meaningless.
    EXPECT_EQ(size, sizeof(PG::Vertex));
    *out = new PlainBuffer(size_t(count) * size);
    return 0;
  }
  // Fails and leaves the out pointer alone, so quads have to be drawn without an index buffer from
  // this device.
  int CreateIndexBuffer(PG::IIndexBuffer**, unsigned, unsigned) override { return -1; }
  int CreateTexture(PG::ITexture** out, PG::CBitmap* bitmap, unsigned) override {
    calls.push_back("texture");
    const unsigned char* p = bitmap->GetPixels();
    *out = new RecordedTexture(
        std::vector<unsigned char>(p, p + bitmap->GetWidth() * bitmap->GetHeight() * 4));
    // Plain pointers for comparing identity and reading pixels; the list does not keep a texture
    // alive.
    textures.push_back(*out);
    return 0;
  }
  int CreateBitmap(PG::CBitmap** out, unsigned char* pixels, unsigned w, unsigned h,
                   unsigned extra) override {
    calls.push_back("bitmap");
    *out = new PG::CBitmap(pixels, w, h, extra);
    return 0;
  }
  int SetWorldMatrix(const float*) override { return 0; }
  int SetTexture(unsigned, PG::ITexture* t) override {
    calls.push_back("settexture");
    current = t;
    return 0;
  }
  int RenderQuads(PG::IVertexBuffer* buffer, unsigned first, unsigned count, unsigned) override {
    calls.push_back("quads");
    // The first index and the count are in quads, four vertices each: first 2 starts at vertex 8.
    const auto* v = reinterpret_cast<const PG::Vertex*>(buffer->GetBuffer()) + first * 4;
    draws.push_back(Draw{current, source, destination, std::vector<PG::Vertex>(v, v + count * 4)});
    return 0;
  }
  bool IsRGBA() override { return false; }

  std::vector<std::string> calls;
  std::vector<PG::ITexture*> textures;
  std::vector<Draw> draws;
  PG::ITexture* current = nullptr;
  // No test expects -1 as a blend factor, so a draw made before any SetBlendFunc shows up as a
  // mismatch.
  int source = -1, destination = -1;
};

// The mean of corners 0 and 2, which lie opposite each other. Quad 1 uses vertices 4 and 6.
float centreX(const Draw& d, size_t quad) {
  return (d.vertices[quad * 4].x + d.vertices[quad * 4 + 2].x) / 2;
}
float centreY(const Draw& d, size_t quad) {
  return (d.vertices[quad * 4].y + d.vertices[quad * 4 + 2].y) / 2;
}
// The length of the top edge, top-right x minus top-left x; this is the particle's size as long as
// the quad is not turned.
float side(const Draw& d, size_t quad) { return d.vertices[quad * 4 + 1].x - d.vertices[quad * 4].x; }

// Bursts of 3 and 2 and sizes of 8 and 4 keep the two emitters apart in the recorded draws. A size
// curve with the single stop at time 0 stays constant through life. The text must begin with the
// line "pyro 1", because the long-file test cuts off exactly that many characters.
const char* const kTwoEmitters =
    "pyro 1\n"
    "# two layers of one effect\n"
    "texture glow 1 1\n/wAA/w==\nend\n"
    "texture smoke 2 1\nAAD/gAAA/4A=\nend\n"
    "emitter sparks\n  texture glow\n  blend additive\n  burst 3\n  life 1 1\n  size 0 8\nend\n"
    "emitter cloud\n  texture smoke\n  blend normal\n  burst 2\n  life 1 1\n  size 0 4\nend\n";

class PyroLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = makeLibrary(&device_);
    // A fatal failure in SetUp keeps the test body from running, so the tests use lib_ without
    // checking it.
    ASSERT_TRUE(lib_);
  }
  // Uses EXPECT because ASSERT cannot leave a function that returns a value. The caller therefore
  // gets a null effect on failure and has to ASSERT_TRUE it before use.
  EffectPtr loadOrFail(const std::string& text) {
    EffectPtr fx = load(*lib_, text);
    EXPECT_TRUE(fx) << lib_->GetLastError();
    return fx;
  }
  // Declared before lib_, so it is destroyed after it: the library's deleter calls Shutdown while
  // the device still exists.
  RecordingDevice device_;
  LibraryPtr lib_;
};

TEST(PyroLibrary, SpeaksOnlyItsOwnInterfaceVersion) {
  // The lowest byte of the version is free and the rest has to match: 0x10100 to 0x101FF are
  // accepted, while 0x1000E and 0x2010E differ above that byte and give null.
  for (unsigned v : {0x1010Eu, 0x10100u, 0x101FFu}) {
    auto* lib = PyroParticles::CreateParticleLibrary(v, 0);
    EXPECT_NE(lib, nullptr) << std::hex << v;
    PyroParticles::DestroyParticleLibrary(lib);
  }
  for (unsigned v : {0u, 0x1000Eu, 0x2010Eu})
    EXPECT_EQ(PyroParticles::CreateParticleLibrary(v, 0), nullptr) << std::hex << v;
}

TEST_F(PyroLibraryTest, DrawsEachEmitterWithItsTextureAndBlending) {
  EffectPtr fx = loadOrFail(kTwoEmitters);
  ASSERT_TRUE(fx);
  ASSERT_EQ(fx->GetNumEmitters(), 2);
  EXPECT_STREQ(fx->GetEmitter(1)->GetName(), "cloud");
  // Indices run from 0 to 1 here; one past the end and a negative one both give null.
  EXPECT_EQ(fx->GetEmitter(2), nullptr);
  EXPECT_EQ(fx->GetEmitter(-1), nullptr);
  ASSERT_EQ(fx->CreateTextures(), 0);
  ASSERT_EQ(device_.textures.size(), 2u);
  // Each texture goes through a bitmap, in file order. There is no "buffer" yet, since the vertex
  // buffer is made by the first Render.
  EXPECT_EQ((std::vector<std::string>{"bitmap", "texture", "bitmap", "texture"}), device_.calls);
  EXPECT_EQ(static_cast<RecordedTexture*>(device_.textures[1])->pixels,
            (std::vector<unsigned char>{0, 0, 255, 128, 0, 0, 255, 128}));

  EmitterPtr sparks(fx->CreateEmitter("sparks")), cloud(fx->CreateEmitter("cloud"));
  ASSERT_TRUE(sparks && cloud);
  EXPECT_EQ(fx->CreateEmitter("nothing"), nullptr);
  // One step of 0.1 s is enough to release the burst, and with a life of 1 s the particles are all
  // still there to draw.
  run(*sparks, 0, 1, 0.1f, 50, 60);
  run(*cloud, 0, 1, 0.1f, 50, 60);
  // Set after the particles were born at (50, 60), so finding them at (1050, 2060) proves that the
  // offset is applied at drawing and not at birth. The cloud gets no offset and has to stay at 50.
  sparks->SetOffset(1000, 2000, 0);
  device_.calls.clear();
  sparks->Render();
  cloud->Render();
  EXPECT_EQ((std::vector<std::string>{"buffer", "settexture", "blend", "quads", "buffer",
                                      "settexture", "blend", "quads"}),
            device_.calls);
  ASSERT_EQ(device_.draws.size(), 2u);
  const Draw& a = device_.draws[0];
  EXPECT_EQ(a.texture, device_.textures[0]);
  EXPECT_EQ(a.source, 4);
  EXPECT_EQ(a.destination, 1) << "additive is (4, 1)";
  // A burst of 3 at four corners each; the cloud's burst of 2 gives 8.
  ASSERT_EQ(a.vertices.size(), 12u);
  EXPECT_FLOAT_EQ(centreX(a, 0), 1050);
  EXPECT_FLOAT_EQ(centreY(a, 0), 2060) << "the offset is added when drawing";
  EXPECT_FLOAT_EQ(side(a, 0), 8);
  // Corners in order top-left, top-right, bottom-right, bottom-left with
  // the whole texture across them.
  const std::vector<std::pair<float, float>> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.vertices[i].u, uv[i].first);
    EXPECT_EQ(a.vertices[i].v, uv[i].second);
    EXPECT_EQ(a.vertices[i].color, 0xFFFFFFFFu);
  }
  const Draw& b = device_.draws[1];
  EXPECT_EQ(b.texture, device_.textures[1]);
  EXPECT_EQ(b.source, 4);
  EXPECT_EQ(b.destination, 5) << "normal blending is (4, 5)";
  EXPECT_EQ(b.vertices.size(), 8u);
  EXPECT_FLOAT_EQ(centreX(b, 0), 50);

  device_.calls.clear();
  sparks->Render();
  EXPECT_EQ((std::vector<std::string>{"settexture", "blend", "quads"}), device_.calls)
      << "the vertex buffer is made once";
}

TEST_F(PyroLibraryTest, ColourAlphaAndSizeFollowTheParticlesLife) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") +
                            "emitter e\n texture t\n burst 1\n life 2 2\n"
                            " colour 0 255 0 0  1 0 0 255\n alpha 0 1  0.5 1  1 0\n"
                            " size 0 10 1 30\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  // With t as age over the 2 s life, red falls from 255 to 0 while blue rises, and size is 10 +
  // 20t. At t 0.25 red is 191 (BF), blue 64 (40) and the side 15. At t 0.75 alpha is half way from
  // 1 to 0, so 128 (80). The colour word holds alpha, red, green and blue from the high byte down.
  struct Case {
    float age;
    unsigned colour;
    float side;
  };
  // Stops at 0 and 1 of a 2 s life; alpha holds 1 to half-life, then fades.
  const Case cases[] = {
      {0.5f, 0xFFBF0040u, 15},  // t 0.25
      {1.0f, 0xFF800080u, 20},  // t 0.5
      {1.5f, 0x804000BFu, 25},  // t 0.75
  };
  float age = 0;
  // A particle does not age in the step that bears it, so this tiny step releases the burst and
  // the ages that follow can be read as the particle's own.
  e->Move(0, 1e-7f, 0, 0, 0, true);  // the burst, all but unaged
  for (const Case& c : cases) {
    // The step is the difference to the wanted age, so the particle lands on it: 0.5 s each time.
    // Emission is off.
    age = run(*e, age, 1, c.age - age, 0, 0, false);
    device_.draws.clear();
    e->Render();
    ASSERT_EQ(device_.draws.size(), 1u);
    EXPECT_EQ(device_.draws[0].vertices[0].color, c.colour) << std::hex << "at " << c.age;
    EXPECT_NEAR(side(device_.draws[0], 0), c.side, 1e-3) << "at " << c.age;
  }
}

TEST_F(PyroLibraryTest, ParticlesFlyWithSpeedAndGravity) {
  // Equal bounds for life and speed and a spread of 0 take chance out of the flight. Angle 0
  // points along x, so x shows speed alone and y gravity alone.
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") +
                            "emitter e\n texture t\n burst 1\n life 10 10\n speed 100 100\n"
                            " angle 0\n spread 0\n gravity 0 50\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  // At speed 100 a step of 0.01 s covers 1 unit, so 99 steps lead from 10 to 109. Gravity is added
  // to the velocity before the position moves; the other order would sum 0 to 98 and give 24.255,
  // which the tolerance of 0.05 rejects.
  run(*e, 0, 100, 0.01f, 10, 20);
  e->Render();
  ASSERT_EQ(device_.draws.size(), 1u);
  // Born in the first step, it flies the other 99.
  EXPECT_NEAR(centreX(device_.draws[0], 0), 109, 0.05);
  // Euler steps: y gains 50 * dt^2 * (1 + 2 + ... + 99) = 24.75.
  EXPECT_NEAR(centreY(device_.draws[0], 0), 20 + 24.75, 0.05);
}

TEST_F(PyroLibraryTest, AMovingEmitterLaysItsParticlesAlongThePath) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") + "emitter e\n texture t\n rate 100\n life 5 5\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  // Gives the emitter its starting point at 0 and emits next to nothing: 100 a second for a
  // millionth of a second is 0.0001 of a particle.
  e->Move(0, 1e-6f, 0, 0, 0, true);
  e->Move(0, 0.1f, 100, 0, 0, true);
  e->Render();
  ASSERT_EQ(device_.draws.size(), 1u);
  const Draw& d = device_.draws[0];
  ASSERT_EQ(d.vertices.size(), 40u) << "100 a second for 0.1 s";
  // The ten births are spread evenly over the step, the oldest first: quad 0 at 10, quad 9 at 100.
  // Without a speed they stay where they were born.
  for (size_t q = 0; q < 10; ++q) EXPECT_NEAR(centreX(d, q), 10.0f * float(q + 1), 1e-3);
}

TEST_F(PyroLibraryTest, AStepOfZeroChangesNothing) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") +
                            "emitter e\n texture t\n rate 50\n life 1 3\n speed 10 90\n"
                            " spread 360\n gravity 0 30\n colour 0 255 255 255 1 0 0 0\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  // Half a second with random life, speed and direction plus a fading colour, so that a change to
  // any of these would show in the vertices.
  float age = run(*e, 0, 30, 1 / 60.0f, 200, 200);
  e->Render();
  const int before = e->GetNumParticles();
  ASSERT_GT(before, 0);
  // Emission stays on and the emitter jumps to (500, 500), yet with no time passing neither a
  // birth nor a shift of the living particles is allowed.
  for (int i = 0; i < 50; ++i) e->Move(age, 0, 500, 500, 0, true);
  e->Render();
  ASSERT_EQ(device_.draws.size(), 2u);
  EXPECT_EQ(e->GetNumParticles(), before);
  ASSERT_EQ(device_.draws[0].vertices.size(), device_.draws[1].vertices.size());
  // Compares bytes, not values within a tolerance, so even rounding that creeps in over the 50
  // calls fails.
  EXPECT_EQ(0, std::memcmp(device_.draws[0].vertices.data(), device_.draws[1].vertices.data(),
                           device_.draws[0].vertices.size() * sizeof(PG::Vertex)));
}

TEST_F(PyroLibraryTest, WithoutEmissionParticlesDieOutAndTheEmitterEnds) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") + "emitter e\n texture t\n rate 60\n life 0.5 1\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  EXPECT_TRUE(e->IsActive()) << "a new emitter is about to emit";
  float age = run(*e, 0, 60, 1 / 60.0f, 0, 0);
  const int alive = e->GetNumParticles();
  ASSERT_GT(alive, 20);
  // Six steps are 0.1 s, less than the shortest life of 0.5 s, so the youngest particles are still
  // there and keep the emitter active.
  age = run(*e, age, 6, 1 / 60.0f, 0, 0, false);
  EXPECT_TRUE(e->IsActive());
  EXPECT_LT(e->GetNumParticles(), alive + 1) << "nothing new once emission stops";
  // Emission has now been off for 1.1 s in all, longer than the longest life of 1 s, so no
  // particle can be left.
  age = run(*e, age, 60, 1 / 60.0f, 0, 0, false);
  EXPECT_EQ(e->GetNumParticles(), 0);
  EXPECT_FALSE(e->IsActive());
  device_.calls.clear();
  e->Render();
  EXPECT_TRUE(device_.calls.empty()) << "nothing is drawn";
}

TEST_F(PyroLibraryTest, ABurstEndsAfterItsDurationEvenWhileAskedToEmit) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") +
                            "emitter e\n texture t\n burst 40\n rate 100\n duration 0.1\n"
                            " life 0.3 0.3\n max 60\nend\n");
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  // The burst of 40 plus 100 a second for 0.05 s gives 45, and the next step adds 5 more. The
  // limit of 60 is never reached, so it is the duration that stops the count at 50.
  float age = run(*e, 0, 1, 0.05f, 0, 0);
  EXPECT_EQ(e->GetNumParticles(), 45);
  age = run(*e, age, 1, 0.05f, 0, 0);
  EXPECT_EQ(e->GetNumParticles(), 50);
  age = run(*e, age, 2, 0.05f, 0, 0);
  EXPECT_EQ(e->GetNumParticles(), 50) << "no emission after 0.1 s";
  EXPECT_TRUE(e->IsActive());
  // At 0.5 s in all. The last particles were born by 0.1 s and live 0.3 s, so the emitter has
  // ended although run still asks it to emit.
  run(*e, age, 6, 0.05f, 0, 0);
  EXPECT_FALSE(e->IsActive());
}

TEST_F(PyroLibraryTest, TheParticleLimitHolds) {
  EffectPtr fx = loadOrFail("pyro 1\n" + texture("t") +
                            "emitter e\n texture t\n burst 500\n rate 100000\n life 9 9\n max 70\nend\n");
  ASSERT_TRUE(fx);
  EmitterPtr e = firstEmitter(*fx);
  // The burst of 500 and 50000 more per step both run into the limit. Lives of 9 s outlast these
  // 2.5 s, so the count sits at exactly 70. Textures are not needed because nothing is drawn.
  run(*e, 0, 5, 0.5f, 0, 0);
  EXPECT_EQ(e->GetNumParticles(), 70);
}

TEST_F(PyroLibraryTest, EmittersOfOneDefinitionDifferAndRepeatFromRunToRun) {
  const std::string text = "pyro 1\n" + texture("t") +
                           "emitter e\n texture t\n rate 30\n life 2 2\n speed 10 100\n"
                           " spread 360\n seed 7\nend\n";
  // Makes which + 1 emitters, runs only the last and returns the x of all its corners. The earlier
  // ones stay alive meanwhile, so the result depends on the place in the order of creation.
  auto positions = [&](PyroParticles::IPyroFile& fx, int which) {
    std::vector<EmitterPtr> made;
    for (int i = 0; i <= which; ++i) made.push_back(firstEmitter(fx));
    run(*made.back(), 0, 30, 1 / 30.0f, 0, 0);
    device_.draws.clear();
    made.back()->Render();
    std::vector<float> xs;
    for (const PG::Vertex& v : device_.draws.at(0).vertices) xs.push_back(v.x);
    return xs;
  };
  EffectPtr one = loadOrFail(text), two = loadOrFail(text);
  ASSERT_TRUE(one && two);
  one->CreateTextures();
  two->CreateTextures();
  EXPECT_EQ(positions(*one, 0), positions(*two, 0));
  // The file already made one emitter for the check above, so this runs the third made from it. It
  // has to differ from a file's first although the definition and its seed are the same.
  EXPECT_NE(positions(*one, 1), positions(*two, 0));
}

TEST_F(PyroLibraryTest, EmittersOutliveTheirFileAndDrawNothingWithoutTextures) {
  EffectPtr fx = loadOrFail(kTwoEmitters);
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  run(*e, 0, 1, 0.1f, 0, 0);
  // The reverse of the order in which these locals would go: the emitter has to hold whatever it
  // still needs to draw once the file is released.
  fx.reset();
  e->Render();
  ASSERT_EQ(device_.draws.size(), 1u);
  EXPECT_EQ(device_.draws[0].texture, nullptr) << "the textures went with the file";
}

TEST_F(PyroLibraryTest, AfterShutdownLivingEffectsDrawNothing) {
  EffectPtr fx = loadOrFail(kTwoEmitters);
  ASSERT_TRUE(fx);
  fx->CreateTextures();
  EmitterPtr e = firstEmitter(*fx);
  run(*e, 0, 1, 0.1f, 0, 0);
  // The deleter shuts the library down and destroys it while the effect and the emitter live on.
  // Both are used below and released only at the end of the test, after the library is gone.
  lib_.reset();
  device_.calls.clear();
  e->Render();
  EXPECT_TRUE(device_.calls.empty());
  EXPECT_EQ(fx->CreateTextures(), -1);
}

TEST_F(PyroLibraryTest, ReadsLongFilesInPiecesUntilAShortRead) {
  std::string text = "pyro 1\n";
  while (text.size() < 20000) text += "# padding so the file spans several reads\n";
  // Pointer arithmetic comes first here: it skips the 7 characters of the header line, which the
  // text already has at its top. Both emitters then lie beyond the first 20000 bytes, so a reader
  // that stops after its first piece finds none.
  text += kTwoEmitters + std::string("pyro 1\n").size();
  EffectPtr fx = loadOrFail(text);
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->GetNumEmitters(), 2);
}

struct BadFile {
  const char* what;
  // A std::string, since one case carries a zero byte. That case passes its length of 24 (7 for
  // the header, 13 up to the zero, the zero, then 3), because a plain literal would end at the
  // zero.
  std::string text;
  const char* error;
};

// Named by its case, so test names stay the same from build to build.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class PyroFormatErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(PyroFormatErrors, AreRefusedWithTheLineAndReason) {
  RecordingDevice device;
  LibraryPtr lib = makeLibrary(&device);
  EXPECT_FALSE(load(*lib, GetParam().text));
  // The whole message has to match, line number included. It is copied into a string so that the
  // text is compared and not the pointer.
  EXPECT_EQ(std::string(lib->GetLastError()), GetParam().error);
}

// Names the texture t without defining it, so the text placed before it has to do so.
const std::string kEmitter = "emitter e\n texture t\nend\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PyroFormatErrors,
    ::testing::Values(
        BadFile{"empty", "", "line 0: the file does not start with 'pyro 1'"},
        BadFile{"no header", "emitter e\n", "line 1: the file does not start with 'pyro 1'"},
        BadFile{"version", "pyro 2\n", "line 1: format version 2 is not 1"},
        BadFile{"control byte", std::string("pyro 1\nemitter spark\0le\n", 24),
                "line 2: a control byte in the text"},
        BadFile{"no emitter", "pyro 1\n" + texture("t"), "line 4: the file has no emitter"},
        BadFile{"section", "pyro 1\nshape x\n", "line 2: unknown section 'shape'"},
        BadFile{"key", "pyro 1\n" + texture("t") + "emitter e\n texture t\n wobble 3\nend\n",
                "line 7: unknown emitter key 'wobble'"},
        BadFile{"unknown texture", "pyro 1\nemitter e\n texture t\nend\n",
                "line 3: no texture 't'"},
        BadFile{"no texture", "pyro 1\nemitter e\n rate 3\nend\n",
                "line 4: emitter 'e' names no texture"},
        BadFile{"unended", "pyro 1\n" + texture("t") + "emitter e\n texture t\n",
                "line 6: emitter 'e' has no 'end'"},
        BadFile{"short pixels", "pyro 1\ntexture t 2 2\n/////w==\nend\n" + kEmitter,
                "line 4: texture 't' needs 16 bytes, has 4"},
        BadFile{"long pixels", "pyro 1\ntexture t 1 1\nAAAAAAAA\nend\n" + kEmitter,
                "line 3: texture 't' needs 4 bytes, has 6"},
        BadFile{"after padding", "pyro 1\ntexture t 2 1\n/////w==\n/////w==\nend\n" + kEmitter,
                "line 4: the texture data is not base64"},
        BadFile{"bad base64", "pyro 1\ntexture t 1 1\n/////w!=\nend\n" + kEmitter,
                "line 3: the texture data is not base64"},
        BadFile{"huge texture", "pyro 1\ntexture t 5000 1\n",
                "line 2: 5000 is outside 1 .. 1024"},
        BadFile{"twice", "pyro 1\n" + texture("t") + kEmitter + kEmitter,
                "line 8: emitter 'e' is defined twice"},
        BadFile{"not a number", "pyro 1\n" + texture("t") + "emitter e\n rate fast\n",
                "line 6: 'fast' is not a number"},
        BadFile{"nan", "pyro 1\n" + texture("t") + "emitter e\n rate nan\n",
                "line 6: 'nan' is not a number"},
        BadFile{"negative life", "pyro 1\n" + texture("t") + "emitter e\n life -1 2\n",
                "line 6: -1 is outside 0.001 .. 10000"},
        BadFile{"life range", "pyro 1\n" + texture("t") + "emitter e\n life 2 1\n",
                "line 6: 1 is outside 2 .. 10000"},
        BadFile{"arity", "pyro 1\n" + texture("t") + "emitter e\n speed 3\n",
                "line 6: 'speed' takes 2 values"},
        BadFile{"curve times", "pyro 1\n" + texture("t") + "emitter e\n alpha 0.5 1 0.2 0\n",
                "line 6: times of 'alpha' must ascend"},
        BadFile{"curve groups", "pyro 1\n" + texture("t") + "emitter e\n colour 0 1 2\n",
                "line 6: 'colour' takes groups of a time and 3 values"},
        BadFile{"blend", "pyro 1\n" + texture("t") + "emitter e\n blend multiply\n",
                "line 6: blend is 'additive' or 'normal'"},
        BadFile{"particles", "pyro 1\n" + texture("t") + "emitter e\n max 20000\n",
                "line 6: 20000 is outside 1 .. 10000"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
      // Test names may hold only letters, digits and underscores, so "no header" becomes
      // "no_header". The descriptions have to stay distinct after that change.
      std::string n = info.param.what;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
}  // namespace pyrotest
