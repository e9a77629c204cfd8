// Size checks shared by the image decoders: every decoded size is checked
// before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "halvex/image/MImageHandler.h"

namespace Halvex {
namespace imagelimits {

// Decoded buffers are counted in int32.
constexpr size_t kMaxBufferBytes = 0x7FFFFFFF;

inline bool validDimensions(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= int64_t(MImageHandler::kMaxDimension) &&
         height <= int64_t(MImageHandler::kMaxDimension);
}

// width x height x bytesPerPixel, false when it does not fit a buffer.
inline bool pixelBytes(uint64_t width, uint64_t height, uint64_t bytesPerPixel, size_t& out) {
  if (width > 0xFFFFFFFFu || height > 0xFFFFFFFFu || bytesPerPixel > 16) return false;
  const uint64_t pixels = width * height;  // < 2^64: both below 2^32
  if (pixels > kMaxBufferBytes / (bytesPerPixel ? bytesPerPixel : 1)) return false;
  out = size_t(pixels * bytesPerPixel);
  return true;
}

}  // namespace imagelimits
}  // namespace Halvex
