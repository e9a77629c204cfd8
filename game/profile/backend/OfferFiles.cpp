// Offer files and offer pictures: found by a query each, downloaded one of
// each kind at a time while no content update or sale file is pending, and
// stored below the app-data folder under names checked here.
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/CloudAnswer.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

namespace {

// "offers/images/" and the like: a relative folder ending in "/".
bool IsSafeFolder(const std::string& folder) {
  // The size test refuses "" and a lone "/". The closing slash is cut before the path check, so
  // "offers/images/" is checked as "offers/images".
  return folder.size() > 1 && folder.back() == '/' &&
         CloudData::IsSafeRelativePath(folder.substr(0, folder.size() - 1));
}

}  // namespace

// Asks for the file of one offer. The id is checked before the query because it later becomes the
// file name: "spring" is stored as "offers/spring.xml".
void CloudData::GetOffer(std::string offerId) {
  if (!IsSafeName(offerId)) {
    MPTK::logMessage("CloudData: refused offer id '%s'", offerId.c_str());
    return;
  }
  Json::Value query = cloud::GetObjects("offers");
  Json::Value& c = query["settings"]["constraint"];
  c.append(cloud::Condition("offer", "equalTo", offerId));
  c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
  c.append(cloud::Condition("app_version", "equalTo", cloud::AppVersion()));
  const int id = QueryManager::GetInstance()->Push_query(
      query, this, AsQueryCallback(&CloudData::OfferCallBack));
  // The callback gets only the query's id, so the offer it belongs to is remembered here. A
  // negative id has no answer to wait for.
  if (id >= 0) mPendingOffers[id] = offerId;
}

// Takes the file address from the first record and either starts the download or queues it. The
// offer's name comes from mPendingOffers and not from the answer.
void CloudData::OfferCallBack(int id, std::string text) {
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (!answer.parsed) {
    mPendingOffers.erase(id);
    MPTK::logMessage("CloudData: Invalid incoming cloud data for offers");
    return;
  }
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "OfferCallBack");
    return;
  }
  cloud::TakeServerTime(answer);
  if (answer.FunctionFailed()) {
    mPendingOffers.erase(id);
    MPTK::logMessage("CloudData: Offers response completed with ERROR");
    return;
  }
  const Json::Value& records = answer.Records();
  if (records.empty()) {
    mPendingOffers.erase(id);
    MPTK::logMessage("CloudData: Not found files for offers");
    return;
  }
  const std::string given = cloud::Text(records[0]["file"]["url"]);
  if (given.empty()) {
    MPTK::logMessage("CloudData: ERROR! offer file url is empty!!!");
    mPendingOffers.erase(id);
    return;
  }
  const std::string url = SecureUrl(given);
  if (url.empty()) {
    MPTK::logMessage("CloudData: refused offer url %s", given.c_str());
    mPendingOffers.erase(id);
    return;
  }
  MPTK::logMessage("CloudData: Offer url: %s", url.c_str());
  auto pending = mPendingOffers.find(id);
  if (pending == mPendingOffers.end()) {
    MPTK::logMessage("CloudData: Error : offers is empty!");
    return;
  }
  // Copied before the erase, which would leave the iterator pointing at a removed entry.
  const std::string offerId = pending->second;
  mPendingOffers.erase(pending);
  // One offer downloads at a time, because mOfferId and mOfferStart describe only the running
  // request. HandleRequests takes the queued ones up later.
  if (mOfferRequest) {
    mQueuedOffers.push_back({Kivo::StringToKivoString(url), offerId});
    return;
  }
  mOfferId = offerId;
  mOfferStart = Now();
  mOfferRequest = StartGet(Kivo::StringToKivoString(url));
}

// Asks for a picture by name, narrowed to this app version, language and device. The name and
// folder are checked here because DoRequest joins them into the path it writes.
void CloudData::GetImage(std::string name, std::string className, std::string folder) {
  if (!IsSafeName(name) || !IsSafeFolder(folder)) {
    MPTK::logMessage("CloudData: refused offer image '%s' in '%s'", name.c_str(), folder.c_str());
    return;
  }
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  Json::Value query = cloud::GetObjects(className);
  Json::Value& c = query["settings"]["constraint"];
  c.append(cloud::Condition("name", "equalTo", name));
  c.append(cloud::Condition("platform", "containedIn", cloud::OrAll("Android")));
  c.append(cloud::Condition("app_version", "equalTo", cloud::AppVersion()));
  c.append(cloud::Condition("language", "containedIn", cloud::OrAll(inst.mLanguage)));
  c.append(cloud::Condition("device", "containedIn", cloud::OrAll(inst.GetDeviceResolutionCode())));
  const int id = QueryManager::GetInstance()->Push_query(
      query, this, AsQueryCallback(&CloudData::ImageCallBack));
  if (id < 0) return;
  // The two maps share the query id as key and are filled and erased together; ImageCallBack gives
  // up if either entry is missing.
  mPendingImageNames[id] = name;
  mPendingImageFolders[id] = folder;
}

void CloudData::ImageCallBack(int id, std::string text) {
  auto forget = [this, id] {
    mPendingImageNames.erase(id);
    mPendingImageFolders.erase(id);
  };
  const cloud::Answer answer = cloud::ReadAnswer(text);
  if (!answer.parsed) {
    forget();
    MPTK::logMessage("CloudData: Invalid incoming cloud data for offer's image");
    return;
  }
  if (answer.IsErrorForm()) {
    cloud::LogErrorForm(answer, "ImageCallBack");
    return;
  }
  const Json::Value& records = answer.Records();
  if (records.empty()) {
    forget();
    MPTK::logMessage("CloudData: Not found files for offer's images");
    return;
  }
  const std::string given = cloud::Text(records[0]["file"]["url"]);
  if (given.empty()) {
    MPTK::logMessage("CloudData: ERROR! offer file url is empty!!!");
    forget();
    return;
  }
  const std::string url = SecureUrl(given);
  // The text from the last dot on becomes the stored file's extension: "pic.big.png" gives ".png".
  // An address with anything after the extension, such as "pic.png?x=1", is refused, and so is an
  // empty one, which has no dot.
  const size_t dot = url.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : url.substr(dot);
  if (url.empty() || (extension != ".png" && extension != ".jpg")) {
    MPTK::logMessage("CloudData: refused offer image url %s", given.c_str());
    forget();
    return;
  }
  MPTK::logMessage("CloudData: Offer url: %s", url.c_str());
  auto name = mPendingImageNames.find(id);
  auto folder = mPendingImageFolders.find(id);
  if (name == mPendingImageNames.end() || folder == mPendingImageFolders.end()) {
    MPTK::logMessage("CloudData: Error : offer's images list is empty!");
    return;
  }
  // The name and folder are copied into the image before forget() erases the entries they come
  // from.
  sImagessFiles image{Kivo::StringToKivoString(url), name->second, extension, folder->second};
  forget();
  if (mImageRequest) {
    mQueuedImages.push_back(image);
    return;
  }
  mImageName = image.name;
  mImageExtension = image.extension;
  mImageFolder = image.folder;
  mImageStart = Now();
  mImageRequest = StartGet(image.url);
}

// Moves both kinds of download one step, independently of each other. For each kind a call either
// checks the running request or starts the next queued one, never both, and the queues are served
// in order of arrival.
void CloudData::HandleRequests() {
  if (mOfferRequest) {
    DoRequest(mOfferRequest, mOfferId, ".xml", "offers/");
  } else if (!mQueuedOffers.empty()) {
    const sOffersFiles next = mQueuedOffers.front();
    mQueuedOffers.pop_front();
    // The name and start time are set together with the request, since DoRequest reads them when
    // it stores the file or tests the time limit.
    mOfferId = next.offerId;
    mOfferStart = Now();
    mOfferRequest = StartGet(next.url);
  }
  if (mImageRequest) {
    DoRequest(mImageRequest, mImageName, mImageExtension, mImageFolder);
  } else if (!mQueuedImages.empty()) {
    const sImagessFiles next = mQueuedImages.front();
    mQueuedImages.pop_front();
    mImageName = next.name;
    mImageExtension = next.extension;
    mImageFolder = next.folder;
    mImageStart = Now();
    mImageRequest = StartGet(next.url);
  }
}

// Checks one running download and ends it on an error, an answer or a timeout; otherwise it
// returns and waits for the next call. The request is passed by reference, so DeleteRequest works
// on the member itself.
void CloudData::DoRequest(KHttpRequest*& request, std::string name, std::string extension,
                          std::string folder) {
  // The extension tells the kinds apart, which holds because ImageCallBack lets only ".png" and
  // ".jpg" through.
  const bool offer = extension == ".xml";
  if (request->isError()) {
    MPTK::logMessage(offer ? "CloudData: Offer request error: %s"
                           : "CloudData: Offer's image request error: %s",
                     request->getErrorString().c_str());
    DeleteRequest(request);
    return;
  }
  if (request->isResponseReceived()) {
    const std::string dir = AppData() + folder;
    const std::string& body = request->getData();
    // The write is tried only when the folder exists, and the offer system hears of the file only
    // after it is stored. A failed write is logged and the request still ends, so the queue moves
    // on.
    if (!Kivo::MkDir(dir) ||
        !Kivo::WriteFileAtomically(dir + name + extension, body.data(), body.size())) {
      MPTK::logMessage("CloudData: could not write %s", (folder + name + extension).c_str());
    } else if (offer) {
      OfferSystem::OfferFileReceived(name);
    } else {
      OfferSystem::OfferImageReceived(name);
    }
    DeleteRequest(request);
    return;
  }
  // Tested after the answer, so a file that has arrived is kept even when the time limit has
  // passed.
  if (DownloadTimedOut(offer ? mOfferStart : mImageStart)) {
    MPTK::logMessage(offer ? "CloudData: Offer request error: %s"
                           : "CloudData: Offer's image request error: %s",
                     "timed out");
    DeleteRequest(request);
  }
}
