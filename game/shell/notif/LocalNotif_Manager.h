// The device notifications the game leaves behind when it goes to the
// background: one when the lives are full again, and a series of reminders
// to come back. The texts come from families of the text tables (prefix
// "_1", "_2", ...); the platform shows them.
#pragma once

#include <string>
#include <vector>

namespace Kivo {

class LocalNotif_Manager {
 public:
  struct sLocalNotif {
    std::string id;
    std::string text;
    double delay;  // seconds from now
  };

  static LocalNotif_Manager* GetInstance();
  static void ShutDown();
  virtual ~LocalNotif_Manager() = default;

  // The family's texts in order, UTF-8; empty when prefix + "_1" is missing.
  std::vector<std::string> GetStringList(const std::string& prefix);
  void SendLocalNotif(const sLocalNotif& notif);
  void CancelAllLocalNotifs();
  void Refresh_HealthRecovery();
  void Refresh_EnterToGame();

  int mRestoreTime = -1;  // seconds per life; unset means 1500
  std::vector<sLocalNotif> mSent;

 private:
  LocalNotif_Manager() = default;
  static LocalNotif_Manager* sInstance;
};

}  // namespace Kivo
