// The framework's picture: a file, its size, a cel grid with animation
// timing, an optional pixel copy and the engine picture holding the texture.
//
// Images load lazily. Opening a file reads it and makes the picture; pixel
// access decodes the file again on demand; changed pixels are uploaded the
// next time the picture is asked for (GetRavezImage, called by every draw).
// Opened or copied on a thread other than the render thread, an image is
// only decoded there and uploaded by its first GetRavezImage.
//
// Pixels (GetBits, SetBits) are 0xAARRGGBB. The engine's decoder and picture
// use R | G << 8 | B << 16 | A << 24; ToARGB / ToEnginePixel convert.
#pragma once

#include <cstdint>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/AnimInfo.h"
#include "KivoRavez/util/KivoString.h"

class MRender;

namespace Kivo {

class KivoImage {
 public:
  KivoImage();
  // Duplicates the file bytes, mask bytes and pixels the other holds and
  // decodes them into a picture of its own (uploaded on the first draw).
  KivoImage(const KivoImage& other);
  KivoImage& operator=(const KivoImage&) = delete;
  virtual ~KivoImage();

  // Drops the pixels and takes the new size; the picture is refreshed on the
  // next draw.
  virtual void Create(int width, int height);
  // Every pixel transparent black.
  virtual void Clear();
  virtual int GetWidth() const { return mWidth; }
  virtual int GetHeight() const { return mHeight; }
  virtual int GetRows() const { return mRows; }
  virtual int GetColumns() const { return mColumns; }
  virtual int GetTotalCels() const { return mTotalCels; }
  // Brings the picture up to date (uploads changed pixels or a pending
  // decode) and returns it.
  virtual MRender* GetRavezImage();
  // Finds the file through the image search paths, with its alpha mask when
  // loadAlpha. True when the picture was made. A found file replaces the
  // pixels and mask of an earlier one.
  virtual bool OpenFile(const KivoString& name, bool loadAlpha, bool unused = true);
  virtual bool OpenFile(const std::string& name, bool loadAlpha);
  virtual int GetCelWidth() const;
  virtual int GetCelHeight() const;
  virtual TRect<int> GetCelRect(int col, int row) const;
  virtual TRect<int> GetCelRect(int cel) const;
  virtual int GetAnimCel(int time) const { return mAnimInfo.GetAnimCel(time); }
  virtual TRect<int> GetAnimCelRect(int time) const;
  // width x height pixels, 0xAARRGGBB, decoded on first use and kept from
  // then on; null when there is nothing to decode.
  virtual uint32_t* GetBits();
  // Copies the pixels in (unless they are this image's own array); the file
  // and mask bytes are dropped.
  virtual void SetBits(const uint32_t* pixels, int width, int height);
  virtual void PurgeBits(bool purge) { mPurgeBits = purge; }
  // The pixels changed: upload them before the next draw.
  virtual void CommitBits() { mBitsChanged = true; }
  // 0, 1 or 2; anything else is ignored.
  virtual void SetTextureWrappingMode(long mode);
  virtual int GetTextureWrappingMode() const { return mTextureWrappingMode; }
  virtual bool GetNoBlendOverride() const { return mNoBlendOverride; }
  virtual void SetNoBlendOverride(bool on) { mNoBlendOverride = on; }
  virtual void SetRows(int rows) { mRows = rows; }
  virtual void SetColumns(int columns) { mColumns = columns; }
  virtual void SetTotalCels(int cels) { mTotalCels = cels; }
  virtual void SetAnimInfo(const AnimInfo& info) { mAnimInfo = info; }
  virtual AnimInfo GetAnimInfo() const { return mAnimInfo; }
  // Writes the picture as path + ".png".
  virtual bool saveTexture(const KivoString& path);
  // mode 0 decodes and uploads the held file bytes, 1 only decodes, 2
  // uploads what mode 1 decoded.
  virtual bool CreateMRenderFromData(int mode);
  virtual bool CreateMRenderFromBits();
  // Looks for dir/name_.ext, then dir/_name.ext, over the mask extensions.
  virtual void LoadAlphaMask(const KivoString& path);
  virtual void LoadAlphaMask(const std::string& path);
  // Frees the pixels and the file and mask bytes; clears purge-bits.
  virtual void _PurgeBits();

  // The picture as it is, without bringing it up to date.
  MRender* GetPicture() const { return mPicture; }
  const KivoString& GetFilePath() const { return mFilePath; }
  const KivoString& GetAlphaPath() const { return mAlphaPath; }
  bool IsPendingUpload() const { return mPendingUpload; }
  bool IsUploaded() const { return mUploaded; }
  bool GetBitsChanged() const { return mBitsChanged; }
  bool GetPurgeBits() const { return mPurgeBits; }
  bool HasBits() const { return mBits != nullptr; }
  unsigned int GetFileDataSize() const { return mFileData ? mFileDataSize : 0; }
  unsigned int GetAlphaDataSize() const { return mAlphaData ? mAlphaDataSize : 0; }

  // The thread that holds the GL context: the calling one. Until one is set,
  // every thread uploads.
  static void SetRenderThread();
  static bool OnRenderThread();

  static uint32_t ToARGB(uint32_t enginePixel) { return SwapRedBlue(enginePixel); }
  static uint32_t ToEnginePixel(uint32_t argb) { return SwapRedBlue(argb); }

 private:
  static uint32_t SwapRedBlue(uint32_t p) {
    return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
  }
  void FreeFileData();
  void FreeAlphaData();
  void FreeBits();
  void CopyImage(const KivoImage& other);

  KivoString mFilePath;
  KivoString mAlphaPath;
  int mWidth = 0;
  int mHeight = 0;
  int mRows = 1;
  int mColumns = 1;
  int mTotalCels = 1;
  AnimInfo mAnimInfo;
  bool mPendingUpload = false;
  bool mUploaded = false;
  unsigned char* mFileData = nullptr;
  unsigned int mFileDataSize = 0;
  unsigned char* mAlphaData = nullptr;
  unsigned int mAlphaDataSize = 0;
  bool mNoBlendOverride = false;
  uint32_t* mBits = nullptr;
  bool mBitsChanged = false;
  bool mPurgeBits = true;
  MRender* mPicture;
  int mTextureWrappingMode = 0;
};

}  // namespace Kivo
