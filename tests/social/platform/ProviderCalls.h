// The desktop providers' log lines of one call, the call's name cut (a call
// without arguments gives "").
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace socialtest {

inline std::vector<std::string> ProviderCalls(const std::string& log, const std::string& name) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line == name || line.rfind(name + " ", 0) == 0) out.push_back(line.substr(std::min(line.size(), name.size() + 1)));
  return out;
}

}  // namespace socialtest
