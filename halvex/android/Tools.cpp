/*
 * Answers device, language and URL questions, mostly by passing them straight to the bridge
 * functions. The device type, the language table and the game language are kept in process-wide
 * structs, each with a flag that says whether its value may be used yet. get_lang depends on
 * translate_lang, which in turn loads the table on demand, so callers need no set-up call.
 */
#include "halvex/android/Tools.h"

#include <json/json.h>

#include "halvex/android/Bridge.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MConvert.h"
#include "halvex/util/MStartupJson.h"
#include "host/JniHelper.h"

namespace {

// Worked out on first use and kept for the process.
struct {
  bool known = false;
  MDeviceType type = MDEVICE_TABLET;
} gType;

struct {
  bool loaded = false;
  std::vector<Tools::translateLang> rows;
} gLangAll;

struct {
  bool known = false;
  std::string lang;
} gLang;

// Loads "languages.json" into the table; a failure leaves it unloaded so the
// next call tries again.
void loadLanguageTable() {
  // Both early returns come before the first row is added, so a failed try leaves no rows behind
  // for the next one to double.
  Json::Value root;
  if (!MStartupJson::load("languages.json", root)) return;
  if (!root.isArray()) {
    MPTK::logMessage("error in json");
    return;
  }
  for (const Json::Value& element : root) {
    Tools::translateLang row;
    // An element that is not an object still adds a row, but one without types, which can never
    // match in translate_lang.
    if (element.isObject()) {
      const Json::Value& lang = element["lang"];
      if (lang.isString()) row.lang = lang.asString();
      const Json::Value& types = element["types"];
      if (types.isArray())
        for (const Json::Value& t : types)
          if (t.isString()) row.types.push_back(t.asString());
    }
    gLangAll.rows.push_back(std::move(row));
  }
  gLangAll.loaded = true;
}

}  // namespace

bool Tools::Is_FireTV() { return Tools_IsFireTV(); }
bool Tools::isInternet() { return Tools_IsInternet(); }
float Tools::getScreenMagnitude() { return Tools_GetScreenMagnitude(); }
std::string Tools::getAndroidID() { return Tools_GetAndroidId(); }
std::string Tools::get_device_name() { return Tools_GetDeviceName(); }
std::string Tools::get_app_version() { return Tools_GetAppVersion(); }
std::string Tools::getBundleString(const std::string& key) { return Tools_GetBundleString(key); }
bool Tools::isGoogleAccountLogged() { return Tools_IsGoogleAccountLogged(); }
void Tools::LoginToGoogle() { Tools_LoginToGoogle(); }
bool Tools::getDevMode() { return Tools_GetDevMode(); }

std::string Tools::idForDevice_vendor() { return std::string(); }
std::string Tools::idForDevice_ad() { return std::string(); }
std::string Tools::getBundleId() { return std::string(); }
std::string Tools::getParam(const std::string&) { return std::string(); }
void Tools::NSUser_setObject(const std::string&, const std::string&) {}
std::string Tools::get_last_lang(const std::string&) { return std::string(); }

void Tools::setParam(const std::string& key, const std::string& value) {
  host::UserDefault::getInstance()->setStringForKey(key, value);
}

MDeviceType Tools::getDeviceType() {
  if (!gType.known) {
    if (Is_FireTV())
      gType.type = MDEVICE_FIRETV;
    else if (Tools_IsPhoneDevice())
      gType.type = MDEVICE_PHONE;
    else
      gType.type = MDEVICE_TABLET;
    gType.known = true;
  }
  return gType.type;
}

std::string Tools::translate_lang(const std::string& deviceLang) {
  if (!gLangAll.loaded) loadLanguageTable();
  // The first match in file order wins, so a device language listed in two rows gets the earlier
  // row's language. The comparison is exact, case included.
  for (const translateLang& row : gLangAll.rows)
    for (const std::string& type : row.types)
      if (type == deviceLang) return row.lang;
  return std::string();
}

std::string Tools::get_lang() {
  if (gLang.known) return gLang.lang;
  std::string lang = translate_lang(host::getCurrentLanguage());
  // get_last_lang gives an empty string here, so an unmatched device language goes on to "en".
  if (lang.empty()) lang = get_last_lang(lang);
  if (lang.empty()) lang = "en";
  gLang.lang = lang;
  // Set even when the result is the "en" fallback, so a later change of the device language has no
  // effect until the process restarts.
  gLang.known = true;
  NSUser_setObject(lang, "LocalLastLang");
  return gLang.lang;
}

std::wstring Tools::generateURL(const std::wstring& base,
                                const std::vector<std::pair<std::wstring, std::wstring>>& params) {
  std::wstring url = base;
  // For two parameters, a base of "p" gets "?" and then "&", while "p?x=1" gets "&" both times.
  // With no parameters the base comes back unchanged.
  const wchar_t* separator = base.find(L'?') == std::wstring::npos ? L"?" : L"&";
  for (const auto& param : params) {
    std::string low;
    low.reserve(param.second.size());
    // Keeps the low eight bits of each character: U+00E9 goes to the encoder as the single byte
    // E9. Only values are encoded; names are copied as given.
    for (wchar_t c : param.second) low.push_back(static_cast<char>(c & 0xFF));
    const std::string encoded = Halvex::MConvert::urlEncode(low);
    url += separator;
    url += param.first;
    url += L'=';
    url.append(encoded.begin(), encoded.end());
    separator = L"&";
  }
  return url;
}
