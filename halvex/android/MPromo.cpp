/*
 * Passes analytics, marketing and link calls straight to the matching bridge functions, keeping no
 * state of its own. The void calls give the caller no sign of failure, since the bridge turns a
 * missing or throwing Java method into nothing.
 */
#include "halvex/android/MPromo.h"

#include "halvex/android/Bridge.h"
#include "halvex/android/Tools.h"

void MPromo::OpenURL(const std::string& url) { Tools_OpenUrl(url); }

void MPromo::SwrveSendEvent(const std::string& name) { Tools_SwrveSendEvent(name); }

void MPromo::SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                                   const std::vector<std::string>& values) {
  Tools_SwrveSendEventPayload(name, keys, values);
}

void MPromo::SwrveUserUpdate(const std::string& key, const std::string& value) {
  Tools_SwrveUserUpdate(key, value);
}

void MPromo::SwrvePurchaseItem(const std::string& item, const std::string& currency, int cost,
                               int quantity) {
  Tools_SwrvePurchaseItem(item, currency, cost, quantity);
}

void MPromo::SwrveCurrencyGiven(const std::string& currency, int amount) {
  Tools_SwrveCurrencyGiven(currency, amount);
}

std::string MPromo::SwrveGetResources(const std::string& resource, const std::string& key) {
  // An empty result therefore has more than one meaning: the device is offline, or the bridge call
  // fell back to "". Callers cannot tell these apart.
  if (!Tools::isInternet()) return std::string();
  return Tools_SwrveGetResources(resource, key);
}

void MPromo::SwrveSetBundleReward(const std::string& bundle, RewardType type,
                                  const std::string& item, unsigned count, float value) {
  // The enum has int as its fixed underlying type and names no values, so a service number cast to
  // it comes back unchanged here. The count must not exceed 2147483647 to reach Java as the same
  // number.
  Tools_SwrveSetBundleReward(bundle, static_cast<int>(type), item, static_cast<int>(count), value);
}

void MPromo::SwrveClearBundleReward(const std::string& bundle) {
  Tools_SwrveClearBundleReward(bundle);
}

void MPromo::AdjPurchaseEvent(const std::string& eventToken, float price,
                              const std::string& currency) {
  Tools_AdjPurchaseEvent(eventToken, price, currency);
}

void MPromo::UpsightSendEventPayload(const std::string& name, const std::string& s1,
                                     const std::string& s2, const std::string& s3,
                                     const std::string& s4, const std::string& s5,
                                     const std::vector<std::string>& keys,
                                     const std::vector<std::string>& values) {
  Tools_UpsightSendEventPayload(name, s1, s2, s3, s4, s5, keys, values);
}

void MPromo::UpsightRevenue(int amount) { Tools_UpsightRevenue(amount); }
