// The loading half of the resource manager: groups, images with their pixel
// treatments, sounds, music and fonts, the getters, and unloading.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/FontManager.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/resources/ResourceManager.h"
#include "KivoRavez/sound/MusicManager.h"
#include "KivoRavez/sound/SoundManager.h"
#include "KivoRavez/util/AutoCrit.h"

namespace Kivo {
namespace {

const KivoString kFail = L"Kivo::ResourceManager::";

// Null while there is no application object. DoLoadImage tests for that before it goes on; the two
// alpha loaders use the result untested because DoLoadImage has already made the test when it
// calls them.
ImageManager* Images() { return gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr; }

// The integer at the start of `text` as written before `end`; false when
// there is none or it is beyond 32 bits.
bool LeadingInt(const KivoString& text, size_t end, long long& out) {
  const KivoString digits = text.substr(0, end);
  wchar_t* stop = nullptr;
  // wcstoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would be taken for an overflow here.
  errno = 0;
  out = std::wcstoll(digits.c_str(), &stop, 10);
  // When no digit was read, stop still points at the start. Text after the digits is accepted:
  // "12x%" gives 12.
  if (stop == digits.c_str() || errno == ERANGE) return false;
  // long long is wider than 32 bits, so 3000000000 passes the ERANGE test and is refused here.
  return out >= INT32_MIN && out <= INT32_MAX;
}

// 1.0 for no text, "50%" a half, "64px" 64 pixels of `size`, else a
// fraction; false for 0, an integer beyond 32 bits or no number at all.
bool ScaleFactor(const KivoString& text, int size, float& factor) {
  factor = 1.0f;
  if (text.empty()) return true;
  long long n = 0;
  // The percent sign is looked for before "px", so it decides when a text holds both. "150%" gives
  // 1.5.
  const size_t percent = text.find(L'%');
  if (percent != KivoString::npos) {
    if (!LeadingInt(text, percent, n) || n == 0) return false;
    factor = static_cast<float>(n) / 100.0f;
    return true;
  }
  const size_t px = text.find(L"px");
  if (px != KivoString::npos) {
    // The size is the divisor below, so zero or less is refused first. "64px" for a picture 256
    // pixels wide gives 0.25.
    if (!LeadingInt(text, px, n) || n == 0 || size <= 0) return false;
    factor = static_cast<float>(n) / static_cast<float>(size);
    return true;
  }
  float f = 0;
  // %f also accepts "inf" and "nan", which the isfinite test keeps out of the scaling.
  if (std::swscanf(text.c_str(), L"%f", &f) != 1 || !std::isfinite(f) || f <= 0) return false;
  factor = f;
  return true;
}

}  // namespace

bool ResourceManager::LoadResources(const KivoString& group) {
  mErrorText.clear();
  mFailed = false;
  StartLoadResources(group);
  // The body is empty because each call does one load. A false return can mean the end of the list
  // as well as a failed load, so the result is taken from mFailed.
  while (LoadNextResource()) {
  }
  return !mFailed;
}

void ResourceManager::StartLoadResources(const KivoString& group) {
  mErrorText.clear();
  mFailed = false;
  mCurResGroupName = group;
  // An unknown name gets an empty list here, so loading it finds nothing to do and succeeds. The
  // pointer stays good when more groups are added, since a std::map does not move its entries.
  mCurResGroupItems = &mGroupLists[group];
  mCurResGroupItr = mCurResGroupItems->begin();
}

bool ResourceManager::LoadNextResource() {
  // After a failure nothing more is loaded until StartLoadResources clears it.
  if (mFailed || !mCurResGroupItems) return false;
  while (mCurResGroupItr != mCurResGroupItems->end()) {
    // The iterator moves on before the load, so a later call does not meet the same record again.
    // Records already loaded or supplied by the program are passed over within the same call, and
    // at most one load is tried per call.
    BaseRes* r = *mCurResGroupItr++;
    if (r->mProgramSupplied) continue;
    switch (r->mType) {
      case ResType_Image: {
        auto* image = static_cast<ImageRes*>(r);
        if (image->mImage.Get()) continue;
        return DoLoadImage(image);
      }
      case ResType_Sound: {
        auto* sound = static_cast<SoundRes*>(r);
        if (sound->mSoundId != -1) continue;
        return DoLoadSound(sound);
      }
      case ResType_Music: {
        auto* music = static_cast<MusicRes*>(r);
        if (music->mStreamId != -1) continue;
        return DoLoadMusic(music);
      }
      case ResType_Font: {
        auto* font = static_cast<FontRes*>(r);
        if (font->mFont.Get()) continue;
        return DoLoadFont(font);
      }
      default: continue;
    }
  }
  return false;
}

bool ResourceManager::DoLoadImage(ImageRes* r) {
  ImageManager* images = Images();
  if (!images) return false;
  bool isNew = false;
  SharedItemRef<KivoImage> ref = images->GetSharedImage(r->mPath, r->mVariant, r->mAutoAlpha, &isNew);
  if (!ref.Get()) {
    // A failed load leaves an empty entry: drop it and try once more.
    ref.Release();
    images->RemoveSharedImage(r->mPath, r->mVariant);
    ref = images->GetSharedImage(r->mPath, r->mVariant, r->mAutoAlpha, &isNew);
    if (!ref.Get()) return false;
  }
  KivoImage* image = ref.Get();
  // The masks go on a newly loaded picture only; one that was already shared is taken with the
  // alpha it has. They also have to come before rotation and scaling, because their size checks
  // compare with the picture as it was loaded.
  if (isNew) {
    if (!r->mAlphaImagePath.empty() && !LoadAlphaImage(r, image)) return false;
    if (!r->mAlphaGridPath.empty() && !LoadAlphaGridImage(r, image)) return false;
  }
  image->CommitBits();
  r->mImage.Release();
  r->mImage = ref;

  image->PurgeBits(r->mDropPixelCopy);
  if (r->mAnimInfo.animType != 0) image->SetAnimInfo(r->mAnimInfo);
  image->SetRows(r->mRows);
  image->SetColumns(r->mCols);
  image->SetTotalCels(r->mCelCount);
  if (r->mNoBlend) image->SetNoBlendOverride(true);
  if (r->mWrapMode != 0) image->SetTextureWrappingMode(r->mWrapMode);

  // Red is -1 when the manifest gave no colour. The parser accepts 0 to 255 only, so a declared
  // colour cannot be mistaken for this mark.
  if (r->mColorize.red != -1) images->ColorizeImage(image, r->mColorize);
  if (r->mRotation != 0) images->RotateImage(image, r->mRotation);
  if (r->mMirrorX) images->MirrorImage(image);
  if (r->mMirrorY) images->FlipImage(image);
  if (r->mHue != 0) images->RotateImageHue(image, r->mHue);

  float sx = 1.0f, sy = 1.0f;
  // The width is read at this point, after any rotation, so a "px" scale is measured against the
  // picture as it now stands.
  if (!ScaleFactor(r->mScaleXText, image->GetWidth(), sx))
    return Fail(kFail + L"DoLoadImage : ERROR : Scale X out of range: " + r->mId);
  if (!ScaleFactor(r->mScaleYText, image->GetHeight(), sy))
    return Fail(kFail + L"DoLoadImage : ERROR : Scale Y out of range: " + r->mId);
  if (sx != 1.0f || sy != 1.0f) images->ScaleImage(image, sx, sy);

  ResourceLoadedHook(r);
  return true;
}

bool ResourceManager::LoadAlphaImage(ImageRes* r, KivoImage* image) {
  std::unique_ptr<KivoImage> mask(Images()->GetImage(r->mAlphaImagePath, true));
  if (!mask) return Fail(L"Failed to load alpha image: " + r->mAlphaImagePath);
  // The loop below uses one index for both buffers, so a smaller mask would be read past its end.
  if (mask->GetWidth() != image->GetWidth() || mask->GetHeight() != image->GetHeight())
    return Fail(kFail + L"LoadAlphaImage : ERROR : AlphaImage size mismatch between " + r->mPath +
                L" and " + r->mAlphaImagePath);
  uint32_t* bits = image->GetBits();
  const uint32_t* alpha = mask->GetBits();
  if (bits && alpha) {
    const size_t n = size_t(image->GetWidth()) * size_t(image->GetHeight());
    // The colour stays and the mask's low byte becomes the alpha: pixel 0xFF336699 with mask pixel
    // 0xFF808080 gives 0x80336699.
    for (size_t i = 0; i < n; ++i) bits[i] = (bits[i] & 0x00FFFFFFu) | (alpha[i] & 0xFFu) << 24;
  }
  image->CommitBits();
  return true;
}

// The mask covers a single cel and is stamped onto each cel of the grid, so its size must equal
// one cel and not the whole picture.
bool ResourceManager::LoadAlphaGridImage(ImageRes* r, KivoImage* image) {
  std::unique_ptr<KivoImage> mask(Images()->GetImage(r->mAlphaGridPath, true));
  if (!mask) return Fail(L"Failed to load AlphaGridImage: " + r->mAlphaGridPath);
  // The parser raises rows and columns to at least 1, which keeps these divisions valid. They
  // round down: 100 pixels in 3 columns give cels of 33, and the last pixel column keeps its own
  // alpha.
  const int celW = image->GetWidth() / r->mCols, celH = image->GetHeight() / r->mRows;
  if (mask->GetWidth() != celW || mask->GetHeight() != celH)
    return Fail(kFail + L"LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
                r->mPath + L" and " + r->mAlphaGridPath);
  uint32_t* bits = image->GetBits();
  const uint32_t* alpha = mask->GetBits();
  if (bits && alpha) {
    const int width = image->GetWidth();
    for (int row = 0; row < r->mRows; ++row)
      for (int col = 0; col < r->mCols; ++col)
        for (int y = 0; y < celH; ++y)
          for (int x = 0; x < celW; ++x) {
            // With a picture 64 wide and cels of 16 by 16, row 1, column 2, y 3, x 5 is pixel (16
            // + 3) * 64 + 32 + 5 = 1253, and it takes its alpha from mask pixel 3 * 16 + 5 = 53.
            uint32_t& p = bits[size_t(row * celH + y) * width + col * celW + x];
            p = (p & 0x00FFFFFFu) | (alpha[size_t(y) * celW + x] & 0xFFu) << 24;
          }
  }
  image->CommitBits();
  return true;
}

bool ResourceManager::DoLoadSound(SoundRes* r) {
  SoundManager* sounds = gKivoAppBase ? gKivoAppBase->GetSoundManager() : nullptr;
  // A missing sound manager gives -1 as well, so it is reported like a sample that did not load.
  const int id = sounds ? sounds->LoadSample(r->mPath, r->mVolume) : -1;
  if (id == -1) return Fail(L"Failed to load sound: " + r->mPath);
  // Stored on success only: -1 is what LoadNextResource and GetSoundThrow take to mean not loaded.
  r->mSoundId = id;
  ResourceLoadedHook(r);
  return true;
}

bool ResourceManager::DoLoadMusic(MusicRes* r) {
  MusicManager* music = gKivoAppBase ? gKivoAppBase->GetMusicManager() : nullptr;
  const int id = music ? music->AutoLoadStream(r->mPath, r->mForceLoad) : -1;
  if (id == -1) return Fail(L"Failed to load stream: " + r->mPath);
  // The manager cannot be null here, since without one the id is -1 and the function has already
  // returned.
  music->SetStreamVolume(id, r->mVolume);
  r->mStreamId = id;
  ResourceLoadedHook(r);
  return true;
}

bool ResourceManager::DoLoadFont(FontRes* r) {
  FontManager* fonts = gKivoAppBase ? gKivoAppBase->GetFontManager() : nullptr;
  SharedItemRef<KivoFont> ref;
  bool isNew = false;
  if (fonts) ref = fonts->GetSharedFont(r->mPath, r->mVariant, &isNew, 0, KivoColor::Black);
  // A font whose file did not open would draw nothing: it counts as none.
  if (!ref.Get() || !ref->IsOpen()) return Fail(L"Failed to load font: " + r->mPath);
  r->mFont = ref;
  // The point size is set by the parser for TrueType fonts only; for others it stays 0 and must
  // not be applied.
  if (r->mTrueType) r->mFont->SetFontPointHeight(r->mPointSize);
  ResourceLoadedHook(r);
  return true;
}

SharedItemRef<KivoImage> ResourceManager::LoadImage(const KivoString& id) {
  auto it = mImagesById.find(id);
  if (it == mImagesById.end()) return SharedItemRef<KivoImage>();
  auto* r = static_cast<ImageRes*>(it->second);
  if (r->mImage.Get()) return r->mImage;
  // A record supplied by the program has no file to load, so it yields an empty handle until
  // ReplaceImage has given it an image.
  if (r->mProgramSupplied || !DoLoadImage(r)) return SharedItemRef<KivoImage>();
  return r->mImage;
}

bool ResourceManager::ReplaceImage(const KivoString& id, KivoImage* image) {
  auto it = mImagesById.find(id);
  if (it == mImagesById.end()) return false;
  auto* r = static_cast<ImageRes*>(it->second);
  // The old image is let go before the new one is taken. From then on the record counts as loaded:
  // LoadNextResource skips it and GetImageThrow returns the new image, until DeleteResources
  // releases it.
  r->DeleteResource();
  r->mImage.SetOwnItem(image, true);
  return true;
}

// Unlike LoadImage this does not load on demand, so the group has to be loaded first. An unknown
// id and an image not yet loaded end in the same error.
SharedItemRef<KivoImage> ResourceManager::GetImageThrow(const KivoString& id) {
  auto it = mImagesById.find(id);
  if (it != mImagesById.end() && static_cast<ImageRes*>(it->second)->mImage.Get())
    return static_cast<ImageRes*>(it->second)->mImage;
  Fail(kFail + L"GetImageThrow : ERROR : Image resource not found: " + id);
  // Fail keeps an earlier failure, so the exception may carry that older text and not the message
  // about this id.
  throw ResourceManagerException(mErrorText);
}

int ResourceManager::GetSoundThrow(const KivoString& id) {
  auto it = mSoundsById.find(id);
  if (it != mSoundsById.end() && static_cast<SoundRes*>(it->second)->mSoundId != -1)
    return static_cast<SoundRes*>(it->second)->mSoundId;
  Fail(kFail + L"GetSoundThrow : ERROR : Sound resource not found: " + id);
  throw ResourceManagerException(mErrorText);
}

int ResourceManager::GetMusicThrow(const KivoString& id) {
  auto it = mMusicById.find(id);
  if (it != mMusicById.end() && static_cast<MusicRes*>(it->second)->mStreamId != -1)
    return static_cast<MusicRes*>(it->second)->mStreamId;
  Fail(kFail + L"GetMusicThrow : ERROR : Music resource not found: " + id);
  throw ResourceManagerException(mErrorText);
}

SharedItemRef<KivoFont> ResourceManager::GetFontThrow(const KivoString& id) {
  auto it = mFontsById.find(id);
  if (it != mFontsById.end() && static_cast<FontRes*>(it->second)->mFont.Get())
    return static_cast<FontRes*>(it->second)->mFont;
  Fail(kFail + L"GetFontThrow : ERROR : Font resource not found: " + id);
  throw ResourceManagerException(mErrorText);
}

void ResourceManager::DeleteResources(const KivoString& group) {
  DeleteResources(mImagesById, group);
  DeleteResources(mSoundsById, group);
  DeleteResources(mMusicById, group);
  DeleteResources(mFontsById, group);
}

void ResourceManager::DeleteResources(ResMap& map, const KivoString& group) {
  // The records stay in their maps and group lists; just what they hold is released. Images put in
  // by ReplaceImage go too, and the program has to supply them again.
  for (auto& entry : map)
    if (group.empty() || entry.second->mGroupName == group) entry.second->DeleteResource();
}

void ResourceManager::ShowResourceError(bool doExit) {
  if (doExit && gKivoAppBase) gKivoAppBase->Shutdown();
}

}  // namespace Kivo
