// The content-update file check on a 20 MB download against md5sum, the
// tool a careful user would reach for: both read the file from the page
// cache and compare its MD5 with the expected digest.
#include <android/log_desktop.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "bench/BenchRatio.h"
#include "game/profile/backend/CloudData.h"

namespace {

// Times one MD5 check of the same temporary file in two ways. The first call of file() writes the
// file and takes the expected digest from md5sum, and both benchmarks make that call before their
// timed loop, so this setup is not measured. The file stays until the process exits normally.
const size_t kSize = 20u << 20;

struct File {
  std::string path;
  std::string md5;
  File() {
    char name[] = "/tmp/halvex-bench-cloud-XXXXXX";
    const int fd = mkstemp(name);
    // mkstemp has replaced the X's in place by now, so the name must be copied after that call,
    // not before.
    path = name;
    std::string bytes(kSize, '\0');
    unsigned state = 7;
    // A fixed seed gives the same bytes on every run. The product wraps at 32 bits and its top
    // byte is kept: state 7 becomes 3429651764, which gives 204.
    for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
    md5 = run("md5sum " + path);
  }
  ~File() { std::remove(path.c_str()); }
  // md5sum prints 32 hex digits before the file name, so reading just those leaves the bare
  // digest.
  static std::string run(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    char digest[33] = {};
    if (!p || std::fread(digest, 1, 32, p) != 32) std::abort();
    pclose(p);
    return std::string(digest, 32);
  }
};

File& file() {
  static File f;
  return f;
}

void IsValidFile_Halvex(benchmark::State& state) {
  android_log::setStderr(false);
  const Kivo::KivoString path = Kivo::StringToKivoString(file().path);
  CloudData* cloud = CloudData::GetInstance();
  for (auto _ : state) {
    const bool valid = cloud->IsValidFile(path, file().md5);
    if (!valid) state.SkipWithError("the file did not check");
    benchmark::DoNotOptimize(valid);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void IsValidFile_md5sum(benchmark::State& state) {
  const std::string command = "md5sum " + file().path;
  for (auto _ : state) {
    const bool valid = File::run(command) == file().md5;
    if (!valid) state.SkipWithError("the file did not check");
    benchmark::DoNotOptimize(valid);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

BENCHMARK(IsValidFile_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(IsValidFile_md5sum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
