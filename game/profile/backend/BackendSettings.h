// Where backend calls go and the two keys they carry, from the server
// settings. There are no built-in values: a missing one keeps the game
// offline, and the log names which one it is, never a key's value.
#pragma once

#include <string>

struct BackendSettings {
  std::string appId;
  std::string restKey;
  std::string url;

  // "properties/server_settings.xml", through the data manager.
  static BackendSettings FromServerSettings();
  // The name in the server settings of the first value missing; null when
  // all are there.
  const char* Missing() const;
  // False, with the missing setting logged by name, for `who`'s calls.
  bool Complete(const char* who) const;
};
