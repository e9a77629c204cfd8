// The profile sends its analytics reports to the platform's fronts itself;
// weak, so that a test can record them instead.
#include "game/economy/contract/ProfileStats.h"
#include "halvex/android/MPromo.h"

namespace Economy {

__attribute__((weak)) void SwrveCurrencyGiven(const std::string& currency, int amount) {
  MPromo::SwrveCurrencyGiven(currency, amount);
}
__attribute__((weak)) void SwrveSendEventPayload(const std::string& name,
                                                 const std::vector<std::string>& keys,
                                                 const std::vector<std::string>& values) {
  MPromo::SwrveSendEventPayload(name, keys, values);
}
__attribute__((weak)) void UpsightSendEventPayload(const std::string& name, const std::string& s1,
                                                   const std::string& s2, const std::string& s3,
                                                   const std::string& s4, const std::string& s5,
                                                   const std::vector<std::string>& keys,
                                                   const std::vector<std::string>& values) {
  MPromo::UpsightSendEventPayload(name, s1, s2, s3, s4, s5, keys, values);
}

}  // namespace Economy
