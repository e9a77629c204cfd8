// The game-wide instance object: device facts and the small pieces of state
// that many screens share, the XML file loader of every data table, the
// device-specific XML file names, the map-art factor, the device resolution
// code and the analytics labels.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "game/social/contract/FBFriend.h"

class TiXmlDocument;

namespace Kivo {

class TInstances {
 public:
  static TInstances& GetTInst();
  virtual ~TInstances();

  // Reads the file through the search paths and parses it. When a file from
  // the downloaded updates folder does not parse, that folder is dropped, the
  // profile forgets the update, and the packaged file is parsed instead.
  pugi::xml_parse_result LoadFile(const std::string& path, pugi::xml_document& doc);
  // True when the file was read and parsed.
  bool LoadFile(const std::string& path, TiXmlDocument* doc);

  // The device's variant of an XML file name given without extension
  // ("@2x", "-iPhone", "-iPhone@2x"), when the package holds one.
  std::string ConvertXmlFileName(const std::string& base);
  float GetFactorMap(bool windowFlag);
  std::string GetDeviceResolutionCode();

  std::string GenerateSWRVELevelValue(int level);
  std::string GenerateSWRVEChapter(int level);
  std::string GenerateSWRVEday(int days);
  std::string GenerateUpsightLevelValue(int level);

  void pushWindowList(const std::wstring& name, int priority);
  void eraseWindowList(const std::wstring& name);
  static bool SortWindowList(const std::pair<std::wstring, int>& a,
                             const std::pair<std::wstring, int>& b);

  bool isInternet();
  std::string GetAdId();
  std::string GetVendorId();
  void SaveHTML(int, int, int, int, int, int, int, int, int, int) {}

  std::string mFieldSize;
  bool mIsPhone = true;
  int mBackgroundTime = 0;
  bool mInternet = false;
  bool mPurchaseFinished = false;
  bool mPurchaseCanceled = false;
  bool mPurchaseFailed = false;
  std::string mPurchasedProductId;
  bool mPuzzleChecked = false;
  bool mBeforeLoading = true;
  bool mCheatMode = false;
  // The developer switch that keeps the game's own analytics from going out.
  bool mAnalyticsOff = false;
  // Developer builds never report either.
  bool AnalyticsOff() const { return mAnalyticsOff || mCheatMode; }
  bool mWaitWindowShown = false;
  bool mUpdateApplied = false;
  FBFriendHandle mMyFriend{nullptr, nullptr};
  int mDragThreshold = 10;
  std::string mLanguage = "en";
  std::wstring mGameVersion;
  bool mIsRetina = true;
  bool mRecheckMap = true;
  std::vector<std::pair<std::wstring, int>> mWindowPriority;
  // The platform's Facebook, Twitter and dialog results, set by the
  // application's message handler.
  bool mFirstSession = false;
  bool mFbInfoError = false;
  std::string mFbInfoErrorText;
  bool mDialogSucceeded = false;
  bool mDialogFailed = false;
  bool mDialogCancelled = false;
  int mPendingDialogs = 0;
  bool mTwitterNotLogged = false;
  bool mTwitterPlatformError = false;
  bool mTwitterPosted = false;
  bool mTwitterPostCancelled = false;
  std::string mTwitterUserName;
  // Layout choices and the Facebook client's fresh-login mark.
  bool mIsTablet = false;
  bool mLayoutVariant = false;
  bool mTallScreen = false;
  bool mFreshLogin = false;

 protected:
  TInstances() = default;
  TInstances(const TInstances&) = delete;
  TInstances& operator=(const TInstances&) = delete;
};

}  // namespace Kivo
