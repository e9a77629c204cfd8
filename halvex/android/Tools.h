// Device, platform, language and URL questions the rest of the game asks.
// Most forward to the Java bridge; the device type, the language table and
// the game language are worked out once per process.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum MDeviceType {
  MDEVICE_TABLET = 0,
  MDEVICE_PHONE = 1,
  MDEVICE_FIRETV = 2,
};

class Tools {
 public:
  // One row of "languages.json": a game language and the device languages
  // that map to it.
  struct translateLang {
    std::string lang;
    std::vector<std::string> types;
  };

  static bool Is_FireTV();
  static bool isInternet();
  static float getScreenMagnitude();
  static std::string getAndroidID();
  static std::string get_device_name();
  static std::string get_app_version();
  static std::string getBundleString(const std::string& key);
  static bool isGoogleAccountLogged();
  static void LoginToGoogle();
  static bool getDevMode();

  // Empty on this platform.
  static std::string idForDevice_vendor();
  static std::string idForDevice_ad();
  static std::string getBundleId();
  static std::string getParam(const std::string& key);
  static void NSUser_setObject(const std::string& value, const std::string& key);
  static std::string get_last_lang(const std::string& lang);

  // Kept in the host's persistent string settings.
  static void setParam(const std::string& key, const std::string& value);

  static MDeviceType getDeviceType();
  // The game language: the device language through the table, else "en".
  static std::string get_lang();
  // The game language for a device language code, or "".
  static std::string translate_lang(const std::string& deviceLang);

  // base + "?" (or "&" when base has one) + name=value pairs joined by "&";
  // values are URL-encoded byte by byte from their low bytes.
  static std::wstring generateURL(const std::wstring& base,
                                  const std::vector<std::pair<std::wstring, std::wstring>>& params);
};
