// The front through which the game reports to its analytics and marketing
// services and opens links. Each call goes to the Java side, where the
// services run, or does nothing on this platform.
#pragma once

#include <string>
#include <vector>

class MPromo {
 public:
  // The reward kinds are the services' numbers (1 is a currency).
  enum RewardType : int {};

  static void OpenURL(const std::string& url);
  static void SwrveSendEvent(const std::string& name);
  static void SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values);
  static void SwrveUserUpdate(const std::string& key, const std::string& value);
  static void SwrvePurchaseItem(const std::string& item, const std::string& currency, int cost,
                                int quantity);
  static void SwrveCurrencyGiven(const std::string& currency, int amount);
  // "" while offline, without asking the Java side.
  static std::string SwrveGetResources(const std::string& resource, const std::string& key);
  static void SwrveSetBundleReward(const std::string& bundle, RewardType type,
                                   const std::string& item, unsigned count, float value);
  static void SwrveClearBundleReward(const std::string& bundle);
  static void AdjPurchaseEvent(const std::string& eventToken, float price,
                               const std::string& currency);
  static void UpsightSendEventPayload(const std::string& name, const std::string& s1,
                                      const std::string& s2, const std::string& s3,
                                      const std::string& s4, const std::string& s5,
                                      const std::vector<std::string>& keys,
                                      const std::vector<std::string>& values);
  static void UpsightRevenue(int amount);

  // Nothing to do on this platform.
  static void OnGameInit() {}
  static void OnGameGotFocus() {}
  static void OnGameLostFocus() {}
  static void SwrveSendIAP(const std::string&) {}
  static void AppseeEvent(const std::string&, const std::string&) {}
  static void AppseeUserId(const std::string&) {}
  static void AppseeScreen(const std::string&) {}
};
