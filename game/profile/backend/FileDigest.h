// The MD5 digest of a file's bytes as 32 lowercase hexadecimal characters,
// read in large chunks through OpenSSL.
#pragma once

#include <string>

namespace cloud {

// "" with *opened false when the file cannot be opened or read.
std::string Md5OfFile(const std::string& path, bool* opened = nullptr);

}  // namespace cloud
