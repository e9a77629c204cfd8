/*
 * Wraps an OpenSSL digest context, with a null context standing for a failed step. Update then
 * does nothing and Final leaves an empty text, so callers need to check only the result.
 */
#include "game/profile/backend/MD5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

MD5::MD5() : mContext(EVP_MD_CTX_new()) { Restart(); }

MD5::~MD5() { EVP_MD_CTX_free(mContext); }

// Frees the context when it cannot be initialised, so later calls see the failure as null.
void MD5::Restart() {
  if (mContext && EVP_DigestInit_ex(mContext, EVP_md5(), nullptr) != 1) {
    EVP_MD_CTX_free(mContext);
    mContext = nullptr;
  }
}

void MD5::Update(const unsigned char* data, unsigned int length) {
  if (length == 0) return;
  if (mContext && EVP_DigestUpdate(mContext, data, length) != 1) {
    EVP_MD_CTX_free(mContext);
    mContext = nullptr;
  }
}

void MD5::Final() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Without a working digest the text stays empty, which matches no file.
  if (!mContext || EVP_DigestFinal_ex(mContext, digest, &size) != 1) size = 0;
  static const char kHex[] = "0123456789abcdef";
  mHex.clear();
  for (unsigned int i = 0; i < size; ++i) {
    mHex += kHex[digest[i] >> 4];
    mHex += kHex[digest[i] & 15];
  }
  // A context lost to an earlier failure is made anew, so one bad input does not spoil the next.
  if (!mContext) mContext = EVP_MD_CTX_new();
  Restart();
}

bool MD5::FileDigest(const std::string& path, std::string* hex) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  MD5 md5;
  std::vector<unsigned char> buffer(64 << 10);
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
    md5.Update(buffer.data(), static_cast<unsigned int>(got));
  // A read error also ends the loop, and must not pass for the end of the file.
  if (std::ferror(file.get())) return false;
  md5.Final();
  if (hex) *hex = md5.GetHexDigest();
  // An empty digest means OpenSSL failed, which is reported as false even though the file was
  // read.
  return !md5.GetHexDigest().empty();
}
