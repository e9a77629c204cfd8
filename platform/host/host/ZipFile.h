// Reads entries of a zip archive (libzip). One archive may be read from
// several threads: reads are serialised.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace host {

class ZipFile {
 public:
  explicit ZipFile(const std::string& path);
  ~ZipFile();
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  bool isOpen() const { return archive_ != nullptr; }
  bool fileExists(const std::string& name) const;
  // The whole entry, decompressed and checked; false when missing or damaged.
  bool getFileData(const std::string& name, std::vector<unsigned char>& out) const;
  // Names of the file entries, in archive order.
  std::vector<std::string> entryNames() const;

 private:
  void* archive_ = nullptr;  // zip_t*
  mutable std::mutex mutex_;
};

}  // namespace host
