// The sprite tree through a recording drawing context: drawing order by
// layer, composition of transforms, alphas and colours, tree edits, walks
// that change the tree, hit tests, and the updater list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"
#include "tests/foundation/sprites/SpriteTestSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::SharedItemRef;
using Kivo::TDrawSpec;
using Kivo::TPoint;
using spritetest::Borrow;
using spritetest::Own;
using spritetest::PixelImage;
using spritetest::RecordingGraphics;

// A sprite that reports its own draw by label and may run an action there.
class LabelSprite : public TSprite {
 public:
  LabelSprite(int layer, std::string label, std::vector<std::string>* out)
      : TSprite(layer), label_(std::move(label)), out_(out) {}
  // The label goes into the list before the action runs, so a sprite that edits the tree from its
  // action is already on record.
  void DrawSprite(Kivo::Graphics*, const TDrawSpec& composed) override {
    out_->push_back(label_ +
                    (composed.alpha != 1.0f ? " a" + spritetest::num(composed.alpha) : ""));
    if (onDraw) onDraw();
  }
  std::function<void()> onDraw;

 private:
  std::string label_;
  std::vector<std::string>* out_;
};

class SpriteTreeTest : public ::testing::Test {
 protected:
  std::shared_ptr<LabelSprite> Label(int layer, const std::string& label) {
    return std::make_shared<LabelSprite>(layer, label, &drawn_);
  }
  // Starts from a neutral spec: no offset, alpha 1 and scale 1. Depth counts the levels drawn
  // below the root: 0 is the root alone, 1 adds its children, and -1 sets no limit.
  void DrawRoot(const TSprite::Ptr& root, int depth = -1) {
    root->Draw(&g_, TDrawSpec(KivoVector2(0, 0), 1, 1), depth);
  }
  graphicstest::Log log_;
  RecordingGraphics g_;
  std::vector<std::string> drawn_;
};

TEST_F(SpriteTreeTest, LayersDrawAroundTheParentInOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> children;  // added in this order
    bool noSort;
    int depth;
    std::vector<std::string> want;
  };
  // In the first case the layers sort to -2, -1, 0, 3 and the parent falls between -1 and 0. In
  // the unsorted case the list stays -1, 2, -3: the pass under the parent draws m1 and stops at
  // c2, and the pass over it takes the rest, m3 included although its layer is negative.
  const std::vector<Case> cases = {
      {"negative layers under the parent, the rest over it",
       {{3, "c3"}, {0, "c0"}, {-1, "m1"}, {-2, "m2"}},
       false,
       -1,
       {"m2", "m1", "parent", "c0", "c3"}},
      {"equal layers keep the order they were added in",
       {{1, "first"}, {-1, "under"}, {1, "second"}, {1, "third"}},
       false,
       -1,
       {"under", "parent", "first", "second", "third"}},
      {"unsorted: the negative pass stops at the first non-negative child",
       {{-1, "m1"}, {2, "c2"}, {-3, "m3"}},
       true,
       -1,
       {"m1", "parent", "c2", "m3"}},
      {"depth 0 draws the sprite alone", {{-1, "m1"}, {1, "c1"}}, false, 0, {"parent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawn_.clear();
    auto parent = Label(0, "parent");
    for (const auto& child : c.children)
      parent->AddChild(Label(child.first, child.second), c.noSort);
    DrawRoot(parent, c.depth);
    EXPECT_EQ(drawn_, c.want);
  }

  // Depth 1 reaches the children but not the grandchildren; a resort keeps
  // equal layers in insertion order.
  drawn_.clear();
  auto root = Label(0, "root");
  auto a = Label(1, "a"), b = Label(1, "b"), grand = Label(0, "grand");
  root->AddChild(a);
  root->AddChild(b);
  a->AddChild(grand);
  root->ResortSprites();
  DrawRoot(root, 1);
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "a", "b"}));
  drawn_.clear();
  DrawRoot(root);
  // A child's whole subtree is drawn before its next sibling.
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "a", "grand", "b"}));

  // A hidden sprite draws nothing of its subtree.
  drawn_.clear();
  a->SetVisible(false);
  DrawRoot(root);
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "b"}));
}

TEST_F(SpriteTreeTest, TreeEditsKeepOneParentAndSortOnlyOnChange) {
  auto p1 = Label(0, "p1"), p2 = Label(0, "p2");
  auto c = Label(5, "c"), d = Label(7, "d");
  p1->AddChild(c);
  p1->AddChild(d);
  p1->AddChild(c);  // already here: no second entry, no re-sort
  EXPECT_EQ(p1->GetChildCount(), 2u);
  // With layer 1 d belongs before c at 5, but the list keeps its old order until something sorts
  // it.
  d->SetLayer(1, true);  // suppressed: the list stays as it was
  EXPECT_EQ(p1->GetAllChildren().front(), c);
  // 2 differs from the 1 just set, so this counts as a change and sorts: d at 2 moves ahead of c
  // at 5.
  d->SetLayer(2);
  EXPECT_EQ(p1->GetAllChildren().front(), d);

  p2->AddChild(c);  // moves
  EXPECT_EQ(c->GetParent(), p2.get());
  EXPECT_EQ(p1->GetChildCount(), 1u);
  EXPECT_FALSE(p1->RemoveChild(c));
  EXPECT_TRUE(p2->RemoveChild(c));
  EXPECT_EQ(c->GetParent(), nullptr);

  // A parent that goes leaves no dangling back pointer in its children.
  p1.reset();
  EXPECT_EQ(d->GetParent(), nullptr);
}

TEST_F(SpriteTreeTest, ChildrenChangedWhileTheTreeDrawsDrawAsTheWalkBegan) {
  auto root = Label(0, "root");
  auto a = Label(1, "a"), b = Label(2, "b"), late = Label(3, "late");
  root->AddChild(a);
  root->AddChild(b);
  std::weak_ptr<LabelSprite> bWeak = b;
  // a removes b (its only other owner goes too) and adds another child.
  a->onDraw = [&] {
    root->RemoveChild(bWeak.lock());
    root->AddChild(late);
  };
  // From here the tree alone owns b. When a removes it in mid-walk, b can still draw only if the
  // walk holds its own reference to the children it began with.
  b.reset();
  DrawRoot(root);
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "a", "b"}));
  EXPECT_TRUE(bWeak.expired()) << "the walk let go of the removed child";
  drawn_.clear();
  // Left in place, the action would run in the next walk too, with an expired pointer to remove
  // and late to add again.
  a->onDraw = nullptr;
  DrawRoot(root);
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "a", "late"}));

  // A sprite that takes itself out of the tree while drawing.
  drawn_.clear();
  auto self = Label(4, "self");
  root->AddChild(self);
  // The action captures by reference, so it would find self empty after the reset below; the weak
  // pointer still finds the sprite through the tree.
  std::weak_ptr<LabelSprite> selfWeak = self;
  self->onDraw = [&] { root->RemoveChild(selfWeak.lock()); };
  self.reset();
  DrawRoot(root);
  EXPECT_EQ(drawn_, (std::vector<std::string>{"root", "a", "late", "self"}));
  EXPECT_EQ(root->GetChildCount(), 2u);
}

TEST_F(SpriteTreeTest, DrawStatesComposeDownTheTree) {
  PixelImage parentImg(log_, 20, 10), childImg(log_, 4, 4);
  g_.names[&parentImg] = "P";
  g_.names[&childImg] = "C";
  // The images live on the stack, so the sprites get borrowing handles; an owning handle would
  // delete them.
  auto parent = TSprite::Create(0, Borrow(&parentImg));
  auto child = TSprite::Create(1, Borrow(&childImg));
  parent->AddChild(child);
  // 0.5 of 255 is recorded as 127, and the child's 0.5 times 0.5 as 63: the products 127.5 and
  // 63.75 are cut, not rounded.
  parent->spec.alpha = 0.5f;
  // Colour does not pass down: the child's line below has no rgb part, which the recorder leaves
  // out for white.
  parent->spec.color = Kivo::KivoColor(255, 0, 0);
  parent->spec.transform.RotateDeg(90);  // row form: (x, y) -> (-y, x)
  parent->spec.transform.m20 = 100;
  parent->spec.transform.m21 = 50;
  parent->spec.centerX = 10;
  parent->spec.centerY = 5;
  child->spec.alpha = 0.5f;
  // The parent's turn takes the offset (10, 0) to (0, 10), and its move of (100, 50) brings the
  // child to (100, 60).
  child->spec.transform.m20 = 10;
  child->spec.useClipRect = true;
  child->spec.clipRect = Kivo::TRect<int>(1, 1, 2, 2);
  child->spec.drawMode = 1;
  DrawRoot(parent);
  EXPECT_EQ(g_.calls, (std::vector<std::string>{
                          "P m 0 1 -1 0 100 50 a127 rgb 255,0,0 pivot 10,5",
                          "C m 0 1 -1 0 100 60 a63 src 1,1,2,2 pivot 0,0",
                      }));
  EXPECT_EQ(g_.GetDrawMode(), 1) << "the draw mode is left as set";
  EXPECT_FALSE(g_.GetColorizeImages());
  // The child's offset turns with the parent.
  EXPECT_FLOAT_EQ(child->GetTotalX(), 100.0f);
  EXPECT_FLOAT_EQ(child->GetTotalY(), 60.0f);
  // The screen's scaled root spec scales, but does not move, the position.
  const TDrawSpec scaled(KivoVector2(7, 8), 1, 2);
  EXPECT_EQ(RecordingGraphics::Matrix(scaled.transform), "2 0 0 2 7 8");
}

TEST_F(SpriteTreeTest, HitTestsFollowTransformsClipsAndPixels) {
  // 8 x 4, opaque but for a transparent top-right quarter.
  std::vector<uint32_t> px(32, 0xFF00FF00u);
  // Clears columns 4 to 7 of rows 0 and 1; the alpha in the top byte is what the pixel test looks
  // at.
  for (int y = 0; y < 2; ++y)
    for (int x = 4; x < 8; ++x) px[size_t(y) * 8 + x] = 0x00000000u;
  using Setup = std::function<void(TSprite & parent, TSprite & s)>;
  // Centred on (50, 50).
  const Setup scaledBy2 = [](TSprite&, TSprite& s) {
    // The centre (4, 2) lands on (50, 50), so at scale 2 the sprite covers x 42 to 58 and y 46 to
    // 54. Point (43, 53) is (-7, 3) from the centre; halved and added to (4, 2) it is (0.5, 3.5),
    // an opaque pixel. Point (40, 53) gives x -1 and misses.
    s.SetCenterAuto();
    s.spec.transform.Scale(2, 2);
    s.spec.transform.m20 = 50;
    s.spec.transform.m21 = 50;
  };
  const Setup turned90 = [](TSprite&, TSprite& s) {
    // The quarter turn makes it 4 wide and 8 tall about (50, 50). Turned back, (49, 46) is the
    // image point (0, 3), which is opaque, while (46, 49) is (3, 6), below the 4 rows.
    s.SetCenterAuto();
    s.spec.transform.RotateDeg(90);
    s.spec.transform.m20 = 50;
    s.spec.transform.m21 = 50;
  };
  // A 4 x 2 clip: at x 4 and y 2 the opaque bottom-right quarter.
  auto clippedTo = [](int x, int y) -> Setup {
    // x and y are captured by value because the returned setup runs after this call has ended.
    // With the clip at (4, 0) the point (1, 1) reads pixel (5, 1), which is transparent.
    return [x, y](TSprite&, TSprite& s) {
      s.spec.useClipRect = true;
      s.spec.clipRect = Kivo::TRect<int>(x, y, 4, 2);
    };
  };
  struct Case {
    const char* what;
    Setup setup;
    TPoint<int> point;
    bool boundsOnly;
    bool want;
  };
  const std::vector<Case> cases = {
      {"inside at its position",
       [](TSprite&, TSprite& s) { s.spec.transform.m20 = 100; },
       {101, 3},
       false,
       true},
      {"left of it",
       [](TSprite&, TSprite& s) { s.spec.transform.m20 = 100; },
       {98, 3},
       false,
       false},
      {"a transparent pixel misses", [](TSprite&, TSprite&) {}, {5, 1}, false, false},
      {"a transparent pixel hits its bounds", [](TSprite&, TSprite&) {}, {5, 1}, true, true},
      {"scaled by 2 about its centre hits at twice the distance", scaledBy2, {43, 53}, false, true},
      {"scaled by 2: beyond twice the half width", scaledBy2, {40, 53}, false, false},
      {"turned 90 degrees about its centre: tall instead of wide", turned90, {49, 46}, false, true},
      {"turned 90 degrees: the old width is out", turned90, {46, 49}, false, false},
      {"under a turned parent",
       [](TSprite& p, TSprite& s) {
         p.spec.transform.RotateDeg(90);
         p.spec.transform.m20 = 100;
         s.spec.transform.m20 = 10;  // turns to (100, 10)
       },
       {98, 12},
       false,
       true},
      {"a faded parent does not matter",
       [](TSprite& p, TSprite&) { p.spec.alpha = 0; },
       {1, 3},
       false,
       true},
      {"a transparent sprite never hits",
       [](TSprite&, TSprite& s) { s.spec.alpha = 0; },
       {1, 3},
       true,
       false},
      {"a hidden sprite never hits",
       [](TSprite&, TSprite& s) { s.SetVisible(false); },
       {1, 3},
       true,
       false},
      {"clipped: the clip's pixels are tested where they are drawn",
       clippedTo(4, 2),
       {1, 0},
       false,
       true},
      {"clipped: beyond the clip's size is out", clippedTo(4, 2), {5, 0}, true, false},
      {"clipped to the transparent quarter misses", clippedTo(4, 0), {1, 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto img = new PixelImage(log_, 8, 4, px);
    auto parent = TSprite::Create(0);
    auto s = TSprite::Create(0, Own(img));
    parent->AddChild(s);
    c.setup(*parent, *s);
    EXPECT_EQ(s->HitTest(c.point, c.boundsOnly, 0, false), c.want);
  }
  EXPECT_FALSE(TSprite::Create(0)->HitTest({0, 0}, true, 0, false)) << "no texture";
}

class CountingUpdater : public Updater {
 public:
  explicit CountingUpdater(std::function<void()> step = nullptr) : step_(std::move(step)) {}
  void Update() override {
    ++updates;
    if (step_) step_();
  }
  void SetGamePause(bool p) override { paused = p; }
  int updates = 0;
  bool paused = false;

 private:
  std::function<void()> step_;
};

TEST(UpdaterListTest, AWalkGoesOverTheEntriesItBeganWith) {
  UpdaterList list;
  CountingUpdater late;
  auto doomed = std::make_unique<CountingUpdater>();
  CountingUpdater first([&] {
    // Another's Update destroys an updater and adopts a new one.
    list.OrfanUpdater(doomed.get());
    doomed.reset();
    list.AdoptUpdater(&late);
  });
  CountingUpdater last;
  // The list is given plain pointers to locals, so it must not delete them. doomed sits between
  // first and last to show that its removal does not make the walk skip last.
  list.AdoptUpdater(&first);
  list.AdoptUpdater(doomed.get());
  list.AdoptUpdater(&last);
  list.UpdateUpdaters();
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(last.updates, 1);
  EXPECT_EQ(late.updates, 0) << "adopted during the walk: next time";
  EXPECT_EQ(list.GetCount(), 3u);

  // first has to go before the second walk: its step would adopt late again and add to the count.
  list.OrfanUpdater(&first);
  list.AdoptUpdater(&last);  // duplicates are allowed
  list.UpdateUpdaters();
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(last.updates, 3);
  EXPECT_EQ(late.updates, 1);
  list.SetPauseUpdaters(true);
  EXPECT_TRUE(last.paused);
  EXPECT_TRUE(late.paused);
  list.OrfanUpdater(&first);  // absent: nothing
  EXPECT_EQ(list.GetCount(), 3u);
}

TEST(UpdaterListTest, PickedEntriesLeaveAlsoDuringAWalk) {
  UpdaterList list;
  CountingUpdater keep, drop, after;
  CountingUpdater sweeper([&] { list.RemoveIf([&](Updater* u) { return u == &drop; }); });
  // drop is listed twice, once right after the sweeper and once past keep, so both entries must go
  // while keep between them is still reached: 5 entries less 2 leaves 3.
  for (Updater* u : std::vector<Updater*>{&sweeper, &drop, &keep, &drop, &after})
    list.AdoptUpdater(u);
  list.UpdateUpdaters();
  EXPECT_EQ(drop.updates, 0) << "taken out before the walk reached it";
  EXPECT_EQ(keep.updates, 1);
  EXPECT_EQ(after.updates, 1);
  EXPECT_EQ(list.GetCount(), 3u);

  CountingUpdater clearer([&] { list.Clear(); });
  // The clearer joins at the end behind sweeper, keep and after, so keep gets its second update
  // before the list is emptied under the running walk.
  list.AdoptUpdater(&clearer);
  list.UpdateUpdaters();
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(keep.updates, 2) << "before the clearer in the list";
  list.AdoptUpdater(&keep);
  list.UpdateUpdaters();
  EXPECT_EQ(keep.updates, 3);
  EXPECT_EQ(list.GetCount(), 1u);
}

}  // namespace
