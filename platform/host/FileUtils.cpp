#include "host/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

FileUtils* gInstance = nullptr;

std::string withSlash(std::string folder) {
  if (folder.empty()) return folder;
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void makeFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
}

// The user's data folder when nobody chose one (XDG base directories).
std::string defaultWritablePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return withSlash(data) + "halvex/";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return withSlash(home) + ".local/share/halvex/";
  return "/tmp/halvex/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  if (!gInstance) gInstance = new FileUtils;
  return gInstance;
}

void FileUtils::destroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

void FileUtils::setAssetRoot(const std::string& folder) {
  assetRoot_ = folder.empty() ? "./" : withSlash(folder);
}

void FileUtils::setWritablePath(const std::string& folder) {
  writablePath_ = withSlash(folder);
  makeFolder(writablePath_);
}

std::string FileUtils::getWritablePath() const {
  std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
  // The folder may have been removed since it was set.
  makeFolder(path);
  return path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return name;
  if (name[0] == '/') return name;
  std::string asset = assetRoot_ + name;
  if (isRegularFile(asset)) return asset;
  // Files the game wrote itself are found too.
  if (!writablePath_.empty()) {
    std::string written = writablePath_ + name;
    if (isRegularFile(written)) return written;
  }
  return asset;
}

bool FileUtils::isFileExist(const std::string& name) const {
  if (name.empty()) return false;
  return isRegularFile(fullPathForFilename(name));
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const {
  out.clear();
  if (name.empty()) return false;
  std::FILE* f = std::fopen(fullPathForFilename(name).c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  unsigned char buf[65536];
  for (;;) {
    size_t n = std::fread(buf, 1, sizeof buf, f);
    out.insert(out.end(), buf, buf + n);
    if (n < sizeof buf) {
      // A directory opens but fails to read; a short read at the end is fine.
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

}  // namespace host
