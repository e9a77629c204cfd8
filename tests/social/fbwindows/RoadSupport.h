// The Facebook windows' roads over the loopback backend: the rig reset and
// the query queue sent to it with one friend's mailbox seeded, frames that
// let the queue answer, and the mailbox objects the backend was asked to
// save.
#pragma once

#include <json/json.h>

#include "game/profile/backend/QueryManager.h"
#include "tests/profile/backend/QueueFixture.h"

namespace fbwindowstest {

inline testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

template <class Base>
class Road : public Base {
 protected:
  // The rig reset and answering the queue; the mailbox of `gifted` holds a
  // gift from a stranger.
  void ConnectRig(const char* gifted) {
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    Json::Value mail(Json::arrayValue);
    Json::Value object;
    object["fb_id"] = gifted;
    object["list"]["100000000000999"].append("sl");
    mail.append(object);
    ASSERT_FALSE(Rig().seed("Notifications", mail).isNull()) << Rig().why();
  }
  // The queue answers before each frame a test waits through.
  void BeforeFrame() override { QueryManager::GetInstance()->CheckQueue(); }
  // The mailbox objects the backend was asked to save.
  Json::Value Saved() {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& c : Rig().calls())
      if (c.get("function", "") == "saveObjects" && c["body"]["settings"].get("ClassName", "") == "Notifications")
        for (const Json::Value& o : c["body"]["data"]) out.append(o);
    return out;
  }
};

}  // namespace fbwindowstest
