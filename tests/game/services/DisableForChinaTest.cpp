/*
 * Runs one frame in a fresh app for each build flavour and checks whether the component removed
 * its own node.
 */
#include "game/services/DisableForChina.h"

#include <gtest/gtest.h>

#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TestApp.h"

using namespace blob;

TEST(DisableForChinaBuild, RemovesItsObjectOnlyInTheChinaBuild) {
    for (bool china : {true, false}) {
        SCOPED_TRACE(china);
        test::TestApp t;
        Hypercasual::Core::HeadlessPublisherSdk sdk(china ? R"({"chinaBuild": true})" : "{}");
        Hypercasual::Core::PublisherSdkBinding bind(sdk);
        t.scene().CreateNode("ShopButton")->AddComponent<DisableForChina>();
        t.Frame();
        // One comparison covers both passes: the node must be missing exactly when china is true.
        EXPECT_EQ(t.scene().Find("ShopButton") == nullptr, china);
    }
}
