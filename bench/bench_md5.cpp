// A 20 MB downloaded file's MD5 check: our file digest beside OpenSSL's
// digest over 64 KiB reads, as a careful user of the library would write
// it, and our digest fed in the 1024-byte pieces the content check's
// description uses. Prints the time ratios ours / OpenSSL.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/profile/backend/MD5.h"

namespace {

constexpr size_t kSize = 20u << 20;

// The file, made once and removed at exit.
const std::string& file() {
  static const std::string path = [] {
    char name[] = "/tmp/bench_md5_XXXXXX";
    const int fd = mkstemp(name);
    std::vector<unsigned char> bytes(kSize);
    unsigned x = 12345;
    for (unsigned char& b : bytes) {
      x = x * 1103515245u + 12345u;
      b = static_cast<unsigned char>(x >> 16);
    }
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("bench_md5");
      std::exit(1);
    }
    close(fd);
    return std::string(name);
  }();
  return path;
}

struct RemoveFile {
  ~RemoveFile() { std::remove(file().c_str()); }
} removeAtExit;

void BM_File20MB_Halvex(benchmark::State& state) {
  std::string hex;
  for (auto _ : state) {
    MD5::FileDigest(file(), &hex);
    benchmark::DoNotOptimize(hex);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_File20MB_OpenSSL(benchmark::State& state) {
  std::vector<unsigned char> buffer(64 << 10);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    const int fd = open(file().c_str(), O_RDONLY);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    ssize_t got = 0;
    while ((got = read(fd, buffer.data(), buffer.size())) > 0)
      EVP_DigestUpdate(ctx, buffer.data(), static_cast<size_t>(got));
    EVP_DigestFinal_ex(ctx, digest, &size);
    EVP_MD_CTX_free(ctx);
    close(fd);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

// The same file fed to our digest in 1024-byte pieces through stdio.
void BM_File20MBIn1K_Halvex(benchmark::State& state) {
  unsigned char piece[1024];
  for (auto _ : state) {
    FILE* f = std::fopen(file().c_str(), "rb");
    MD5 md5;
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, f)) > 0)
      md5.Update(piece, static_cast<unsigned int>(got));
    md5.Final();
    std::fclose(f);
    benchmark::DoNotOptimize(md5.GetHexDigest());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_File20MBIn1K_OpenSSL(benchmark::State& state) { BM_File20MB_OpenSSL(state); }

}  // namespace

BENCHMARK(BM_File20MB_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File20MB_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File20MBIn1K_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File20MBIn1K_OpenSSL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
