#include "halvex/network/MGeoLocation.h"

#include <json/json.h>

#include "halvex/core/MMutex.h"
#include "halvex/util/MStartupJson.h"

namespace Halvex {

MGeoLocation* MGeoLocation::instance = nullptr;

namespace {

std::string gServiceURL;

void readText(const Json::Value& root, const char* key, std::string& into) {
  const Json::Value& v = root[key];
  if (v.isString()) into = v.asString();
}

}  // namespace

MGeoLocation::MGeoLocation() : lock_(new MMutex) {}

MGeoLocation::~MGeoLocation() {
  KHttpRequest* r;
  {
    MMutexLock lock(lock_);
    r = request_;
    request_ = nullptr;
  }
  delete r;  // waits for a listener already running, which then finds it gone
  delete location_;
  delete lock_;
}

void MGeoLocation::setServiceURL(const std::string& url) { gServiceURL = url; }

MGeoLocation* MGeoLocation::getInstance() {
  if (!instance) {
    instance = new MGeoLocation;
    instance->reinit();
  }
  return instance;
}

void MGeoLocation::cleanup() {
  MGeoLocation* g = instance;
  instance = nullptr;
  delete g;
}

void MGeoLocation::reinit() {
  KHttpRequest* old;
  {
    MMutexLock lock(lock_);
    old = request_;
    request_ = nullptr;
    delete location_;
    location_ = nullptr;
  }
  // Outside the lock: deleting waits for its listener, which takes it.
  delete old;
  if (gServiceURL.empty()) return;
  MMutexLock lock(lock_);
  request_ = new KHttpRequest;
  request_->initialize();
  request_->setRequestListener("location", this);
  request_->sendRequest(KHttpRequest::eRequestPost, KHttp::widen(gServiceURL));
}

sLocation* MGeoLocation::getLocation() {
  MMutexLock lock(lock_);
  return location_;
}

void MGeoLocation::parseLocation(const std::string& body, sLocation& into) {
  Json::Value root;
  if (!MStartupJson::parse(body.data(), body.size(), root) || !root.isObject()) return;
  readText(root, "country", into.country);
  readText(root, "city", into.city);
  readText(root, "region", into.region);
  const Json::Value& ll = root["ll"];
  if (ll.isArray() && ll.size() > 1 && ll[0].isNumeric() && ll[1].isNumeric()) {
    into.latitude = ll[0].asDouble();
    into.longitude = ll[1].asDouble();
  }
}

void MGeoLocation::onResponseReceived(const std::string& tag, KHttpRequest* request) {
  MMutexLock lock(lock_);
  // A request given up by reinit is deleted there, not here.
  if (request != request_) return;
  request_ = nullptr;
  // No answer at all leaves the location unknown, so the owner asks again.
  if (!request->isFailed()) {
    auto* found = new sLocation;
    if (tag == "location") parseLocation(request->getData(), *found);
    delete location_;
    location_ = found;
  }
  delete request;
}

}  // namespace Halvex
