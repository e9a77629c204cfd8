/*
 * Moves a picture between its four forms: file bytes, decoded pixels, a decode waiting in the
 * engine picture, and the uploaded texture. OpenFile reads the bytes and CreateMRenderFromData
 * turns them into a picture, leaving the upload to GetRavezImage when it runs off the render
 * thread. GetBits decodes to an ARGB array on demand, and a changed array reaches the texture
 * through CreateMRenderFromBits. A successful upload may purge bytes and pixels, after which
 * GetBits can still decode from the stored paths. The flags mBitsChanged, mPendingUpload and
 * mUploaded record which form is the current one.
 */
#include "KivoRavez/images/KivoImage.h"

#include <atomic>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "KivoRavez/files/FileAccess.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"
#include "halvex/image/MImage.h"
#include "halvex/render/MRender.h"
#include "halvex/resource/MResource.h"

namespace Kivo {
namespace {

// Atomic because loading threads read it while another thread may set it. The default id stands
// for no thread set, and OnRenderThread is then true everywhere.
std::atomic<std::thread::id> gRenderThread{std::thread::id()};

// The order is the search order in LoadAlphaMask: the first extension with an existing file wins.
const wchar_t* const kMaskExtensions[] = {L".png", L".PNG", L".bmp", L".gif", L".tga",
                                          L".jpg", L".jpf", L".jp2", L".j2k"};

// Null stays null and a held array of size 0 stays non-null, so tests on the pointer give the same
// answer for the copy.
unsigned char* duplicate(const unsigned char* bytes, unsigned int size) {
  if (!bytes) return nullptr;
  unsigned char* copy = new unsigned char[size ? size : 1];
  if (size) std::memcpy(copy, bytes, size);
  return copy;
}

// Decodes the held bytes, or the file at path when none are held. True when
// the decoder holds pixels; held bytes are then freed.
bool decode(Halvex::MImage& image, const KivoString& path, unsigned char*& bytes,
            unsigned int& size) {
  // The format is found from the path, so even held bytes cannot be decoded without one.
  if (path.empty()) return false;
  const int format = Halvex::MImage::detectFormat(path.c_str());
  if (bytes) {
    // On failure the bytes stay with the caller, still allocated and with their size.
    if (!image.decodeImage(format, bytes, size, 0, 0, 0) || !image.getPixels()) return false;
    delete[] bytes;
    bytes = nullptr;
    size = 0;
    return true;
  }
  unsigned char* file = nullptr;
  unsigned int fileSize = 0;
  if (!MResource::loadResource(path.c_str(), file, fileSize)) return false;
  const bool ok = image.decodeImage(format, file, fileSize, 0, 0, 0) && image.getPixels();
  delete[] file;
  return ok;
}

// Remainder that is never negative, for b above 0: floorMod(-1, 8) is -1 + 8 = 7.
int floorMod(int a, int b) {
  const int m = a % b;
  return m < 0 ? m + b : m;
}

}  // namespace

void KivoImage::SetRenderThread() { gRenderThread.store(std::this_thread::get_id()); }

bool KivoImage::OnRenderThread() {
  const std::thread::id render = gRenderThread.load();
  return render == std::thread::id() || render == std::this_thread::get_id();
}

KivoImage::KivoImage() : mPicture(MPTK::createKGraphic()) {}

// mUploaded and mPendingUpload are left at their defaults, because the new picture holds nothing
// yet. CopyImage comes last since it needs the paths, size and purge flag set here.
KivoImage::KivoImage(const KivoImage& o) : KivoImage() {
  mFilePath = o.mFilePath;
  mAlphaPath = o.mAlphaPath;
  mWidth = o.mWidth;
  mHeight = o.mHeight;
  mRows = o.mRows;
  mColumns = o.mColumns;
  mTotalCels = o.mTotalCels;
  mNoBlendOverride = o.mNoBlendOverride;
  mBitsChanged = o.mBitsChanged;
  mPurgeBits = o.mPurgeBits;
  mTextureWrappingMode = o.mTextureWrappingMode;
  mFileDataSize = o.mFileDataSize;
  mAlphaDataSize = o.mAlphaDataSize;
  CopyImage(o);
}

void KivoImage::CopyImage(const KivoImage& o) {
  mFileData = duplicate(o.mFileData, o.mFileDataSize);
  if (!mFileData) mFileDataSize = 0;
  mAlphaData = duplicate(o.mAlphaData, o.mAlphaDataSize);
  if (!mAlphaData) mAlphaDataSize = 0;
  if (o.mBits && o.mWidth > 0 && o.mHeight > 0) {
    const size_t count = size_t(o.mWidth) * size_t(o.mHeight);
    mBits = new uint32_t[count];
    std::memcpy(mBits, o.mBits, count * sizeof(uint32_t));
  }
  // Mode 1 only decodes, so it may run on any thread. It gives false when the other image holds no
  // file or mask bytes, for instance after a purge, and the copied pixels are then the source.
  mPendingUpload = CreateMRenderFromData(1);
  // Away from the GL thread the pixels wait for the first draw to upload them.
  if (mPendingUpload || (OnRenderThread() && CreateMRenderFromBits())) {
    mPicture->setTextureQuality(true);
    mWidth = static_cast<int>(mPicture->getWidth());
    mHeight = static_cast<int>(mPicture->getHeight());
  }
  mAnimInfo = o.mAnimInfo;
  mPicture->allowTextureWrap(mTextureWrappingMode != 0);
}

KivoImage::~KivoImage() {
  // Deleted while it is the render target (no Finalize): the next draw must
  // not reach it. Its picture ends the target itself.
  if (Graphics::gCurrentRenderTarget == this) Graphics::gCurrentRenderTarget = nullptr;
  FreeFileData();
  delete mPicture;
  FreeAlphaData();
  FreeBits();
}

void KivoImage::FreeFileData() {
  delete[] mFileData;
  mFileData = nullptr;
  mFileDataSize = 0;
}

void KivoImage::FreeAlphaData() {
  delete[] mAlphaData;
  mAlphaData = nullptr;
  mAlphaDataSize = 0;
}

void KivoImage::FreeBits() {
  delete[] mBits;
  mBits = nullptr;
}

void KivoImage::Create(int width, int height) {
  FreeBits();
  mWidth = width;
  mHeight = height;
  CommitBits();
}

void KivoImage::Clear() {
  uint32_t* bits = GetBits();
  // Create sets a size without allocating, so for an image with nothing to decode the array is
  // made here. Create(8, 8) followed by Clear() leaves 64 zero pixels to upload.
  if (!bits && mWidth > 0 && mHeight > 0) {
    mBits = new uint32_t[size_t(mWidth) * size_t(mHeight)];
    bits = mBits;
  }
  if (bits) std::memset(bits, 0, size_t(mWidth) * size_t(mHeight) * sizeof(uint32_t));
  CommitBits();
}

MRender* KivoImage::GetRavezImage() {
  // Uploads after a change, and also when an array is held but was never uploaded, as with a copy
  // made on a loading thread.
  if (mBitsChanged || (!mUploaded && mBits)) {
    mUploaded = CreateMRenderFromBits();
    mBitsChanged = false;
  }
  // Pixels win over a waiting decode: if the upload above worked, mUploaded is set and the decode
  // is not used.
  if (mPendingUpload && !mUploaded) mUploaded = CreateMRenderFromData(2);
  return mPicture;
}

bool KivoImage::OpenFile(const KivoString& name, bool loadAlpha, bool) {
  FreeFileData();
  KivoString lookup = name;
  KivoString found;
  unsigned char* data = nullptr;
  unsigned int size = 0;
  // When nothing is found, the old file bytes are already gone, but the path, mask, pixels and
  // picture of the earlier file stay.
  if (!Kivo::OpenFile(lookup, data, size, eFileTypeImage, &found)) return false;
  // Nothing of an earlier file may stay: its pixels have the old size and
  // its mask would be put on the new picture.
  FreeAlphaData();
  mAlphaPath.clear();
  FreeBits();
  mBitsChanged = false;
  mPendingUpload = false;
  mFileData = data;
  mFileDataSize = size;
  mFilePath = found;
  // The mask is looked for beside the file that was found, not beside the name asked for. It has
  // to be loaded before the picture is made, which takes both sets of bytes together.
  if (loadAlpha) LoadAlphaMask(mFilePath);

  // Away from the GL thread only decode; the first draw uploads.
  const int mode = OnRenderThread() ? 0 : 1;
  const bool ok = CreateMRenderFromData(mode);
  if (ok) {
    if (mode == 1) {
      mPendingUpload = true;
      mUploaded = false;  // the picture holds a new decode to upload
    }
    mPicture->setTextureQuality(true);
    // The size comes from the engine picture, as the bytes may already have been purged. After a
    // failed decode the previous size stays.
    mWidth = static_cast<int>(mPicture->getWidth());
    mHeight = static_cast<int>(mPicture->getHeight());
  }
  if (mWidth > 2048 || mHeight > 2048)
    MPTK::logMessage("mWidth > 2048 || mHeight > 2048 in file %s", WStringToString(name).c_str());
  return ok;
}

bool KivoImage::OpenFile(const std::string& name, bool loadAlpha) {
  return OpenFile(StringToKivoString(name), loadAlpha, true);
}

// Whole pixels only: a width of 100 in 3 columns gives cels of 33 and leaves the last pixel column
// unused. Zero columns give 0 instead of a division by zero.
int KivoImage::GetCelWidth() const { return mColumns != 0 ? mWidth / mColumns : 0; }

int KivoImage::GetCelHeight() const { return mRows != 0 ? mHeight / mRows : 0; }

TRect<int> KivoImage::GetCelRect(int col, int row) const {
  // Only indexes past the end wrap, so column 5 of 4 becomes 1. Negative ones pass through; the
  // one-argument form wraps those before it calls this.
  if (mColumns > 0 && col >= mColumns) col %= mColumns;
  if (mRows > 0 && row >= mRows) row %= mRows;
  const int w = GetCelWidth(), h = GetCelHeight();
  return TRect<int>(col * w, row * h, w, h);
}

TRect<int> KivoImage::GetCelRect(int cel) const {
  // With 4 columns, 8 cels and cels of 100 x 50, cel -1 becomes 7, which is column 3, row 1, and
  // the rectangle starts at (300, 50).
  const int c = floorMod(cel, mTotalCels > 1 ? mTotalCels : 1);
  const int columns = mColumns > 0 ? mColumns : 1;
  return GetCelRect(c % columns, c / columns);
}

TRect<int> KivoImage::GetAnimCelRect(int time) const {
  const int cel = GetAnimCel(time);
  // Animation cels lie in one strip, downwards with fewer than 2 columns, otherwise along the top
  // at full image height. A 400 x 100 image with 4 columns shows cel 2 at (200, 0), 100 x 100.
  if (mColumns < 2) {
    const int h = GetCelHeight();
    return TRect<int>(0, cel * h, mWidth, h);
  }
  const int w = GetCelWidth();
  return TRect<int>(cel * w, 0, w, mHeight);
}

uint32_t* KivoImage::GetBits() {
  // An array already held is returned without marking a change, so a caller that writes to it must
  // call CommitBits, as ColorizeImage does.
  if (mBits) return mBits;

  Halvex::MImage image, mask;
  // Each decode that succeeds on held bytes also frees them. If the pixels are dropped later, the
  // next call reads the files at the stored paths instead.
  const bool haveImage = decode(image, mFilePath, mFileData, mFileDataSize);
  const bool haveMask = decode(mask, mAlphaPath, mAlphaData, mAlphaDataSize);
  const uint32_t* colour = haveImage ? image.getPixels() : nullptr;
  const uint32_t* alpha = haveMask ? mask.getPixels() : nullptr;

  // The mask's first byte is its alpha, as in the picture's own upload; a
  // mask alone gives white, a mask of another size no pixels at all.
  const Halvex::MImage& sized = colour ? image : mask;
  const bool fits = !colour || !alpha ||
                    (image.getImageWidth() == mask.getImageWidth() &&
                     image.getImageHeight() == mask.getImageHeight());
  if ((colour || alpha) && fits) {
    mWidth = static_cast<int>(sized.getImageWidth());
    mHeight = static_cast<int>(sized.getImageHeight());
    const size_t count = size_t(mWidth) * size_t(mHeight);
    mBits = new uint32_t[count ? count : 1];
    for (size_t i = 0; i < count; ++i) {
      const uint32_t rgb = colour ? ToARGB(colour[i]) : 0x00FFFFFFu;
      // The mask replaces the picture's own alpha. A decoded colour of 0xFF302010 becomes
      // 0xFF102030 as ARGB, and a mask pixel whose low byte is 0x80 makes it 0x80102030.
      mBits[i] = alpha ? (rgb & 0x00FFFFFFu) | (alpha[i] & 0xFFu) << 24 : rgb;
    }
  }

  mBitsChanged = true;
  // While the purge flag is set, the next upload would free the array whose pointer was just
  // handed out.
  if (mBits) mPurgeBits = false;  // pixels read once stay
  return mBits;
}

void KivoImage::SetBits(const uint32_t* pixels, int width, int height) {
  // Given the image's own array, nothing is copied, the size arguments are ignored and no change
  // is marked. Only the file and mask bytes go.
  if (pixels != mBits) {
    const size_t count = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    // An array of the same size is reused, so pointers from GetBits stay valid. Any other size
    // frees it first, so pixels must not point into the old array. The new one starts zeroed,
    // which is what null pixels leave in it.
    if (!mBits || width != mWidth || height != mHeight) {
      FreeBits();
      mBits = new uint32_t[count ? count : 1]();
    }
    if (pixels && count) std::memcpy(mBits, pixels, count * sizeof(uint32_t));
    mWidth = width;
    mHeight = height;
    mBitsChanged = true;
  }
  FreeFileData();
  FreeAlphaData();
}

void KivoImage::SetTextureWrappingMode(long mode) {
  if (mode >= 0 && mode <= 2) mTextureWrappingMode = static_cast<int>(mode);
  mPicture->allowTextureWrap(mode != 0);
}

bool KivoImage::saveTexture(const KivoString& path) {
  // Going through GetRavezImage puts changed pixels and a waiting decode into the picture before
  // it is saved.
  MRender* picture = GetRavezImage();
  return picture && picture->savePicture(path.c_str(), 0);
}

bool KivoImage::CreateMRenderFromData(int mode) {
  bool ok;
  // Bytes count only together with their path, which is passed along with them. A mask without a
  // picture file is loaded as a picture itself.
  if (mFileData && !mFilePath.empty()) {
    if (mAlphaData && !mAlphaPath.empty())
      ok = mPicture->loadPictureWithMaskFromPtr(mFilePath.c_str(), mFileData, mFileDataSize,
                                                mAlphaPath.c_str(), mAlphaData, mAlphaDataSize,
                                                true, true, mode, nullptr);
    else
      ok = mPicture->loadPictureFromPtr(mFilePath.c_str(), mFileData, mFileDataSize, true, true,
                                        true, mode, nullptr);
  } else if (mAlphaData && !mAlphaPath.empty()) {
    ok = mPicture->loadPictureFromPtr(mAlphaPath.c_str(), mAlphaData, mAlphaDataSize, true, false,
                                      true, mode, nullptr);
  } else {
    return false;
  }
  // After mode 1 the bytes must stay: the later mode 2 call passes through the same tests on them
  // and would return false without them, so the decode would never be uploaded.
  if (ok && mode != 1) {
    mUploaded = true;
    mPendingUpload = false;
    if (mPurgeBits) _PurgeBits();
  }
  return ok;
}

bool KivoImage::CreateMRenderFromBits() {
  if (!mBits || mWidth <= 0 || mHeight <= 0) return false;
  const size_t count = size_t(mWidth) * size_t(mHeight);
  // Converted in a separate buffer so that mBits stays ARGB for its readers. 0xFF102030 goes to
  // the engine as 0xFF302010.
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i) pixels[i] = ToEnginePixel(mBits[i]);
  const bool ok =
      mPicture->makePictureFromArray(pixels.data(), mWidth, mHeight, true, true, true, nullptr);
  if (ok) {
    mUploaded = true;
    mPendingUpload = false;
    if (mPurgeBits) _PurgeBits();
  }
  return ok;
}

void KivoImage::LoadAlphaMask(const KivoString& path) {
  FreeAlphaData();
  // A path kept without its bytes would bring back an old mask on GetBits.
  mAlphaPath.clear();
  const KivoString dir = GetFileDir(path, true);
  const KivoString name = GetFileName(path, true);
  for (const wchar_t* ext : kMaskExtensions) {
    // For pics/cat.jpg the tries are pics/cat_.png, pics/_cat.png, pics/cat_.PNG and so on.
    const KivoString candidates[2] = {dir + name + L"_" + ext, dir + L"_" + name + ext};
    for (const KivoString& candidate : candidates) {
      if (!MResource::fileExists(candidate.c_str())) continue;
      unsigned char* bytes = nullptr;
      unsigned int size = 0;
      if (MResource::loadResource(candidate.c_str(), bytes, size)) {
        mAlphaData = bytes;
        mAlphaDataSize = size;
        mAlphaPath = candidate;
      }
      // The first candidate that exists ends the search even if it could not be read, and the
      // image then has no mask.
      return;
    }
  }
}

void KivoImage::LoadAlphaMask(const std::string& path) { LoadAlphaMask(StringToKivoString(path)); }

void KivoImage::_PurgeBits() {
  FreeBits();
  FreeFileData();
  FreeAlphaData();
  // Makes the purge a one-time step. The paths and size are kept, so GetBits can decode again, and
  // pixels fetched that way survive later uploads.
  mPurgeBits = false;
}

}  // namespace Kivo
