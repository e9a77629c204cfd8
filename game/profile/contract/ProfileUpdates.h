// What the game foundation asks of the player profile when a downloaded
// content update is dropped: forget its version and save. The profile
// defines these; the foundation's tests link a recording fake.
#pragma once

namespace GamePlay {

// Stores the applied content-update version in the profile (in memory and in
// the device record); true when it changed.
bool SetProfileUpdateVersion(double version);
// Writes the profile to its file in the app-data folder.
bool SaveProfile();

}  // namespace GamePlay
