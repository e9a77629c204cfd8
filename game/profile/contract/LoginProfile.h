// What the shell asks of the player profile and its backend client around a
// Facebook login: the in-memory hand-over values, the server profile kept
// while a login runs, and the backend requests. The profile implements it;
// the shell reaches it through its neighbours, and tests record the calls.
#pragma once

namespace GamePlay {

class LoginProfile {
 public:
  virtual ~LoginProfile() = default;
  // Every in-memory flag, integer and wide string of the run.
  virtual void ClearAllValues() = 0;
  // The temporary server profile kept during a login.
  virtual void ClearTempJson() = 0;
  // Aborts both backend request channels and drops their pending requests.
  virtual void TerminateRequests() = 0;
};

}  // namespace GamePlay
