// The application's property stores, the settings file, text lookup and the
// developer overlays.
#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/properties/KivoPropertiesParser.h"
#include "KivoRavez/properties/KivoPropertiesWriter.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"
#include "halvex/text/MText.h"

namespace Kivo {

// Not owned by the application. The overlays draw nothing while it is null.
KivoFont* gDebugFont = nullptr;
Graphics* gDebugGraphic = nullptr;

namespace {

const wchar_t* const kSettingsFile = L"settings_reg.xml";

// Built anew on each call, because the folder depends on the company and folder title, which may
// be set after start-up.
KivoString SettingsPath() { return GetAppDataFolder() + kSettingsFile; }

}  // namespace

// Parses the file into the given store, adding to what earlier files put there. The store is
// created first and stays even if parsing fails, so a non-null store does not prove that a file
// was loaded.
bool KivoAppBase::LoadInto(KivoProperties*& store, const KivoString& file, bool local) {
  if (!store) store = new KivoProperties;
  KivoPropertiesParser parser(store);
  return parser.ParsePropertiesFile(file, local);
}

// Loads the general file and then the Android one into the same store. The result reports the
// first file alone, so a missing Android file is not a failure.
bool KivoAppBase::LoadProperties() {
  const bool first = LoadInto(mProperties, L"properties/default.xml");
  LoadInto(mProperties, L"properties/default_android.xml");
  return first;
}

// Works like the version above with the suffix before the extension: "_de" loads default_de.xml,
// then default_android_de.xml.
bool KivoAppBase::LoadProperties(const KivoString& suffix) {
  const bool first = LoadInto(mProperties, L"properties/default" + suffix + L".xml");
  LoadInto(mProperties, L"properties/default_android" + suffix + L".xml");
  return first;
}

bool KivoAppBase::LoadExtraProperties() {
  return LoadInto(mProperties, L"properties/default_dyn.xml");
}

bool KivoAppBase::LoadItemsProperties() {
  return LoadInto(mProperties, L"properties/default_items/default_items.xml");
}

// Goes to a store of its own, so these values do not mix with mProperties.
bool KivoAppBase::LoadEnProperties() {
  return LoadInto(mEnProperties, L"properties/xpromo-default.xml", false);
}

bool KivoAppBase::LoadStrings(const KivoString& file, bool keepCharset) {
  if (!mProperties) mProperties = new KivoProperties;
  KivoPropertiesParser parser(mProperties);
  return parser.ParseStringsFile(file, keepCharset);
}

KivoString KivoAppBase::GetPropertiesString(const KivoString& key) {
  return mProperties ? mProperties->GetString(key) : KivoString();
}

// The default is returned directly while no store exists; afterwards the store is given it to fall
// back on.
KivoString KivoAppBase::GetPropertiesDefString(const KivoString& key, const KivoString& defString) {
  return mProperties ? mProperties->GetString(key, defString) : defString;
}

KivoString KivoAppBase::GetLastFbId() {
  return mSettings ? mSettings->GetString(L"UserFbId") : KivoString();
}

// Saves at once, which writes the whole settings file and not just this value.
void KivoAppBase::SetLastFbId(const KivoString& id) {
  if (!mSettings) mSettings = new KivoProperties;
  mSettings->SetString(L"UserFbId", id);
  WriteToRegistry();
}

// Copies saved settings into the members. For most values a missing key keeps the current one, but
// the two maximum volumes go back to 100.
void KivoAppBase::ReadFromRegistry() {
  if (!mSettings) mSettings = new KivoProperties;
  // A missing file leaves the store as it was; a broken one keeps what was
  // read before the fault (the parser logs the fault).
  KivoPropertiesParser parser(mSettings);
  parser.ParsePropertiesFile(SettingsPath(), true);

  KivoProperties& s = *mSettings;
  if (s.HasBoolean(L"IsWindowed")) mWindowed = s.GetBoolean(L"IsWindowed");
  if (s.HasInteger(L"MusicVolume")) mMusicVolume = s.GetInteger(L"MusicVolume");
  mMaxMusicVolume = s.HasInteger(L"MaxMusicVolume") ? s.GetInteger(L"MaxMusicVolume") : 100;
  if (s.HasInteger(L"SfxVolume")) mSfxVolume = s.GetInteger(L"SfxVolume");
  mMaxSfxVolume = s.HasInteger(L"MaxSfxVolume") ? s.GetInteger(L"MaxSfxVolume") : 100;
  // A saved mute counts as one ordinary mute, so a single Unmute ends it.
  if (s.HasBoolean(L"Muted")) mMuteCount = s.GetBoolean(L"Muted") ? 1 : 0;
  if (s.HasBoolean(L"WaitForVSync")) mVSync = s.GetBoolean(L"WaitForVSync");
  mVSync = true;
}

// Copies the members back into the store and writes it out. Without a store it does nothing, so
// End must call it before deleting mSettings.
void KivoAppBase::WriteToRegistry() {
  if (!mSettings) return;
  KivoProperties& s = *mSettings;
  s.SetBoolean(L"IsWindowed", mWindowed);
  s.SetInteger(L"MusicVolume", mMusicVolume);
  s.SetInteger(L"MaxMusicVolume", mMaxMusicVolume);
  s.SetInteger(L"SfxVolume", mSfxVolume);
  s.SetInteger(L"MaxSfxVolume", mMaxSfxVolume);
  // Automatic mutes are left out: one user mute plus one automatic gives 2 - 1 = 1 and saves true,
  // while an automatic mute alone gives 0 and saves false.
  s.SetBoolean(L"Muted", mMuteCount - mAutoMuteCount > 0);
  s.SetBoolean(L"WaitForVSync", IsVSyncEnabled());
  // Fills in a language only if none is stored, so an earlier choice is kept.
  if (s.GetString(L"Lang").empty()) s.SetString(L"Lang", L"en");
  // The folder may not exist on a first run and has to be there before the file is written.
  MkDir(GetAppDataFolder());
  KivoPropertiesWriter writer(mSettings);
  writer.WritePropertiesFile(SettingsPath());  // a failure is logged by the writer
}

// Uses the title, version and data folder as they are at this moment, so set them first.
void KivoAppBase::StartAppLog() {
  const KivoString folder = GetAppDataFolder();
  MkDir(folder);
  const std::string path = KivoStringToString(folder + L"log.txt");
  MPTK::enableLog(path.c_str(), KivoStringToString(mTitle).c_str(),
                  KivoStringToString(mVersion).c_str(), true);
}

void KivoAppBase::setDebugFont(KivoFont* font) { gDebugFont = font; }

// The same name may be listed more than once, each entry with its own timer.
void KivoAppBase::AddSoundName(const KivoString& name) { mSoundNames.emplace_back(name, 200.0f); }

// Expired entries are removed before the ageing, so a name stays listed until the call after it
// runs out. With a step of 0.016 s each call takes off about 167: 200 falls to 33, then to -133,
// and the third call removes it.
void KivoAppBase::AgeSoundNames(float seconds) {
  // The timers age by the frame step's inverse; a zero step ages nothing.
  mSoundNames.erase(
      std::remove_if(mSoundNames.begin(), mSoundNames.end(),
                     [](const std::pair<KivoString, float>& e) { return e.second <= 0.0f; }),
      mSoundNames.end());
  if (seconds <= 0.0f) return;
  for (auto& e : mSoundNames) e.second -= 2.6667f / seconds;
}

// Draws the lines downwards from y, one font height plus 2 pixels apart: with a height of 18 and y
// = 10 they start at 10, 30, 50 and 70. Without a font, or a face for it, nothing is drawn.
void KivoAppBase::DrawDebugLines(const std::vector<KivoString>& lines, int y) {
  MText* text = gDebugFont ? gDebugFont->GetMTextFace() : nullptr;
  if (!text) return;
  const int step = text->getHeightPix() + 2;
  text->setBlitColor(1, 1, 1, 1);
  for (const KivoString& line : lines) {
    text->drawStringFromLeft(line.c_str(), 10, y, 0, 2);
    y += step;
  }
}

void KivoAppBase::DrawFPS() {
  if (!gDebugFont) return;
  DrawDebugLines({gUpdateFPSTimer.GetFPS(), gUpdateFFPSTimer.GetFPS(), gDirtyFPSTimer.GetFPS(),
                  gDrawFPSTimer.GetFPS()},
                 10);
}

// Needs the font, switch 0 and a non-empty text.
void KivoAppBase::DrawSmth() {
  if (!gDebugFont || !mOverlaySwitches[0] || mDebugText.empty()) return;
  DrawDebugLines({mDebugText}, 200);
}

void KivoAppBase::DrawStats() {
  if (!gDebugFont || mStatsMode == 0) return;
  DrawDebugLines({L"Memory: " + StringToWString(std::to_string(mMemoryFigure))}, 260);
}

// Lists the names in the order they were added, oldest first, as AgeSoundNames keeps that order
// when it removes entries.
void KivoAppBase::DrawSounds() {
  if (!gDebugFont || !mOverlaySwitches[1]) return;
  std::vector<KivoString> names;
  for (const auto& e : mSoundNames) names.push_back(e.first);
  DrawDebugLines(names, 320);
}

}  // namespace Kivo
