#include "host/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
  if (path.empty() || (size > 0 && !bytes)) {
    errno = EINVAL;
    return false;
  }
  const size_t slash = path.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  const std::string folder = nameAt ? path.substr(0, nameAt) : ".";
  std::string tmp = path.substr(0, nameAt) + "." + path.substr(nameAt) + ".XXXXXX";
  const int fd = ::mkostemp(&tmp[0], O_CLOEXEC);
  if (fd < 0) return false;
  // Keep the mode of the file being replaced; a new file is readable by all.
  struct stat st;
  bool ok = ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644) == 0;
  const char* p = static_cast<const char*>(bytes);
  for (size_t left = size; ok && left > 0;) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace host
