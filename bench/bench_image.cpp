// PNG and JPEG decoding: our image handler side by side with a plain use of
// libpng's simplified reader and of libjpeg, on the same encoded pictures.
// Prints the time ratio ours / bare library for each format at the end.
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include <cstring>
#include <random>
#include <vector>

#include "halvex/image/MImageHandler.h"

namespace {

// Encodes a generated picture once per format and times how long our handler and the bare library
// take to decode it. The encoded bytes are cached on first use, and the benchmarks fetch them as
// an argument, before the timed loop, so encoding is not measured. Both sides of a pair read the
// same buffer and end in finish, which gives their rates a common basis.
constexpr int kSide = 1024;

// A smooth gradient with some noise, so both encoders have real work.
std::vector<unsigned char> makePicture(int channels) {
  // The fixed seed makes each call with the same channel count return the same pixels.
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> noise(-12, 12);
  std::vector<unsigned char> px(size_t(kSide) * kSide * channels);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      unsigned char* p = &px[(size_t(y) * kSide + x) * channels];
      // Each base value stays within 0 to 255 for a side of 1024: at (1023, 0) they are 255, 0,
      // 127 and 128.
      const int base[4] = {x / 4, y / 4, (x + y) / 8, 255 - (x ^ y) / 8};
      for (int c = 0; c < channels; ++c) {
        int v = base[c] + noise(random);
        // Noise can push a value out of range, so 255 + 12 = 267 is held at 255 rather than
        // wrapping to 11.
        p[c] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  return px;
}

std::vector<unsigned char> encodePng(int channels) {
  std::vector<unsigned char> px = makePicture(channels);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kSide;
  image.height = kSide;
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer given, this call only works out the size needed. The second call writes the
  // data, and a row stride of 0 means tightly packed rows.
  png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
  std::vector<unsigned char> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr)) out.clear();
  out.resize(size);
  return out;
}

std::vector<unsigned char> encodeJpeg() {
  std::vector<unsigned char> px = makePicture(3);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard handler ends the process on a fatal error, so no return codes are checked below.
  // The struct must live as long as cinfo, which points to it.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = kSide;
  cinfo.image_height = kSide;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Defaults depend on in_color_space, so that is set first. They also reset the quality, so the
  // quality is set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &px[size_t(cinfo.next_scanline) * kSide * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // The library may replace the buffer as it grows, so buffer and size are final only after this
  // call. Destroying cinfo does not release the buffer, hence the free below.
  jpeg_finish_compress(&cinfo);
  std::vector<unsigned char> out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

const std::vector<unsigned char>& pngRgb() {
  static const std::vector<unsigned char> data = encodePng(3);
  return data;
}
const std::vector<unsigned char>& pngRgba() {
  static const std::vector<unsigned char> data = encodePng(4);
  return data;
}
const std::vector<unsigned char>& jpeg() {
  static const std::vector<unsigned char> data = encodeJpeg();
  return data;
}

void finish(benchmark::State& state, const std::vector<unsigned char>& input) {
  // The byte rate counts compressed input, while the counter counts decoded pixels, 1,048,576 per
  // iteration. That lets formats be compared even though their files differ in size.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
  state.counters["pixels/s"] =
      benchmark::Counter(double(state.iterations()) * kSide * kSide, benchmark::Counter::kIsRate);
}

void ours(benchmark::State& state, const std::vector<unsigned char>& input, bool png) {
  for (auto _ : state) {
    // A new handler for each iteration, so its setup and cleanup are part of the measured time.
    Halvex::MImageHandler handler;
    bool ok = png ? handler.loadPNGImage(input.data(), unsigned(input.size()))
                  : handler.loadJPGImage(input.data(), unsigned(input.size()));
    if (!ok) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(handler.getImageData());
  }
  finish(state, input);
}

void bareLibpng(benchmark::State& state, const std::vector<unsigned char>& input) {
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, input.data(), input.size())) {
      state.SkipWithError("libpng refused the data");
      break;
    }
    // After the header is read, format describes the file. Choosing plain 8-bit RGB or RGBA here
    // must come before the size is computed: 1024 x 1024 pixels take 3,145,728 or 4,194,304 bytes.
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // This also releases what the begin call allocated, so no separate free is needed on this
    // path.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  finish(state, input);
}

void bareLibjpeg(benchmark::State& state, const std::vector<unsigned char>& input) {
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, input.data(), input.size());
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets a default output colour space, so the choice must come after it and
    // before decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output dimensions are valid only once decompression has started. Here a row is 1024 x 3
    // = 3072 bytes, so row 10 starts at byte 30720.
    const size_t row = size_t(cinfo.output_width) * cinfo.output_components;
    pixels.resize(row * cinfo.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which both ends the loop and places the
    // next row.
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW out = &pixels[row * cinfo.output_scanline];
      jpeg_read_scanlines(&cinfo, &out, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.data());
  }
  finish(state, input);
}

void BM_PngRgb_Halvex(benchmark::State& s) { ours(s, pngRgb(), true); }
void BM_PngRgb_Libpng(benchmark::State& s) { bareLibpng(s, pngRgb()); }
void BM_PngRgba_Halvex(benchmark::State& s) { ours(s, pngRgba(), true); }
void BM_PngRgba_Libpng(benchmark::State& s) { bareLibpng(s, pngRgba()); }
void BM_Jpeg_Halvex(benchmark::State& s) { ours(s, jpeg(), false); }
void BM_Jpeg_Libjpeg(benchmark::State& s) { bareLibjpeg(s, jpeg()); }

BENCHMARK(BM_PngRgb_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgb_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgba_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgba_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_Libjpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
