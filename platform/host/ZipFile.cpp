#include "host/ZipFile.h"

#include <zip.h>

#include <cstdint>
#include <mutex>

namespace host {
namespace {

// Larger entries are refused: a damaged or hostile central directory must
// not make us allocate whatever size it claims.
constexpr zip_uint64_t kMaxEntrySize = 512u * 1024u * 1024u;

zip_t* za(void* p) { return static_cast<zip_t*>(p); }

}  // namespace

ZipFile::ZipFile(const std::string& path) {
  int error = 0;
  // Read-only, without the full consistency check, so that opening a large
  // archive stays cheap; each entry is still checked when it is read.
  archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
}

ZipFile::~ZipFile() {
  if (archive_) zip_discard(za(archive_));
}

bool ZipFile::fileExists(const std::string& name) const {
  if (!archive_ || name.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return zip_name_locate(za(archive_), name.c_str(), 0) >= 0;
}

bool ZipFile::getFileData(const std::string& name, std::vector<unsigned char>& out) const {
  out.clear();
  if (!archive_ || name.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  zip_int64_t index = zip_name_locate(za(archive_), name.c_str(), 0);
  if (index < 0) return false;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za(archive_), static_cast<zip_uint64_t>(index), 0, &st) != 0) return false;
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntrySize) return false;

  zip_file_t* file = zip_fopen_index(za(archive_), static_cast<zip_uint64_t>(index), 0);
  if (!file) return false;
  out.resize(static_cast<size_t>(st.size));
  zip_uint64_t got = 0;
  bool ok = true;
  // Read until libzip reports the end: the CRC is only checked there.
  for (;;) {
    unsigned char spare;
    unsigned char* dst = got < st.size ? out.data() + got : &spare;
    zip_uint64_t want = got < st.size ? st.size - got : 1;
    zip_int64_t n = zip_fread(file, dst, want);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (got >= st.size) {  // more data than the directory says
      ok = false;
      break;
    }
    got += static_cast<zip_uint64_t>(n);
  }
  if (zip_fclose(file) != 0) ok = false;
  if (got != st.size) ok = false;
  if (!ok) out.clear();
  return ok;
}

std::vector<std::string> ZipFile::entryNames() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  std::lock_guard<std::mutex> lock(mutex_);
  zip_int64_t count = zip_get_num_entries(za(archive_), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(za(archive_), static_cast<zip_uint64_t>(i), 0);
    if (!name || !*name) continue;
    std::string s(name);
    if (s.back() == '/') continue;  // a folder
    names.push_back(std::move(s));
  }
  return names;
}

}  // namespace host
