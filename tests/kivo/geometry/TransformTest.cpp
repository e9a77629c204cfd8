// The lazy transforms against the full composition of the same calls, with
// hand-worked points pinning each convention:
//  - Transform: column vectors, each call acts after the previous ones
//    (KivoTransform2D), except that Scale drops the translation.
//  - KivoRavezTransform: MMatrix, each call acts before the previous ones
//    (o * mmatrix), translations with x negated.
#include <gtest/gtest.h>

#include <vector>

#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/geometry/Transform.h"

namespace {

using Kivo::KivoTransform2D;
using Kivo::KivoVector2;

// One recorded call. Move reads a and b as x and y, Grow as the two factors, Turn reads only a, in
// degrees, and Clear reads neither.
struct Op {
  enum Kind { Move, Turn, Grow, Clear } kind;
  float a = 0, b = 0;
};
Op Tr(float x, float y) { return {Op::Move, x, y}; }
Op Rot(float deg) { return {Op::Turn, deg, 0}; }
Op Sc(float x, float y) { return {Op::Grow, x, y}; }
Op Clr() { return {Op::Clear}; }

// Through the base class, so KivoRavezTransform's overrides are what runs.
void RunOps(Kivo::Transform& t, const std::vector<Op>& ops) {
  // The ops are replayed in list order, which matters: Tr(5, 7) then Sc(2, 3) gives a different
  // matrix from Sc(2, 3) then Tr(5, 7).
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Move: t.Translate(op.a, op.b); break;
      case Op::Turn: t.RotateDeg(op.a); break;
      case Op::Grow: t.Scale(op.a, op.b); break;
      case Op::Clear: t.Reset(); break;
    }
  }
}

// Every call applied straight to a matrix.
KivoTransform2D Full2D(const std::vector<Op>& ops) {
  KivoTransform2D m;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Move: m.Translate(op.a, op.b); break;
      case Op::Turn: m.RotateDeg(op.a); break;
      case Op::Grow: m.Scale(op.a, op.b); break;
      // Everything collected so far is dropped, so only the ops after the last Clear shape the
      // result.
      case Op::Clear: m.LoadIdentity(); break;
    }
  }
  return m;
}

// Builds the reference for KivoRavezTransform by giving each op a matrix of its own and
// multiplying it in at once, with nothing collected or postponed.
MMatrix FullM(const std::vector<Op>& ops) {
  MMatrix m;
  for (const Op& op : ops) {
    MMatrix o;
    switch (op.kind) {
      // Only x changes sign: Tr(3, 4) moves a point by (-3, 4).
      case Op::Move: o.translation(-op.a, op.b, 0); break;
      // rotationZ takes radians. Read through Apply, 90 degrees turns (1, 0) to (0, 1), the
      // opposite way from KivoTransform2D, which gives (0, -1).
      case Op::Turn: o.rotationZ(op.a * 3.1415927f / 180.0f); break;
      case Op::Grow: o.scaling(op.a, op.b, 1); break;
      // The continue belongs to the for loop, so a Clear skips the product below and leaves m as
      // the plain identity.
      case Op::Clear: m.identity(); continue;
    }
    // The newest op stands on the left and reaches the point first. For Sc(2, 3), Tr(5, 7) the
    // point (1, 1) is moved to (-4, 8) and then scaled to (-8, 24). Swapping the operands would
    // give the order of the 2D transform instead.
    m = o * m;
  }
  return m;
}

// Column 3 holds the translation. The z column is left out because z is 0 for these points.
KivoVector2 Apply(const MMatrix& m, KivoVector2 p) {  // column vector (x, y, 0, 1)
  return KivoVector2(m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 3),
                     m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 3));
}

// Runs each op list through both lazy classes and checks three things: the isComplex flag, the
// whole matrix against the eager composition, and one point worked out by hand. The point is
// needed because a lazy class and its reference could share the same wrong convention and still
// agree.
TEST(Transform, LazyFormMatchesFullCompositionInBothConventions) {
  struct Case {
    const char* what;
    std::vector<Op> ops;
    // One flag serves both classes, so they must leave the simple form on the same op lists.
    bool complex;
    KivoVector2 in, viaTransform, viaRavez;
  };
  // As an example, Tr(1, 2), Rot(90), Tr(3, 4) on (0, 0): the 2D path goes (1, 2), (2, -1), (5,
  // 3), while the MMatrix path runs the list backwards through (-3, 4), (-4, -3), (-5, -1).
  const Case cases[] = {
      {"fresh", {}, false, {3, 4}, {3, 4}, {3, 4}},
      {"scale, translate", {Sc(2, 3), Tr(5, 7)}, false, {1, 1}, {7, 10}, {-8, 24}},
      {"translate, scale", {Tr(5, 7), Sc(2, 3)}, true, {1, 1}, {2, 3}, {-3, 10}},
      {"translate, scale, translate",
       {Tr(5, 7), Sc(2, 3), Tr(1, 1)},
       true,
       {1, 1},
       {3, 4},
       {-5, 13}},
      {"rotate 90, translate", {Rot(90), Tr(10, 0)}, false, {1, 0}, {10, -1}, {0, -9}},
      {"translate, rotate 90", {Tr(10, 0), Rot(90)}, false, {1, 0}, {0, -11}, {-10, 1}},
      {"translate, rotate 90, translate",
       {Tr(1, 2), Rot(90), Tr(3, 4)},
       false,
       {0, 0},
       {5, 3},
       {-5, -1}},
      {"rotations add up", {Rot(30), Rot(60)}, false, {1, 0}, {0, -1}, {0, 1}},
      {"one mirror stays simple", {Sc(-1, 1)}, false, {2, 3}, {-2, 3}, {-2, 3}},
      {"second mirror is complex", {Sc(-1, 1), Sc(-1, 1)}, true, {2, 3}, {2, 3}, {2, 3}},
      {"negative scale other than a mirror", {Sc(-2, 1)}, true, {1, 1}, {-2, 1}, {-2, 1}},
      {"scales multiply", {Sc(2, 2), Sc(3, 1)}, false, {1, 1}, {6, 2}, {6, 2}},
      {"scale, rotate", {Sc(2, 2), Rot(90)}, true, {1, 0}, {0, -2}, {0, 2}},
      {"rotate, scale", {Rot(90), Sc(2, 2)}, true, {1, 0}, {0, -2}, {0, 2}},
      // These two cannot be held as numbers: the later call has to act on the
      // collected post-translation.
      {"scale, translate, scale", {Sc(2, 3), Tr(5, 7), Sc(2, 2)}, true, {1, 1}, {4, 6}, {-6, 27}},
      {"rotate, translate, rotate",
       {Rot(90), Tr(10, 0), Rot(90)},
       true,
       {1, 0},
       {-1, -10},
       {-1, -10}},
      {"scale 2 about (10, 20)", {Sc(2, 2), Tr(-10, -20)}, false, {11, 20}, {12, 20}, {42, 0}},
      {"pre-translation back to zero",
       {Tr(3, 0), Tr(-3, 0), Sc(2, 2)},
       false,
       {1, 1},
       {2, 2},
       {2, 2}},
      {"letterbox: shift, then scale", {Tr(0, 512), Sc(2, 2)}, true, {10, 10}, {20, 20}, {20, 532}},
      {"reset returns to simple",
       {Tr(5, 7), Sc(2, 3), Clr(), Tr(1, 0)},
       false,
       {1, 1},
       {2, 1},
       {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);

    Kivo::Transform t;
    RunOps(t, c.ops);
    // Checked before the matrix is asked for, so the flag reflects the calls alone.
    EXPECT_EQ(t.isComplex, c.complex);
    const KivoTransform2D& m = t.GetMatrix();
    const KivoTransform2D full = Full2D(c.ops);
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col)
        EXPECT_NEAR(m.At(r, col), full.At(r, col), 1e-5f) << r << col;
    const KivoVector2 p = m * c.in;
    EXPECT_NEAR(p.x, c.viaTransform.x, 1e-4f);
    EXPECT_NEAR(p.y, c.viaTransform.y, 1e-4f);

    Kivo::KivoRavezTransform rt;
    RunOps(rt, c.ops);
    EXPECT_EQ(rt.isComplex, c.complex);
    const MMatrix& mm = rt.GetMMatrix();
    const MMatrix fullM = FullM(c.ops);
    // Comparing the raw array covers the z and w entries too, which Apply never reads.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(mm.m[i], fullM.m[i], 1e-4f) << "m[" << i << "]";
    const KivoVector2 q = Apply(mm, c.in);
    EXPECT_NEAR(q.x, c.viaRavez.x, 1e-4f);
    EXPECT_NEAR(q.y, c.viaRavez.y, 1e-4f);
  }
}

// Interleaves reads with further calls, which the table above does not do, since it reads each
// matrix only after its last op.
TEST(Transform, MatrixIsBuiltOnDemandAndCallsAfterItStillCount) {
  Kivo::Transform t;
  t.Translate(5, 0);
  EXPECT_FLOAT_EQ(t.GetMatrix().m02, 5);
  // A call after the matrix was read invalidates it.
  t.RotateDeg(90);
  // The origin shows the translation alone: (5, 0) turned by 90 degrees becomes (0, -5).
  const KivoVector2 p = t.GetMatrix() * KivoVector2(0, 0);
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.y, -5, 1e-5f);

  Kivo::KivoRavezTransform rt;
  rt.Translate(3, 4);
  // m[12] and m[13] are the x and y translation in the flat array.
  EXPECT_FLOAT_EQ(rt.GetMMatrix().m[12], -3);
  EXPECT_FLOAT_EQ(rt.GetMMatrix().m[13], 4);
  rt.Translate(1, 1);
  // Both moves must be in the rebuilt matrix: x is -(3 + 1) and y is 4 + 1. A stale matrix would
  // still show -3 and 4.
  EXPECT_FLOAT_EQ(rt.GetMMatrix().m[12], -4);
  EXPECT_FLOAT_EQ(rt.GetMMatrix().m[13], 5);
}

}  // namespace
