// Where the device is, asked once of a geo-IP service: country, region,
// city and coordinates. The service's address is a setting given before the
// first getInstance; without one nothing is asked and the location stays
// unknown.
#pragma once

#include <string>

#include "halvex/network/KHttpRequest.h"

class MMutex;

namespace Halvex {

struct sLocation {
  std::string country = "undefined";
  std::string region = "undefined";
  std::string city = "undefined";
  double latitude = 0;
  double longitude = 0;
};

class MGeoLocation : public KHttpRequestListener {
 public:
  static MGeoLocation* instance;
  static MGeoLocation* getInstance();
  static void cleanup();
  static void setServiceURL(const std::string& url);

  void onResponseReceived(const std::string& tag, KHttpRequest* request) override;
  ~MGeoLocation() override;

  // Forgets the location and asks again.
  void reinit();
  // Null until an answer has arrived; valid until the next reinit or
  // cleanup.
  sLocation* getLocation();

  // Reads an answer's members; wrong-typed ones keep their defaults.
  static void parseLocation(const std::string& body, sLocation& into);

 private:
  MGeoLocation();

  MMutex* lock_;
  sLocation* location_ = nullptr;
  KHttpRequest* request_ = nullptr;
};

}  // namespace Halvex
