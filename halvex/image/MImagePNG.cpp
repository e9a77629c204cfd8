// PNG decoding over libpng, from memory, to 8-bit RGB or RGBA.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "halvex/core/MPTK.h"
#include "halvex/image/MImageHandler.h"
#include "halvex/image/MImageLimits.h"

namespace Halvex {

namespace {

// Everything the decoder touches lives here, outside the frame that calls
// setjmp, so nothing is left indeterminate by a longjmp from libpng.
struct PngJob {
  const unsigned char* data = nullptr;
  size_t size = 0;
  // Bytes already handed to libpng. It never passes size, so the subtraction in readData cannot
  // wrap.
  size_t offset = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  unsigned char* pixels = nullptr;
  size_t pixelsSize = 0;
  // One pointer per row into pixels. loadPNGImage frees this table on success and failure alike,
  // while pixels goes to the handler on success.
  png_bytep* rows = nullptr;
  unsigned int width = 0;
  unsigned int height = 0;
  bool alpha = false;
  char error[256] = {};
};

// libpng asks for an exact byte count. A request beyond what is left ends in png_error, which does
// not return, so the copy below stays inside the data.
void readData(png_structp png, png_bytep out, png_size_t length) {
  PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (length > job->size - job->offset) png_error(png, "unexpected end of data");
  std::memcpy(out, job->data + job->offset, length);
  job->offset += length;
}

// libpng requires that this handler not return. The text is kept in the job for the log line, and
// the jump lands at the setjmp in decodePng.
void onError(png_structp png, png_const_charp message) {
  PngJob* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->error, sizeof job->error, "%s", message ? message : "");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool decodePng(PngJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  // Errors raised by the calls below come back here. The buffers hang on the job, so loadPNGImage
  // can still free them.
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_read_fn(png, job, readData);
  // Has to precede png_read_info, which then refuses an oversized header by itself.
  png_set_user_limits(png, MImageHandler::kMaxDimension, MImageHandler::kMaxDimension);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  if (!imagelimits::validDimensions(width, height)) {
    std::snprintf(job->error, sizeof job->error, "refused size %u x %u", unsigned(width),
                  unsigned(height));
    return false;
  }

  // These steps bring the colour types to 3 or 4 bytes a pixel. A 4-bit grey image with a tRNS
  // chunk is widened to 8 bits, gains alpha, then becomes RGBA.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Must follow the transformations, because png_get_rowbytes then reports the converted row: 300
  // or 400 bytes for a width of 100.
  png_read_update_info(png, info);

  const size_t rowBytes = png_get_rowbytes(png, info);
  const size_t bytesPerPixel = rowBytes / width;
  if (rowBytes % width != 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) {
    std::snprintf(job->error, sizeof job->error, "unexpected row size %zu", rowBytes);
    return false;
  }
  if (!imagelimits::pixelBytes(width, height, bytesPerPixel, job->pixelsSize)) return false;
  job->pixels = new (std::nothrow) unsigned char[job->pixelsSize];
  job->rows = new (std::nothrow) png_bytep[height];
  if (!job->pixels || !job->rows) {
    std::snprintf(job->error, sizeof job->error, "out of memory");
    return false;
  }
  for (png_uint_32 y = 0; y < height; ++y) job->rows[y] = job->pixels + rowBytes * y;
  png_read_image(png, job->rows);
  // Reads on to the end chunk, so a file cut off after its pixels fails too.
  png_read_end(png, nullptr);

  job->width = width;
  job->height = height;
  job->alpha = bytesPerPixel == 4;
  return true;
}

}  // namespace

bool MImageHandler::loadPNGImage(const unsigned char* data, unsigned int size) {
  reset();
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;

  PngJob job;
  job.data = data;
  job.size = size;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (!job.png) return false;
  job.info = png_create_info_struct(job.png);
  bool ok = job.info && decodePng(&job);
  png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
  delete[] job.rows;
  if (!ok) {
    delete[] job.pixels;
    MPTK::logMessage("PNG: %s", job.error[0] ? job.error : "decoding failed");
    return false;
  }
  // The cast cannot overflow: pixelBytes caps the size at 0x7FFFFFFF.
  adopt(job.pixels, int(job.pixelsSize), job.width, job.height, 8, job.alpha);
  return true;
}

}  // namespace Halvex
