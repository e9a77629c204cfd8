// Sale ("action") files: a query finds the sale's current file, which
// downloads one at a time (the others wait in arrival order), has its time
// members set for this player and is stored under "action/" for the sales
// singleton and the offer system.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudAnswer.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

namespace {

// One member of a JSON text found by scanning it: where its name's text and
// its value lie, and the value when it is a number.
struct Member {
  std::string name;
  size_t valueStart = 0, valueEnd = 0;
  bool number = false;
  long long value = 0;
};

// The members of the text in order of their names, at any depth. The text
// need not be valid JSON (a time may be written as "0000000000").
std::vector<Member> Members(const std::string& text) {
  // Keeps the quoted strings that a colon follows. In {"endtime":0} it finds endtime with its
  // value from offset 11 up to 12, the end not included.
  std::vector<Member> found;
  size_t i = 0;
  const size_t n = text.size();
  auto blank = [&](size_t& p) {
    while (p < n && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
  };
  while (i < n) {
    if (text[i] != '"') {
      ++i;
      continue;
    }
    // A backslash skips the character after it, so an escaped quote does not end the string. The
    // name keeps its escapes as written.
    const size_t start = ++i;
    while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    if (i >= n) break;
    const std::string name = text.substr(start, i - start);
    size_t p = ++i;
    blank(p);
    if (p >= n || text[p] != ':') continue;
    ++p;
    blank(p);
    Member m;
    m.name = name;
    m.valueStart = m.valueEnd = p;
    size_t q = p;
    if (q < n && (text[q] == '-' || text[q] == '+')) ++q;
    const size_t digits = q;
    // A sign is taken only right after an exponent letter: 1.5e+3 is read whole, 12-3 stops after
    // 12.
    while (q < n && (std::isdigit(static_cast<unsigned char>(text[q])) || text[q] == '.' ||
                     text[q] == 'e' || text[q] == 'E' ||
                     ((text[q] == '-' || text[q] == '+') && (text[q - 1] == 'e' || text[q - 1] == 'E'))))
      ++q;
    if (q > digits && std::isdigit(static_cast<unsigned char>(text[digits]))) {
      m.number = true;
      m.valueEnd = q;
      // strtod accepts leading zeros, so 0000000000 gives 0.
      const double v = std::strtod(text.substr(p, q - p).c_str(), nullptr);
      // A number this far out cannot be a time: it clamps, so the sums with
      // the clock that follow stay inside 64 bits.
      constexpr double kLimit = 1e15;
      // The range is tested before the cast, which is undefined for a double that does not fit.
      // 1e999 reads as infinity and becomes 0; 2e15 becomes 1e15.
      m.value = !std::isfinite(v) ? 0 : v >= kLimit ? static_cast<long long>(kLimit)
                                       : v <= -kLimit ? -static_cast<long long>(kLimit)
                                                      : static_cast<long long>(v);
    }
    found.push_back(m);
    // Goes on from the value's start, not its end, so members inside a nested object or array are
    // found as well.
    i = p;
  }
  return found;
}

// Case-sensitive: time, endtime and end_time match, timer and endTime do not.
bool EndsInTime(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, "time") == 0;
}

// The first member whose name ends in "time", when its value is a number.
const Member* FirstTime(const std::vector<Member>& members, size_t from = 0) {
  // The first matching name decides: a quoted endtime followed by a numeric starttime gives null,
  // not starttime. The pointer holds only while the vector is unchanged.
  for (size_t k = from; k < members.size(); ++k)
    if (EndsInTime(members[k].name)) return members[k].number ? &members[k] : nullptr;
  return nullptr;
}

// Works on offsets taken before any edit. Writing 1700000000 over a single 0 moves everything
// behind it by 9 characters, so several replacements must run from the back.
void Replace(std::string& text, const Member& m, long long value) {
  text.replace(m.valueStart, m.valueEnd - m.valueStart, std::to_string(value));
}

bool ParseJson(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

// Sale versions travel in single precision.
bool Newer(double server, double stored) {
  // Both sides are narrowed first. A 0.7 stored as a float reads back as about 0.69999999, and
  // compared as doubles the server's 0.7 would look newer although nothing changed.
  return static_cast<float>(server) > static_cast<float>(stored);
}

}  // namespace

// Returns a copy of the text with the sale's times filled in and notes times in the profile;
// classes other than the three handled here come back unchanged. Only the digits of a time are
// replaced, so the rest of the file keeps its exact form even when it is not valid JSON.
std::string CloudData::RewriteSaleTimes(const std::string& source, const std::string& saleClass) {
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  const long long now = cloud::ServerNow();
  std::string text = source;
  const std::vector<Member> members = Members(text);
  if (saleClass == "bank_local") {
    const Member* m = FirstTime(members);
    if (!m) return text;
    long long t;
    // A sale already active keeps the end time the profile holds, so loading the file again does
    // not prolong it. Otherwise, with the server clock at 1000000, text and profile both get
    // 1172800.
    if (!profile->GetActionActive("bank")) {
      t = now + 172800;
      profile->SetActionEndTime(static_cast<long>(t), "bank");
    } else {
      t = profile->GetActionEndTime("bank");
    }
    Replace(text, *m, t);
  } else if (saleClass == "store_local") {
    const Member* m = FirstTime(members);
    if (!m) return text;
    if (!profile->GetActionActive("store")) {
      // Here the file's number is a duration added to the clock: 3600 at 1000000 gives 1003600.
      long long t = now + m->value;
      Replace(text, *m, t);
      if (t < 1) t = now + 86400;
      profile->SetActionEndTime(static_cast<long>(t), "store");
    } else {
      Replace(text, *m, profile->GetActionEndTime("store"));
    }
  } else if (saleClass == "bank_global_pu") {
    // Stays at members.size() when there is no starttime. The end is searched after it, so an end
    // time written earlier in the file is not considered.
    size_t at = members.size();
    for (size_t k = 0; k < members.size(); ++k)
      if (members[k].name == "starttime") {
        at = k;
        break;
      }
    if (at == members.size() || !members[at].number) return text;
    const Member start = members[at];
    const Member* end = FirstTime(members, at + 1);
    // A value below 1 leaves the time open. With both at 0 and the clock at 1000000, the start
    // becomes 1000000 and the end 1086400; other values keep their text.
    long long s = start.value;
    long long e = end ? end->value : 0;
    if (s < 1) s = now;
    if (e < 1) e = now + 86400;
    // The later member first, so the earlier one's place still holds.
    if (end && end->value < 1) Replace(text, *end, e);
    if (start.value < 1) Replace(text, start, s);
    profile->SetActionStartTime(static_cast<long>(s), "bank_pu");
    MPTK::logMessage("CloudData: bank_global_pu: action_start_time = %lld", s);
    // Without an end member, the fallback in e is not stored and the profile's end time stays as
    // it was.
    if (end) {
      profile->SetActionEndTime(static_cast<long>(e), "bank_pu");
      MPTK::logMessage("CloudData: bank_global_pu: action_end_time = %lld", e);
    }
  }
  return text;
}

// Asks the backend for sale files. With a file name, the query looks for that file for this player
// and version, and its answer can lead to a download. With an empty name it looks for active sales
// whose end lies ahead, and ActionCallback stops before any download.
void CloudData::GetAction(std::string fileName, const std::string& saleClass, bool checkVersion) {
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  Json::Value query = cloud::GetObjects("action");
  Json::Value& c = query["settings"]["constraint"];
  if (!fileName.empty()) {
    c.append(cloud::Condition("filename", "equalTo", fileName));
    c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
    c.append(cloud::Condition("segment", "containedIn",
                              cloud::OrAll(profile->IsPaying() ? "Paying" : "nonPaying")));
    c.append(cloud::Condition("app_version", "equalTo", cloud::AppVersion()));
    if (checkVersion)
      c.append(cloud::Condition("version", "greaterThan",
                                static_cast<float>(profile->GetObjectVersion(saleClass))));
    mNoFileName = false;
  } else {
    c.append(cloud::Condition("action_active", "equalTo", true));
    c.append(cloud::Condition("end_time", "greaterThan",
                              static_cast<Json::Int64>(cloud::ServerNow())));
    c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
    c.append(cloud::Condition("app_version", "equalTo", cloud::AppVersion()));
    mNoFileName = true;
  }
  const int id = QueryManager::GetInstance()->Push_query(
      query, this, AsQueryCallback(&CloudData::ActionCallback));
  // ActionCallback gets the class back from here by id. An id of -1 means that no answer will
  // come, so nothing is kept.
  if (id >= 0) mPendingSales[id] = {saleClass, checkVersion};
}

// Drops the sale but not its query: an answer that still comes finds no entry in ActionCallback
// and starts no download.
void CloudData::killStock(int id) { mPendingSales.erase(id); }

void CloudData::ActionCallback(int id, std::string text) {
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (!answer.parsed) {
    mPendingSales.erase(id);
    MPTK::logMessage("CloudData: Invalid incoming value for action request");
    return;
  }
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "ActionCallback");
    return;
  }
  cloud::TakeServerTime(answer);
  if (answer.FunctionFailed()) {
    mPendingSales.erase(id);
    MPTK::logMessage("CloudData: Action response completed with ERROR");
    return;
  }
  const Json::Value& records = answer.Records();
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  auto pending = mPendingSales.find(id);
  // No record is a normal answer, for instance when the version condition finds nothing newer. A
  // bank_global file already on disk then counts as loaded.
  if (records.empty()) {
    if (pending != mPendingSales.end() && pending->second.first == "bank_global" &&
        Kivo::FileExists(AppData() + SaleFileName("bank_global")))
      profile->SetBoolValue("action_bank_loaded", true);
    mPendingSales.erase(id);
    MPTK::logMessage("CloudData: Not found files for actions");
    return;
  }
  if (mNoFileName) return;
  const Json::Value& record = records[0];
  const std::string given = cloud::Text(record["file"]["url"]);
  if (given.empty()) {
    MPTK::logMessage("CloudData: ERROR! action file url is empty!!!");
    if (pending != mPendingSales.end() && pending->second.first == "store_local") {
      profile->SetActionActive(false, "store");
      MPTK::logMessage("CloudData: store_local_action STOP!");
    }
    return;
  }
  const std::string url = SecureUrl(given);
  if (url.empty()) {
    MPTK::logMessage("CloudData: refused action url %s", given.c_str());
    return;
  }
  MPTK::logMessage("CloudData: Action url: %s", url.c_str());
  if (pending == mPendingSales.end()) {
    MPTK::logMessage("CloudData: Error : stocksID actionclass is empty!");
    return;
  }
  const std::string saleClass = pending->second.first;
  sStock stock;
  stock.url = Kivo::StringToKivoString(url);
  stock.checkVersion = pending->second.second;
  stock.version = record["version"].isNumeric() ? record["version"].asDouble() : 0;
  mPendingSales.erase(pending);
  // A waiting queue counts as busy even with no request running, so a newcomer cannot overtake it.
  // The queue owns the new sStock until StartQueuedSale deletes it.
  if (mSaleRequest || !mQueuedSales.empty()) {
    mQueuedSales.emplace_back(saleClass, new sStock(stock));
    SetSalePending(true);
    return;
  }
  StartSaleDownload(saleClass, stock);
}

// Fills the members that SaleFileStep works from and starts the download. With checkVersion, a
// file no newer than the stored version is refused: 3 against a stored 3 returns false.
bool CloudData::StartSaleDownload(const std::string& saleClass, const sStock& stock) {
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  if (stock.checkVersion && !Newer(stock.version, profile->GetObjectVersion(saleClass))) {
    MPTK::logMessage("CloudData: Parse < Device Action Version");
    return false;
  }
  mSaleClass = saleClass;
  mSaleCheckVersion = stock.checkVersion;
  mSaleVersion = stock.checkVersion ? stock.version : 0;
  mSaleStart = Now();
  mSaleRequest = StartGet(stock.url);
  SetSalePending(true);
  return true;
}

// Adds or removes the sale's share of mWorkState and keeps the other one: 0 goes to 2 and back to
// 0, 1 goes to 3 and back to 1.
void CloudData::SetSalePending(bool pending) {
  if (pending)
    mWorkState = mWorkState == 1 || mWorkState == 3 ? 3 : 2;
  else if (mWorkState == 2)
    mWorkState = 0;
  else if (mWorkState == 3)
    mWorkState = 1;
}

void CloudData::StartQueuedSale() {
  // A refused sale starts no request, so the loop goes on until one starts or the queue runs out.
  while (!mSaleRequest && !mQueuedSales.empty()) {
    std::pair<std::string, sStock*> next = mQueuedSales.front();
    mQueuedSales.pop_front();
    StartSaleDownload(next.first, *next.second);
    delete next.second;
  }
  if (!mSaleRequest) SetSalePending(false);
}

// The members are cleared before StartQueuedSale because that call fills them for the next sale;
// clearing them afterwards would wipe its data.
void CloudData::FinishSale() {
  DeleteRequest(mSaleRequest);
  mSaleClass.clear();
  mSaleCheckVersion = false;
  mSaleVersion = 0;
  mSaleStart = 0;
  StartQueuedSale();
}

// Moves the current sale on by one step and returns at once while its download is running. An
// error, a time-out, an unknown class and a failed write all end in FinishSale, so one bad file
// does not block the queue.
void CloudData::SaleFileStep() {
  // A content update in flight goes first; a failed one no longer holds
  // the sales back.
  if (!(mProgress == 100 || (mProgress == 0 && mUpdateFailed))) return;
  if (!mSaleRequest) {
    StartQueuedSale();
    return;
  }
  if (mSaleRequest->isError()) {
    MPTK::logMessage("CloudData: sale file request error: %s",
                     mSaleRequest->getErrorString().c_str());
    FinishSale();
    return;
  }
  if (!mSaleRequest->isResponseReceived()) {
    if (DownloadTimedOut(mSaleStart)) {
      MPTK::logMessage("CloudData: sale file download timed out");
      FinishSale();
    }
    return;
  }
  if (mSaleClass.empty()) MPTK::logMessage("CloudData: Error: action_class is empty!");
  const std::string fileName = SaleFileName(mSaleClass);
  if (fileName.empty()) {
    MPTK::logMessage("CloudData: no sale file for class '%s'", mSaleClass.c_str());
    FinishSale();
    return;
  }
  // Done once, before the write, so the stored file and the receivers get the same times.
  const std::string text = RewriteSaleTimes(mSaleRequest->getData(), mSaleClass);
  const std::string folder = AppData();
  Kivo::MkDir(folder + "action/");
  GamePlay::PlayerProfile* profile = GamePlay::PlayerProfile::GetProfile();
  if (mSaleCheckVersion && Newer(mSaleVersion, profile->GetObjectVersion(mSaleClass))) {
    profile->SetObjectVersion(mSaleClass, mSaleVersion);
    if (mSaleClass == "bank_global") profile->SetBoolValue("action_bank_loaded", true);
  }
  if (!Kivo::WriteFileAtomically(folder + fileName, text.data(), text.size())) {
    MPTK::logMessage("CloudData: could not write %s", fileName.c_str());
    FinishSale();
    return;
  }
  if (mSaleClass == "offers") OfferSystem::Event(1);
  // bank_global_pu gives bank; offers has no underscore, so find returns npos and the whole name
  // stays.
  const std::string kind = mSaleClass.substr(0, mSaleClass.find('_'));
  Json::Value sale;
  const bool parsed = ParseJson(text, sale);
  if (!parsed && (kind == "bank" || kind == "store"))
    MPTK::logMessage("CloudData: sale file %s is not JSON: kept, not handed over", fileName.c_str());
  if (parsed && kind == "bank") {
    if (mSaleClass == "bank_global_pu") {
      Kivo::Stocks::checkBankStocksCondition(sale, "bank_global_pu");
    } else if (mSaleClass == "bank_local") {
      Kivo::Stocks::checkBankStocksCondition(sale, "bank_local");
      Kivo::Stocks::swrveBankOpen();
    }
  } else if (parsed && kind == "store") {
    Kivo::Stocks::checkStoreStockCondition(sale);
  }
  ActionFileComing();
  // Comes last, because it clears mSaleClass and may already start the next download.
  FinishSale();
}

void CloudData::ActionFileComing() { MPTK::logMessage("CloudData: XML file for action coming"); }
