#include "halvex/network/MParseRestRequest.h"

#include "halvex/network/KHttpRequest.h"

MParseRestRequest::MParseRestRequest() = default;

MParseRestRequest::~MParseRestRequest() {
  if (request_) request_->terminate();
  delete request_;
}

void MParseRestRequest::setupParse(const std::string& applicationId, const std::string& restApiKey,
                                   const std::string& baseUrl) {
  applicationId_ = applicationId;
  restApiKey_ = restApiKey;
  baseUrl_ = baseUrl;
}

void MParseRestRequest::execute(const std::string& function) {
  if (request_) return;
  request_ = new KHttpRequest;
  request_->initialize();
  request_->addHeader(L"X-Parse-Application-Id", KHttp::widen(applicationId_));
  request_->addHeader(L"X-Parse-REST-API-Key", KHttp::widen(restApiKey_));
  request_->addHeader(L"Content-Type", L"application/json");
  request_->addBody(KHttp::widen(data_));
  request_->sendRequest(KHttpRequest::eRequestPost, KHttp::widen(baseUrl_ + function));
}

bool MParseRestRequest::isResponseReceived() {
  if (terminated_ || !request_) return false;
  return request_->isResponseReceived();
}

bool MParseRestRequest::isError() {
  if (!request_) return false;
  return request_->isError();
}

std::string MParseRestRequest::getData() { return request_ ? request_->getData() : std::string(); }

std::string MParseRestRequest::getErrorCode() {
  return request_ ? request_->getErrorCode() : std::string();
}

std::string MParseRestRequest::getErrorString() {
  return request_ ? request_->getErrorString() : std::string();
}

void MParseRestRequest::terminate() {
  if (request_) request_->terminate();
  terminated_ = true;
}
