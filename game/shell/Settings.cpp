/*
 * Serves the integer attributes of the panel settings file in two separate readings.
 * ExtractInterfaceSettings_all fills mAllPanels, from which the one-argument
 * ExtractInterfaceSettings hands out live references. The two-argument one reads the file on its
 * first call into mSettingsData, keyed by full parent path, and copies a group out. All of this
 * state is static and shared, and ShutDown frees the instance and the parser but leaves both maps
 * filled.
 */
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/xml/XMLParser.h"
#include "game/shell/SettingsReader.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

Settings* Settings::instance = nullptr;
std::map<std::wstring, Settings::Numbers> Settings::mAllPanels;
std::map<std::wstring, Settings::Numbers> Settings::mSettingsData;
XMLParser* Settings::mParser = nullptr;

namespace {

const char kFile[] = "properties/panels_settings.xml";
const wchar_t kRoot[] = L"PanelSettings";

void LogOpenFailure(const XMLParser& parser) {
  MPTK::logMessage("Error %s",
                   StrFormat("Couldn't open panels_settings.xml. Error returned:\n\"%s\"",
                             KivoStringToString(parser.GetErrorText()).c_str())
                       .c_str());
}

// Every integer attribute of the element, first value of a key kept.
void AddNumbers(const XMLElement& element, Settings::Numbers& into) {
  const std::string name = KivoStringToString(element.mValue);
  for (const auto& attribute : element.mAttributeMap) {
    int value = 0;
    if (!StringToInt(attribute.second, &value)) continue;
    // An element Button with x="12" gives the key "Button_x" with 12; an attribute that does not
    // parse as an integer is left out.
    into.emplace(name + "_" + KivoStringToString(attribute.first), value);
  }
}

}  // namespace

Settings* Settings::getInstance() {
  if (!instance) instance = new Settings;
  return instance;
}

void Settings::ShutDown() {
  delete instance;
  instance = nullptr;
  delete mParser;
  mParser = nullptr;
}

void ReadAllPanels(XMLParser& parser, std::map<std::wstring, Settings::Numbers>& panels) {
  // Emptied in place: windows hold references to these maps, so a panel's
  // map is cleared and refilled, never erased.
  for (auto& panel : panels) panel.second.clear();
  const std::wstring panelPath = std::wstring(kRoot);
  Settings::Numbers* current = nullptr;
  std::wstring currentPath;
  XMLElement element;
  while (parser.NextElement(&element)) {
    if (element.mKind == XMLElement::KindStart) {
      // Only direct children of a panel count. For a panel Shop, the panel's own start tag has the
      // path PanelSettings and its children have PanelSettings/Shop; deeper tags match neither
      // test.
      if (element.mSectionPath == panelPath) {
        current = &panels[element.mValue];
        currentPath = panelPath + L"/" + element.mValue;
      } else if (current && element.mSectionPath == currentPath) {
        AddNumbers(element, *current);
      }
    } else if (element.mKind == XMLElement::KindEnd && current &&
               element.mSectionPath == currentPath) {
      current = nullptr;
    }
  }
}

void ReadPanelGroups(XMLParser& parser, std::map<std::wstring, Settings::Numbers>& groups) {
  Settings::Numbers scratch;
  std::wstring previousParent;
  bool first = true;
  XMLElement element;
  // A run is stored once, when it ends, instead of at each of its tags.
  while (parser.NextElement(&element)) {
    if (element.mKind != XMLElement::KindStart) continue;
    if (!first && element.mSectionPath != previousParent) {
      // Assignment replaces what an earlier run stored: with start tags under parents A, A, B, A,
      // group A ends with the last tag's numbers alone.
      groups[previousParent] = scratch;
      scratch.clear();
    }
    first = false;
    previousParent = element.mSectionPath;
    AddNumbers(element, scratch);
  }
  // The last run has no following tag to trigger its store, so it is stored here; an input with no
  // start tags stores nothing.
  if (!first) groups[previousParent] = scratch;
}

void Settings::ExtractInterfaceSettings_all() {
  XMLParser parser;
  if (!parser.OpenFile(std::string(kFile))) {
    LogOpenFailure(parser);
    return;
  }
  ReadAllPanels(parser, mAllPanels);
}

// Reads no file, so ExtractInterfaceSettings_all must have run for the numbers to be there. An
// unknown panel gets a new empty map, which a later refill can fill under the same reference.
Settings::Numbers& Settings::ExtractInterfaceSettings(const std::wstring& panel) {
  return mAllPanels[panel];
}

bool Settings::ExtractInterfaceSettings(std::wstring panel, Numbers& out) {
  if (!mParser) {
    mParser = new XMLParser;
    if (!mParser->OpenFile(std::string(kFile))) {
      LogOpenFailure(*mParser);
      return false;
    }
    ReadPanelGroups(*mParser, mSettingsData);
  }
  auto found = mSettingsData.find(std::wstring(kRoot) + L"/" + panel);
  if (found == mSettingsData.end()) {
    MPTK::logMessage("Error %s", StrFormat("Couldn't find %s in panels_settings.xml.",
                                           KivoStringToString(panel).c_str())
                                     .c_str());
    return true;
  }
  out = found->second;
  return true;
}

void Settings::Reload() {
  if (!mParser) return;
  delete mParser;
  mParser = nullptr;
  // Cleared because a new reading overwrites only the groups it meets. This map is refilled at the
  // next two-argument call, while mAllPanels is refilled at once.
  mSettingsData.clear();
  ExtractInterfaceSettings_all();
}

}  // namespace Kivo
