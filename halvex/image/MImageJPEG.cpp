// JPEG decoding over libjpeg, from memory. Grey, YCbCr, CMYK and YCCK images
// all come out as RGB, three bytes a pixel, which is what every reader steps.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "halvex/core/MPTK.h"
#include "halvex/image/MImageHandler.h"
#include "halvex/image/MImageLimits.h"

namespace Halvex {

namespace {

struct JpegError {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Lives outside the frame that calls setjmp, so nothing is left
// indeterminate by a longjmp from libjpeg.
struct JpegJob {
  const unsigned char* data = nullptr;
  size_t size = 0;
  jpeg_decompress_struct cinfo;
  JpegError error;
  unsigned char* pixels = nullptr;
  size_t pixelsSize = 0;
  unsigned char* scanline = nullptr;  // CMYK rows before their conversion
  unsigned int width = 0;
  unsigned int height = 0;
};

void errorExit(j_common_ptr cinfo) {
  JpegError* error = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  longjmp(error->jump, 1);
}

void emitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  // Running out of data makes libjpeg pad the image with grey and go on; a
  // truncated file is refused instead.
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) errorExit(cinfo);
  cinfo->err->num_warnings++;
}

void outputMessage(j_common_ptr) {}

// a * b / 255, rounded, in integers.
inline unsigned mulDiv255(unsigned a, unsigned b) {
  const unsigned t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// One row of CMYK pixels to RGB: each channel is (1 - ink) * (1 - black).
// Files with an Adobe marker (Photoshop's and most others) store the inks
// inverted.
void cmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, unsigned width, bool inverted) {
  const unsigned flip = inverted ? 255 : 0;
  for (unsigned x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const unsigned nk = 255 - (cmyk[3] ^ flip);
    for (int i = 0; i < 3; ++i)
      rgb[i] = static_cast<unsigned char>(nk - mulDiv255(cmyk[i] ^ flip, nk));
  }
}

bool refuse(JpegJob* job, const char* text) {
  std::snprintf(job->error.message, sizeof job->error.message, "%s", text);
  return false;
}

bool decodeJpeg(JpegJob* job) {
  j_decompress_ptr cinfo = &job->cinfo;
  if (setjmp(job->error.jump)) return false;

  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(cinfo, TRUE);

  bool cmyk = false;
  switch (cinfo->jpeg_color_space) {
    case JCS_RGB: return refuse(job, "RGB colour space is not supported");
    case JCS_GRAYSCALE:
    case JCS_YCbCr: cinfo->out_color_space = JCS_RGB; break;
    // libjpeg gives YCCK as CMYK; the step to RGB is ours.
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo->out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default: break;
  }
  if (!imagelimits::validDimensions(cinfo->image_width, cinfo->image_height)) {
    char text[64];
    std::snprintf(text, sizeof text, "refused size %u x %u", unsigned(cinfo->image_width),
                  unsigned(cinfo->image_height));
    return refuse(job, text);
  }

  jpeg_start_decompress(cinfo);
  const unsigned int width = cinfo->output_width, height = cinfo->output_height;
  const unsigned int components = unsigned(cinfo->output_components);
  if (components != (cmyk ? 4u : 3u)) return refuse(job, "unexpected colour components");
  if (!imagelimits::validDimensions(width, height) ||
      !imagelimits::pixelBytes(width, height, 3, job->pixelsSize))
    return refuse(job, "refused output size");
  job->pixels = new (std::nothrow) unsigned char[job->pixelsSize];
  if (!job->pixels) return refuse(job, "out of memory");
  if (cmyk) {
    job->scanline = new (std::nothrow) unsigned char[size_t(width) * 4];
    if (!job->scanline) return refuse(job, "out of memory");
  }

  const size_t rowBytes = size_t(width) * 3;
  while (cinfo->output_scanline < height) {
    unsigned char* out = job->pixels + rowBytes * cinfo->output_scanline;
    JSAMPROW row = cmyk ? job->scanline : out;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return refuse(job, "no scanline");
    if (cmyk) cmykRowToRgb(row, out, width, cinfo->saw_Adobe_marker);
  }
  jpeg_finish_decompress(cinfo);
  job->width = width;
  job->height = height;
  return true;
}

}  // namespace

bool MImageHandler::loadJPGImage(const unsigned char* data, unsigned int size) {
  reset();
  if (!data) return false;

  JpegJob job;
  std::memset(&job.cinfo, 0, sizeof job.cinfo);
  job.data = data;
  job.size = size;
  job.cinfo.err = jpeg_std_error(&job.error.pub);
  job.error.pub.error_exit = errorExit;
  job.error.pub.emit_message = emitMessage;
  job.error.pub.output_message = outputMessage;
  job.error.message[0] = '\0';

  const bool ok = decodeJpeg(&job);
  jpeg_destroy_decompress(&job.cinfo);
  delete[] job.scanline;
  if (!ok) {
    delete[] job.pixels;
    MPTK::logMessage("JPEG: %s", job.error.message[0] ? job.error.message : "decoding failed");
    return false;
  }
  adopt(job.pixels, int(job.pixelsSize), job.width, job.height, 8, false);
  return true;
}

}  // namespace Halvex
