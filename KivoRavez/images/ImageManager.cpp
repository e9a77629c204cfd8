/*
 * Finds or makes map entries under a lock, loads their images outside it, and edits images in
 * place through their pixel arrays. GetSharedImage and AddSharedImage both reach the map through
 * Share, and only the call that made an entry goes on to Fill it. ColorizeImage writes straight
 * into the array from GetBits and then calls CommitBits, while RotateImage and ScaleImage build a
 * second array and hand it to SetBits. The manager has to be constructed on the thread that holds
 * the GL context, because its constructor registers the calling thread for uploads.
 */
#include "KivoRavez/images/ImageManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/image/MImageHandler.h"

namespace Kivo {
namespace {

// Narrow or wide.
template <class Name>
bool isProgramName(const Name& name) {
  // The emptiness test comes first, so name[0] is read only when there is a character.
  return !name.empty() && name[0] == '!';
}

int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// Area-weighted resampling of 0xAARRGGBB pixels; colours are weighted by
// alpha so transparent pixels do not darken their neighbours.
std::vector<uint32_t> resample(const uint32_t* src, int w, int h, int nw, int nh) {
  std::vector<uint32_t> out(size_t(nw) * size_t(nh));
  // Source pixels per target pixel on each axis. Going from 4 to 3 columns gives fx = 1.333, so
  // target column 1 spans 1.333 to 2.667 and takes 0.667 each of source columns 1 and 2.
  const double fx = double(w) / nw, fy = double(h) / nh;
  for (int y = 0; y < nh; ++y) {
    const double y0 = y * fy, y1 = (y + 1) * fy;
    for (int x = 0; x < nw; ++x) {
      const double x0 = x * fx, x1 = (x + 1) * fx;
      double sw = 0, sa = 0, sr = 0, sg = 0, sb = 0;
      for (int sy = static_cast<int>(y0); sy < h && sy < y1; ++sy) {
        const double wy = std::fmin(y1, sy + 1.0) - std::fmax(y0, double(sy));
        if (wy <= 0) continue;
        for (int sx = static_cast<int>(x0); sx < w && sx < x1; ++sx) {
          const double wx = std::fmin(x1, sx + 1.0) - std::fmax(x0, double(sx));
          if (wx <= 0) continue;
          const double wgt = wx * wy;
          const uint32_t p = src[size_t(sy) * w + sx];
          // Alpha times covered area is the weight for the colour sums, so a fully transparent
          // pixel adds area to sw but no colour.
          const double a = channel(p, 24) * wgt;
          sw += wgt;
          sa += a;
          sr += channel(p, 16) * a;
          sg += channel(p, 8) * a;
          sb += channel(p, 0) * a;
        }
      }
      auto byte = [](double v) {
        return static_cast<uint32_t>(KivoColor::ToByte(static_cast<int>(std::lround(v))));
      };
      uint32_t px = 0;
      // Alpha is averaged over the area, colour over the summed alpha. Opaque red beside a
      // transparent pixel, equally covered, gives alpha 127.5, rounded to 128, and red still 255:
      // 0x80FF0000. With sa at 0 there is no colour to divide out and the pixel stays 0.
      if (sw > 0) {
        px = byte(sa / sw) << 24;
        if (sa > 0) px |= byte(sr / sa) << 16 | byte(sg / sa) << 8 | byte(sb / sa);
      }
      out[size_t(y) * nw + x] = px;
    }
  }
  return out;
}

}  // namespace

ImageManager::ImageManager() : mMutex(new MMutex) { KivoImage::SetRenderThread(); }

ImageManager::~ImageManager() {
  // Has to run before the mutex is deleted, because CleanSharedImages locks it.
  CleanSharedImages(true);
  delete mMutex;
}

SharedItemRef<KivoImage> ImageManager::Share(const KivoString& name, const KivoString& variant,
                                             bool* created) {
  // Upper-casing both parts makes lookups ignore case. RemoveSharedImage builds its key the same
  // way, and the two must stay in step or entries could not be found again.
  const Key key(StringToUpper(name), StringToUpper(variant));
  SharedItemRef<KivoImage> ref;
  bool made = false;
  {
    AutoCrit lock(mMutex);
    ref = SharedItem<KivoImage>::Link(mSharedImages, key, &made);
  }
  if (created) *created = made;
  return ref;
}

void ImageManager::Fill(SharedItemRef<KivoImage>& ref, KivoImage* image) {
  // The lock Share took is gone by now, as loading ran in between, so it is taken again to change
  // the entry. A null image from a failed load is passed on too.
  AutoCrit lock(mMutex);
  ref.GetSharedItem()->Fill(image);
}

SharedItemRef<KivoImage> ImageManager::GetSharedImage(const std::string& name,
                                                      const std::string& variant, bool loadAlpha,
                                                      bool* isNew) {
  bool created = false;
  SharedItemRef<KivoImage> ref =
      Share(StringToKivoString(name), StringToKivoString(variant), &created);
  if (isNew) *isNew = created;
  // Only the maker of the entry loads. After a failed load, later calls find the entry already
  // there and do not try the file again while it stays in the map.
  if (created) Fill(ref, isProgramName(name) ? new KivoImage : GetImage(name, loadAlpha));
  return ref;
}

SharedItemRef<KivoImage> ImageManager::GetSharedImage(const KivoString& name,
                                                      const KivoString& variant, bool loadAlpha,
                                                      bool* isNew) {
  bool created = false;
  SharedItemRef<KivoImage> ref = Share(name, variant, &created);
  if (isNew) *isNew = created;
  // The wide name selects the wide GetImage, so a failure here is neither retried nor logged.
  if (created) Fill(ref, isProgramName(name) ? new KivoImage : GetImage(name, loadAlpha));
  return ref;
}

SharedItemRef<KivoImage> ImageManager::AddSharedImage(const std::string& name) {
  bool created = false;
  SharedItemRef<KivoImage> ref = Share(StringToKivoString(name), KivoString(), &created);
  if (created && isProgramName(name)) Fill(ref, new KivoImage);
  return ref;
}

SharedItemRef<KivoImage> ImageManager::AddSharedImage(const std::string& name, KivoImage* image,
                                                      bool* added) {
  SharedItemRef<KivoImage> ref = AddSharedImage(name);
  // The one-argument call has released the lock, so another thread may have filled the entry
  // since. Testing and setting the item under one lock keeps two callers from both storing an
  // image.
  AutoCrit lock(mMutex);
  SharedItem<KivoImage>* entry = ref.GetSharedItem();
  // The caller gives up image in either case: it is stored in the entry or deleted, and may be
  // used afterwards only if *added came back true.
  const bool empty = entry && !entry->item;
  if (empty)
    entry->item = image;
  else
    delete image;
  if (added) *added = empty;
  return ref;
}

bool ImageManager::RemoveSharedImage(const KivoString& name, const KivoString& variant) {
  AutoCrit lock(mMutex);
  auto it = mSharedImages.find(Key(StringToUpper(name), StringToUpper(variant)));
  if (it == mSharedImages.end()) return false;
  // The entry pointer is saved before the erase, which invalidates the iterator.
  SharedItem<KivoImage>* entry = it->second;
  mSharedImages.erase(it);
  entry->Unlink(false);
  return true;
}

KivoImage* ImageManager::GetImage(const std::string& name, bool loadAlpha) {
  static const char* const kRetried[] = {
      "", "Loaded at 2nd try: ", "Loaded at 3rd try: ", "Loaded at 4th try: "};
  KivoImage* image = new KivoImage;
  const KivoString wide = StringToKivoString(name);
  // All tries reuse one KivoImage, since OpenFile drops the file bytes of the try before it. The
  // attempt number also picks the log prefix, so a success on attempt 1 logs "Loaded at 2nd try:
  // ".
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (image->OpenFile(wide, loadAlpha, true)) {
      if (attempt > 0) MPTK::logMessage("%s%s", kRetried[attempt], name.c_str());
      return image;
    }
  }
  delete image;
  MPTK::logMessage("File is not loaded: %s", name.c_str());
  return nullptr;
}

KivoImage* ImageManager::GetImage(const KivoString& name, bool loadAlpha) {
  KivoImage* image = new KivoImage;
  // Must come before OpenFile, which on the render thread frees the file bytes right after the
  // upload while the purge flag is set. With the flag off, these images keep their bytes in
  // memory.
  if (name.find(L"unlock_scene/cuts") != KivoString::npos) image->PurgeBits(false);
  if (image->OpenFile(name, loadAlpha, true)) return image;
  delete image;
  return nullptr;
}

void ImageManager::CleanSharedImages(bool force) {
  AutoCrit lock(mMutex);
  SharedItem<KivoImage>::Clean(mSharedImages, force);
}

size_t ImageManager::GetSharedImageCount() {
  AutoCrit lock(mMutex);
  return mSharedImages.size();
}

KivoImage* ImageManager::CopyImage(const KivoImage* image) {
  return image ? new KivoImage(*image) : nullptr;
}

void ImageManager::ColorizeImage(KivoImage* image, const KivoColor& color) {
  if (!image) return;
  uint32_t* bits = image->GetBits();
  if (!bits) return;
  const long long comp[4] = {color.alpha, color.red, color.green, color.blue};
  // With all four components below 256 the product is shifted by 8, so 255 on a channel of 255
  // gives 65025 >> 8 = 254. One component of 256 or more switches all four to division by 255,
  // which allows brightening: 510 on a channel of 100 gives 200.
  const bool bytes = comp[0] < 256 && comp[1] < 256 && comp[2] < 256 && comp[3] < 256;
  const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = bits[i];
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
      const int shift = 24 - 8 * c;
      const long long ch = channel(p, shift);
      const long long v = bytes ? (comp[c] * ch) >> 8 : comp[c] * ch / 255;
      // Clamping keeps a negative component or an overbright result from spilling into the
      // neighbouring channels.
      out |= static_cast<uint32_t>(std::min<long long>(std::max<long long>(v, 0), 255)) << shift;
    }
    bits[i] = out;
  }
  image->CommitBits();
}

bool ImageManager::RotateImage(KivoImage* image, int degrees) {
  if (!image) {
    MPTK::logMessage("Kivo::ImageManager::RotateImage :ERROR: NULL Pointer Passed ");
    return false;
  }
  if (degrees != 90 && degrees != 180 && degrees != 270) {
    MPTK::logMessage(
        "Kivo::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid "
        "rotation: %d",
        degrees);
    return false;
  }
  // The pixels are fetched before the size is read, because decoding them can set the width and
  // height.
  const uint32_t* bits = image->GetBits();
  const int w = image->GetWidth(), h = image->GetHeight();
  if (!bits || w <= 0 || h <= 0) return false;
  // A separate array is needed, since a pixel's target may not have been read yet and SetBits may
  // free the one bits points to.
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = bits[size_t(y) * w + x];
      // For a 3 x 2 image, 90 puts the top right pixel (2, 0) at index (3-1-2)*2 + 0 = 0, and 270
      // puts the bottom left pixel (0, 1) at index 0*2 + (2-1-1) = 0. Both results are 2 wide and
      // 3 high, hence the swapped sizes given to SetBits.
      switch (degrees) {
        case 180: out[size_t(h - 1 - y) * w + (w - 1 - x)] = p; break;
        case 270: out[size_t(x) * h + (h - 1 - y)] = p; break;  // H x W, at (H-1-y, x)
        default: out[size_t(w - 1 - x) * h + y] = p; break;     // 90: H x W, at (y, W-1-x)
      }
    }
  if (degrees == 180)
    image->SetBits(out.data(), w, h);
  else
    image->SetBits(out.data(), h, w);
  return true;
}

bool ImageManager::ScaleImage(KivoImage* image, float scaleX, float scaleY) {
  if (!image) {
    MPTK::logMessage("Kivo::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer");
    return false;
  }
  const int w = image->GetWidth(), h = image->GetHeight();
  const uint32_t* bits = w > 0 && h > 0 ? image->GetBits() : nullptr;
  // The target size must be a real, decodable picture size.
  const double nw = std::floor(double(w) * scaleX), nh = std::floor(double(h) * scaleY);
  const double limit = Halvex::MImageHandler::kMaxDimension;
  // Written as a negated range test so that a NaN size is refused too, since its comparisons are
  // false. A negative scale, or one that floors to 0 such as 0.3 on a width of 3, also ends here.
  if (scaleX == 0 || scaleY == 0 || w <= 0 || h <= 0 || !bits || !(nw >= 1 && nw <= limit) ||
      !(nh >= 1 && nh <= limit)) {
    MPTK::logMessage(
        "Kivo::ImageManager::ScaleImage :ERROR: ScaleX: %f ScaleY: %f ImageWidth: %d "
        "ImageHeight: %d Bits %X",
        static_cast<double>(scaleX), static_cast<double>(scaleY), w, h,
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(bits)));
    return false;
  }
  // The casts to int rely on the range check above, as converting a double that does not fit is
  // undefined.
  const std::vector<uint32_t> out =
      resample(bits, w, h, static_cast<int>(nw), static_cast<int>(nh));
  image->SetBits(out.data(), static_cast<int>(nw), static_cast<int>(nh));
  return true;
}

int ImageManager::Log_images(bool sizes) {
  AutoCrit lock(mMutex);
  if (!sizes) {
    MPTK::logMessage("Images num: %d", static_cast<int>(mSharedImages.size()));
    return 0;
  }
  // Summed in bytes and divided once at the end, so small images still count: ten of 10 x 10 give
  // 4000 / 1000 = 4, where dividing each would give 0. The sum goes by picture size, whether or
  // not an image holds a pixel copy.
  long long total = 0;
  for (const auto& kv : mSharedImages) {
    const KivoImage* image = kv.second->item;
    if (image) total += static_cast<long long>(image->GetWidth()) * image->GetHeight() * 4;
  }
  return static_cast<int>(total / 1000);
}

}  // namespace Kivo
