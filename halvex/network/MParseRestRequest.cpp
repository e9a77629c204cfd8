/*
 * Makes one JSON POST call to a REST backend and lets the owner poll for the outcome. setupParse
 * and setData must come before execute, which joins the URL, checks it through refusal and then
 * either creates request_ or keeps the reason in refused_. The error getters look at refused_
 * first and otherwise ask request_.
 */
#include "halvex/network/MParseRestRequest.h"

#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

MParseRestRequest::MParseRestRequest() = default;

MParseRestRequest::~MParseRestRequest() {
  // Ended before it is freed, since the owner may drop this object while the call is still
  // running.
  if (request_) request_->terminate();
  delete request_;
}

void MParseRestRequest::setupParse(const std::string& applicationId, const std::string& restApiKey,
                                   const std::string& baseUrl) {
  applicationId_ = applicationId;
  restApiKey_ = restApiKey;
  baseUrl_ = baseUrl;
}

namespace {

bool isLoopback(const std::wstring& host) {
  return host == L"localhost" || host == L"::1" || host == L"[::1]" || host.rfind(L"127.", 0) == 0;
}

// Why a call must not go out; empty when it may.
std::string refusal(const std::string& appId, const std::string& restKey, const std::string& url) {
  if (appId.empty() || restKey.empty()) return "no application id or REST key";
  KHttpRequest::sURL parsed = KHttpRequest::parseURL(KHttp::widen(url));
  if (parsed.protocol == L"https") return "";
  if (parsed.protocol == L"http" && isLoopback(parsed.host)) return "";
  return "the keys go over TLS only";
}

}  // namespace

void MParseRestRequest::execute(const std::string& function) {
  // Either member being set means execute has run. A refusal is as final as a sent request, even
  // after a new setupParse.
  if (request_ || !refused_.empty()) return;
  refused_ = refusal(applicationId_, restApiKey_, baseUrl_ + function);
  if (!refused_.empty()) {
    MPTK::logMessage("MParseRestRequest: call of %s refused: %s", function.c_str(), refused_.c_str());
    return;
  }
  request_ = new KHttpRequest;
  request_->initialize();
  request_->addHeader(L"X-Parse-Application-Id", KHttp::widen(applicationId_));
  request_->addHeader(L"X-Parse-REST-API-Key", KHttp::widen(restApiKey_));
  request_->addHeader(L"Content-Type", L"application/json");
  request_->addBody(KHttp::widen(data_));
  request_->sendRequest(KHttpRequest::eRequestPost, KHttp::widen(baseUrl_ + function));
}

bool MParseRestRequest::isResponseReceived() {
  // A refused call has no request_, so this stays false for it; a polling owner must check isError
  // too or it would wait forever.
  if (terminated_ || !request_) return false;
  return request_->isResponseReceived();
}

bool MParseRestRequest::isError() {
  if (!refused_.empty()) return true;
  // Before execute there is neither a refusal nor a request, which is not an error.
  if (!request_) return false;
  return request_->isError();
}

std::string MParseRestRequest::getData() { return request_ ? request_->getData() : std::string(); }

std::string MParseRestRequest::getErrorCode() {
  if (!refused_.empty()) return "0";
  return request_ ? request_->getErrorCode() : std::string();
}

std::string MParseRestRequest::getErrorString() {
  if (!refused_.empty()) return refused_;
  return request_ ? request_->getErrorString() : std::string();
}

void MParseRestRequest::terminate() {
  if (request_) request_->terminate();
  terminated_ = true;
}
