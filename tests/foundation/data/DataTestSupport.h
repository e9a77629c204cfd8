// Device doubles, content folders and the fakes' records for the data-table
// tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/properties/KivoProperties.h"

namespace datatest {

struct Device {
  const char* label;
  bool bridgePhone;  // what the activity answers; phones and TV boxes are retina
  bool fireTV;
  const char* key;  // the display's screen-dimension key
  bool phone;       // the instance object's phone flag
};

extern const Device kRetinaPhone88;
extern const Device kRetinaPhone40;
extern const Device kPhoneNoRetina;
extern const Device kTablet57;
extern const Device kTabletOther;
extern const Device kTabletRetina;

// The application object the tables reach: version 1.5.4, and a text table
// the tests fill.
struct TestApp : Kivo::KivoAppBase {
  TestApp() { SetVersion("1.5.4"); }
  Kivo::KivoProperties* GetProperties() override { return &texts; }
  Kivo::KivoProperties texts;
};

// properties.json for an asset folder: the app-data folder becomes the
// writable folder + "Co/Game/".
extern const char kPropertiesJson[];

// Writes each file under root (folders made as needed).
void writeTree(const std::string& root, const std::map<std::string, std::string>& files);

// Runs the body in a child process on the device, with the package's asset
// folder at assets and the writable folder at data.
void onDevice(const Device& device, const std::string& assets, const std::string& data,
              const std::function<void(TestApp&)>& body);

// What the profile fake was asked, in order: "version 0", "save".
std::vector<std::string>& profileCalls();
// The layout numbers the settings fake hands out, by panel.
std::map<std::wstring, std::map<std::string, int>>& layoutPanels();
int& layoutReloads();

}  // namespace datatest
