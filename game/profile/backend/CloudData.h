// Content from the backend outside the profile: content updates (data files
// and zip archives installed under "Updates/v1.5.4/" in the app-data folder),
// the game-update check, sale, offer and image files, and the clean-up of a
// player's duplicate server records. Frame thread only: the downloads run on
// the engine's request threads and are polled from Update().
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>

#include <json/json.h>

#include "KivoRavez/util/KivoString.h"
#include "game/profile/backend/QueryManager.h"

class KHttpRequest;

class CloudData : public IQueryCallbackListener {
 public:
  // Where the installed files live below the app-data folder.
  static constexpr const char* kUpdatesFolder = "Updates/v1.5.4/";
  static constexpr long long kFileTimeoutSeconds = 20;
  static constexpr long long kArchiveTimeoutSeconds = 600;
  static constexpr long long kDownloadTimeoutSeconds = 20;

  struct sDUFile {
    std::string path;  // app-data + updates folder + [directory/] + name + "_tmp"
    std::string md5;   // lowercase hex, "" when the record had none
    double version = 0;
    Kivo::KivoString url;
  };
  struct sStock {
    Kivo::KivoString url;
    bool checkVersion = false;
    double version = 0;
  };
  struct sOffersFiles {
    Kivo::KivoString url;
    std::string offerId;
  };
  struct sImagessFiles {
    Kivo::KivoString url;
    std::string name;
    std::string extension;
    std::string folder;
  };

  // What the cloud code asks of the device and the services around it. The
  // defaults ask the platform; tests script them.
  struct Environment {
    // The analytics service's A/B value for ("category", "settings").
    std::function<std::string()> category;
    // The expansion archive the package mounts at start.
    std::function<std::string()> obbPath;
    // The player's Facebook user id ("" when none is known).
    std::function<std::string()> facebookId;
    // The device's advertising and vendor ids.
    std::function<std::string()> adId;
    std::function<std::string()> vendorId;
  };

  static CloudData* GetInstance();
  static void Shutdown();
  static bool Exists() { return sInstance != nullptr; }

  void SetEnvironment(Environment environment);

  // --- content updates and the game-update check ---
  void CheckForUpdates();
  float GetUpdatingProgress() const { return static_cast<float>(mProgress); }
  bool IsUpdateFailed() const { return mUpdateFailed; }
  void CheckForGameUpdate();
  void Update();
  void ApplyLostFocusInterval(long seconds);
  void DynamicUpdatesCallBack(int id, std::string answer);
  void GameUpdateCallback(int id, std::string answer);
  void RenameDynamicUpdate();
  void ErrorDynamicUpdate();
  bool IsValidFile(const Kivo::KivoString& path, const std::string& md5);

  // --- sale, offer and image files ---
  void GetAction(std::string fileName, const std::string& saleClass, bool checkVersion);
  void GetOffer(std::string offerId);
  void GetImage(std::string name, std::string className, std::string folder);
  void ActionCallback(int id, std::string answer);
  void OfferCallBack(int id, std::string answer);
  void ImageCallBack(int id, std::string answer);
  void killStock(int id);
  void HandleRequests();
  void DoRequest(KHttpRequest*& request, std::string name, std::string extension,
                 std::string folder);
  void ActionFileComing();

  // --- duplicate server records ---
  void CleanupServerData();
  void CleanupCallBack(int id, std::string answer);

  // The stored file of a sale class ("" for a class without one).
  static std::string SaleFileName(const std::string& saleClass);
  // "http://..." becomes "https://..."; a URL that then is not https is
  // refused ("" comes back).
  static std::string SecureUrl(const std::string& url);
  // Offer ids and image names: letters, digits, "_" and "-" only.
  static bool IsSafeName(const std::string& name);
  // A downloaded record's "directory" or "filename": relative, with no
  // empty, "." or ".." segment, no "\" and no control byte.
  static bool IsSafeRelativePath(const std::string& path);
  // Rewrites the time members of a sale file's text for its class; the
  // profile's sale times follow. A text without them comes back unchanged.
  std::string RewriteSaleTimes(const std::string& text, const std::string& saleClass);

  // Tests stop the process after each file of an install has been moved
  // into place.
  using InstallStepHook = void (*)(const std::string& target);
  static void SetInstallStepHook(InstallStepHook hook);

  // --- state, for the loading screen and tests ---
  int WorkState() const { return mWorkState; }
  bool IsDownloading() const { return mDownloading; }
  const std::map<std::string, sDUFile>& Files() const { return mFiles; }
  size_t QueuedSales() const { return mQueuedSales.size(); }
  size_t PendingSales() const { return mPendingSales.size(); }
  bool SaleRunning() const { return mSaleRequest != nullptr; }
  bool OfferRunning() const { return mOfferRequest != nullptr; }
  bool ImageRunning() const { return mImageRequest != nullptr; }
  size_t QueuedOffers() const { return mQueuedOffers.size(); }
  size_t QueuedImages() const { return mQueuedImages.size(); }
  size_t CleanupTags() const { return mCleanupTags.size(); }

 private:
  CloudData();
  ~CloudData() override;

  static CloudData* sInstance;
  static InstallStepHook sInstallStepHook;

  // Seconds on the monotonic clock the download time-outs run on.
  static long long Now();
  static std::string AppData();
  static KHttpRequest* StartGet(const Kivo::KivoString& url);
  static void DeleteRequest(KHttpRequest*& request);

  void StartFileDownload();
  void FileDownloadStep();
  void SaleFileStep();
  void FinishSale();
  void StartQueuedSale();
  bool StartSaleDownload(const std::string& saleClass, const sStock& stock);
  void SetSalePending(bool pending);
  bool DownloadTimedOut(long long started) const;
  // The archives mounted now, remounted after a zip was unpacked.
  void InstallArchive(const std::string& target);

  Environment mEnv;

  // content updates
  int mWorkState = 0;
  std::map<std::string, sDUFile> mFiles;
  std::map<std::string, sDUFile>::iterator mCurrentFile;
  KHttpRequest* mDownloadRequest = nullptr;
  bool mDownloading = false;
  int mProgress = 100;
  int mDownloaded = 0;
  int mTotal = 0;
  long long mStartTime = 0;
  long long mFileTimeout = kFileTimeoutSeconds;
  bool mUpdateFailed = true;

  // sale files
  std::map<int, std::pair<std::string, bool>> mPendingSales;
  bool mNoFileName = false;
  std::list<std::pair<std::string, sStock*>> mQueuedSales;
  KHttpRequest* mSaleRequest = nullptr;
  std::string mSaleClass;
  bool mSaleCheckVersion = false;
  double mSaleVersion = 0;
  long long mSaleStart = 0;

  // offer files and images
  std::map<int, std::string> mPendingOffers;
  std::list<sOffersFiles> mQueuedOffers;
  KHttpRequest* mOfferRequest = nullptr;
  std::string mOfferId;
  long long mOfferStart = 0;
  std::map<int, std::string> mPendingImageNames;
  std::map<int, std::string> mPendingImageFolders;
  std::list<sImagessFiles> mQueuedImages;
  KHttpRequest* mImageRequest = nullptr;
  std::string mImageName, mImageExtension, mImageFolder;
  long long mImageStart = 0;

  // clean-up
  std::map<int, std::string> mCleanupTags;
};
