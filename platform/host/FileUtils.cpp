#include "host/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

// A temporary of the target `name`: "." + name + "." + the six characters
// mkostemp chose.
bool isTemporaryOf(const char* entry, const std::string& name) {
  const size_t length = std::strlen(entry);
  if (length != name.size() + 8 || entry[0] != '.' ||
      name.compare(0, name.size(), entry + 1, name.size()) != 0 || entry[name.size() + 1] != '.')
    return false;
  for (size_t i = name.size() + 2; i < length; ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

// Removes the temporaries that writers killed mid-save left beside the
// target. A writer holds a lock on its temporary while it lives, so only
// abandoned ones are taken.
void removeLeftoverTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (!isTemporaryOf(e->d_name, name)) continue;
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// A new temporary for the target, locked for as long as it stays open. A
// cleaner in another thread or process may take a temporary in the moment
// before it is locked; a fresh one is made then.
int openTemporary(std::string& tmp, const std::string& pattern) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    tmp = pattern;
    const int fd = ::mkostemp(&tmp[0], O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat mine, named;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::stat(tmp.c_str(), &named) == 0 &&
        mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
      return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
  if (path.empty() || (size > 0 && !bytes)) {
    errno = EINVAL;
    return false;
  }
  const size_t slash = path.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  const std::string folder = nameAt ? path.substr(0, nameAt) : ".";
  const std::string name = path.substr(nameAt);
  removeLeftoverTemporaries(folder, name);
  std::string tmp;
  const int fd = openTemporary(tmp, path.substr(0, nameAt) + "." + name + ".XXXXXX");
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
  // Renamed while still locked, so that no cleaner takes it in between; its
  // contents are on disk already.
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = err;
    return false;
  }
  ::close(fd);
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace host
