/*
 * Checks that a platform's quality is looked up in a list with a default behind it, and that the
 * running controller applies the same choice.
 */
#include "game/services/RenderQualityController.h"

#include <gtest/gtest.h>

#include "support/TestApp.h"

using namespace blob;

TEST(RenderQualityChoice, TheLastEntryOfThePlatformWinsElseTheDefault) {
    test::TestApp t;
    auto* c = t.scene().CreateNode("RenderQualityController")->AddComponent<RenderQualityController>();
    c->_defaultUrpAsset = RenderQuality::High();
    c->_platformSettings = {{RuntimePlatform::Android, RenderQuality::Medium()},
                            {RuntimePlatform::IPhonePlayer, RenderQuality::High()},
                            {RuntimePlatform::Android, RenderQuality::Low()}};
    // Android is listed as Medium and later as Low, and the later entry wins; Linux has no entry
    // and gets the default, High.
    EXPECT_EQ(c->Choose(RuntimePlatform::Android).name, "Low");
    EXPECT_EQ(c->Choose(RuntimePlatform::LinuxPlayer).name, "High");
    // Compared with Choose for the current platform, not a fixed name, so the check holds wherever
    // the tests run.
    t.Frame();
    EXPECT_EQ(c->Active().name, c->Choose(CurrentPlatform()).name);
}
