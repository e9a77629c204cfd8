/*
 * Feeds a file through OpenSSL's MD5 in 64 KiB pieces and returns the digest as hexadecimal text.
 * The opened flag turns true only at the very end, so false also covers a failed read or digest
 * step.
 */
#include "game/profile/backend/FileDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace cloud {

std::string Md5OfFile(const std::string& path, bool* opened) {
  if (opened) *opened = false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::string();
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::string();
  std::vector<unsigned char> chunk(1 << 16);
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
    if (EVP_DigestUpdate(ctx.get(), chunk.data(), n) != 1) return std::string();
  // fread returns 0 at the end and on an error alike; without this test a partly read file would
  // get a digest.
  if (std::ferror(file.get())) return std::string();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: byte 0xa7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  if (opened) *opened = true;
  return hex;
}

}  // namespace cloud
