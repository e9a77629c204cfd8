// The cloud-content client's life, its per-frame dispatch and the checks
// every downloaded name and address passes before it is used.
#include "game/profile/backend/CloudData.h"

#include <utility>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/social/contract/FacebookAccount.h"
#include "halvex/android/Bridge.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/KHttpRequest.h"

CloudData* CloudData::sInstance = nullptr;
CloudData::InstallStepHook CloudData::sInstallStepHook = nullptr;

// Made on first use. Shutdown() deletes the object, so a pointer kept across it dangles, and a
// later call here makes a fresh one.
CloudData* CloudData::GetInstance() {
  if (!sInstance) sInstance = new CloudData();
  return sInstance;
}

void CloudData::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

// mFiles is declared before mCurrentFile, so it already exists when end() is taken. The empty
// Environment makes SetEnvironment fill in every default.
CloudData::CloudData() : mCurrentFile(mFiles.end()) { SetEnvironment(Environment()); }

CloudData::~CloudData() {
  DeleteRequest(mDownloadRequest);
  DeleteRequest(mSaleRequest);
  DeleteRequest(mOfferRequest);
  DeleteRequest(mImageRequest);
  // The queue holds raw sStock pointers that nothing else frees at this point.
  for (auto& queued : mQueuedSales) delete queued.second;
}

// Only the members left empty get a platform default, so a test can script one and keep the rest.
void CloudData::SetEnvironment(Environment environment) {
  mEnv = std::move(environment);
  if (!mEnv.category)
    mEnv.category = [] { return MPromo::SwrveGetResources("category", "settings"); };
  if (!mEnv.obbPath) mEnv.obbPath = [] { return Tools_GetObbFullPathName(); };
  if (!mEnv.facebookId) mEnv.facebookId = [] { return Kivo::FacebookAccount::PlayerId(); };
  if (!mEnv.adId) mEnv.adId = [] { return Kivo::TInstances::GetTInst().GetAdId(); };
  if (!mEnv.vendorId) mEnv.vendorId = [] { return Kivo::TInstances::GetTInst().GetVendorId(); };
}

void CloudData::SetInstallStepHook(InstallStepHook hook) { sInstallStepHook = hook; }

// Never 0: a start time of 0 means none.
long long CloudData::Now() { return static_cast<long long>(MDisplay::getMilliseconds() / 1000) + 1; }

std::string CloudData::AppData() { return Kivo::KivoStringToString(Kivo::GetAppDataFolder(false)); }

// The caller owns the returned request and must keep it until DeleteRequest.
KHttpRequest* CloudData::StartGet(const Kivo::KivoString& url) {
  KHttpRequest* request = new KHttpRequest();
  request->initialize();
  request->sendRequest(KHttpRequest::eRequestGet, url);
  return request;
}

// Takes the pointer by reference so the member becomes null: a second call does nothing, and the
// "is it running" tests turn false.
void CloudData::DeleteRequest(KHttpRequest*& request) {
  delete request;
  request = nullptr;
}

// Strictly greater: a download started at 100 is still in time at 120 and timed out at 121.
bool CloudData::DownloadTimedOut(long long started) const {
  return Now() - started > kDownloadTimeoutSeconds;
}

void CloudData::Update() {
  // Offer and picture downloads wait on us, not on the server, while other
  // work runs: their time-outs count only while they are polled.
  if (mWorkState != 0) {
    if (mOfferRequest) mOfferStart = Now();
    if (mImageRequest) mImageStart = Now();
  }
  switch (mWorkState) {
    // Sale, offer and image requests are polled only in this idle state.
    case 0: HandleRequests(); return;
    case 1:
    // Both states run the file download. Once mDownloading is false, 3 moves on to the sale step
    // in state 2, while 1 goes back to idle.
    case 3:
      if (mDownloading)
        FileDownloadStep();
      else
        mWorkState = mWorkState == 3 ? 2 : 0;
      return;
    case 2: SaleFileStep(); return;
    default: mWorkState = 0; return;
  }
}

// Moves each start forward so time away does not count: a start of 100 with 60 seconds away
// becomes 160. A 0 means no start and has to stay 0.
void CloudData::ApplyLostFocusInterval(long seconds) {
  if (mStartTime) mStartTime += seconds;
  if (mSaleStart) mSaleStart += seconds;
  if (mOfferStart) mOfferStart += seconds;
  if (mImageStart) mImageStart += seconds;
}

std::string CloudData::SecureUrl(const std::string& url) {
  static const std::string kPlain = "http://", kSecure = "https://";
  if (url.compare(0, kPlain.size(), kPlain) == 0) return kSecure + url.substr(kPlain.size());
  if (url.compare(0, kSecure.size(), kSecure) == 0 && url.size() > kSecure.size()) return url;
  return std::string();
}

// With no dot or slash allowed, a name cannot bring its own extension or folder into a path.
bool CloudData::IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool CloudData::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and fail
  // the < 0x20 test.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  size_t start = 0;
  for (;;) {
    // Checks one segment per round: "a/b.xml" yields "a", then "b.xml", and passes. "a//b" and
    // "a/" both yield an empty segment and are refused.
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Spelled out, because the file names do not follow from the classes: "bank_global" is stored as
// bank_action.xml.
std::string CloudData::SaleFileName(const std::string& saleClass) {
  if (saleClass == "bank_local") return "action/bank_local_action.xml";
  if (saleClass == "bank_global") return "action/bank_action.xml";
  if (saleClass == "bank_global_pu") return "action/bank_action_pu.xml";
  if (saleClass == "store_local") return "action/store_local_action.xml";
  if (saleClass == "offers") return "action/offers.xml";
  return std::string();
}
