// What the engine layer asks of the application object that the framework
// builds on top of it: the frame tick drives it, and the display hands it the
// start-up configuration.
#pragma once

#include <string>

class MDisplay;

class MApplication {
 public:
  virtual ~MApplication();

  virtual bool Init() = 0;
  virtual void Start() = 0;
  virtual void End() = 0;
  virtual void deltaLoop() = 0;
  virtual bool IsShuttingdown() = 0;
  virtual MDisplay* GetMDisplay() = 0;

  virtual void SetCompany(const std::string& company) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetFolderTitle(const std::string& folderTitle) = 0;

  // The single application object, or null.
  static MApplication* instance() { return instance_; }

 protected:
  MApplication();

 private:
  static MApplication* instance_;
};
