// A recording application object for engine-layer tests: what the frame tick
// did to it, in order.
#pragma once

#include <string>
#include <vector>

#include "halvex/core/MApplication.h"

namespace testsupport {

class FakeApplication : public MApplication {
 public:
  FakeApplication();
  ~FakeApplication() override;

  bool Init() override;
  void Start() override { calls.push_back("Start"); }
  void End() override { calls.push_back("End"); }
  void deltaLoop() override { calls.push_back("deltaLoop"); }
  bool IsShuttingdown() override { return false; }
  MDisplay* GetMDisplay() override { return display; }
  void SetCompany(const std::string& s) override { company = s; }
  void SetTitle(const std::string& s) override { title = s; }
  void SetFolderTitle(const std::string& s) override { folderTitle = s; }

  MDisplay* display = nullptr;  // made by Init with MPTK::createMDisplay
  std::string company, title, folderTitle;

  // Every call made on any fake application, across instances.
  static std::vector<std::string> calls;
};

}  // namespace testsupport
