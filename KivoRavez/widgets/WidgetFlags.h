// Widget flags and how they travel down the tree during update, draw and hit
// testing: each widget's modifier changes them for its own subtree only.
#pragma once

namespace Kivo {

enum WidgetFlag {
  WIDGETFLAGS_UPDATE = 1,
  WIDGETFLAGS_MARK_DIRTY = 2,
  WIDGETFLAGS_DRAW = 4,
  WIDGETFLAGS_CLIP = 8,
  WIDGETFLAGS_ALLOW_MOUSE = 16,
  WIDGETFLAGS_ALLOW_FOCUS = 32,
};

struct FlagsMod {
  int mAddFlags = 0;
  int mRemoveFlags = 0;
};

inline void ModFlags(int& flags, const FlagsMod& mod) {
  flags = (flags | mod.mAddFlags) & ~mod.mRemoveFlags;
}

// The flag set above the modal base and the one below it; the first is in
// force while mIsOver is set.
struct ModalFlags {
  int mOverFlags = 0;
  int mUnderFlags = 0;
  bool mIsOver = true;
  int GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }
  void Apply(const FlagsMod& mod) {
    ModFlags(mOverFlags, mod);
    ModFlags(mUnderFlags, mod);
  }
};

// Restores both sets when a widget's traversal ends.
class AutoModalFlags {
 public:
  AutoModalFlags(ModalFlags* flags, const FlagsMod& mod)
      : mFlags(flags), mOver(flags->mOverFlags), mUnder(flags->mUnderFlags) {
    flags->Apply(mod);
  }
  ~AutoModalFlags() {
    mFlags->mOverFlags = mOver;
    mFlags->mUnderFlags = mUnder;
  }
  AutoModalFlags(const AutoModalFlags&) = delete;
  AutoModalFlags& operator=(const AutoModalFlags&) = delete;

 private:
  ModalFlags* mFlags;
  int mOver;
  int mUnder;
};

}  // namespace Kivo
