// The MD5 digest (RFC 1321) a downloaded content file is checked against:
// bytes fed in pieces, then the digest as 32 lowercase hexadecimal
// characters. The digest itself is OpenSSL's.
#pragma once

#include <string>

struct evp_md_ctx_st;

class MD5 {
 public:
  MD5();
  ~MD5();
  MD5(const MD5&) = delete;
  MD5& operator=(const MD5&) = delete;

  void Update(const unsigned char* data, unsigned int length);
  // Finishes the digest of everything fed since the start (or the last
  // Final) and starts over, so the object can digest the next input.
  void Final();
  // The last Final's digest; empty before the first.
  const std::string& GetHexDigest() const { return mHex; }

  // A file's digest; false when the file cannot be read. The pieces it is
  // read in do not change the digest, only the speed.
  static bool FileDigest(const std::string& path, std::string* hex);

 private:
  void Restart();

  evp_md_ctx_st* mContext = nullptr;
  std::string mHex;
};
