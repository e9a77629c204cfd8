// The castle windows over the real centre stage of a headless GL surface
// (the shell's popup rig): the castle and window content scripts' art, the
// sample texts and layouts, and the texture groups the windows read.
#pragma once

#include <string>

#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/TestSupport.h"

namespace castletest {

class CastleWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_castle_art.py", dir_.path()), 0);
    ASSERT_EQ(testsupport::runContentScript("make_window_art.py", dir_.path()), 0);
    // The share box and the rays come with the carriage windows' art, the
    // info windows' arrow with the map windows'.
    ASSERT_EQ(testsupport::runContentScript("make_carriage_art.py", dir_.path()), 0);
    ASSERT_EQ(testsupport::runContentScript("make_map_window_art.py", dir_.path()), 0);
    ShippedTextsAndLayouts();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common">
        <res name="window.border_1" image="images/commons/windows/border_1"/>
        <res name="window.border_2" image="images/commons/windows/border_2"/>
        <res name="window.title_plate" image="images/commons/windows/title_plate"/>
      </group>
      <group name="map"><res name="b_info.field1" image="images/builds/info/field1"/></group>
    </root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    TResourceManager::GetInstance()->LoadXml("map", true);
  }
};

}  // namespace castletest
