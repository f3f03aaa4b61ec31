/*
 * Checks that listeners added through the manager reach the input panel, and that removing them or
 * disabling the manager detaches them, even once the panel is destroyed.
 */
#include <gtest/gtest.h>

#include "../../engine/ui/UiFixture.h"
#include "game/blobs/InputManager.h"

namespace {

using blob::Vector2;
using Hypercasual::Core::InputPanel;

class InputManagerTest : public blob::test::UiFixture {
protected:
    InputPanel* panel = nullptr;
    InputManager* manager = nullptr;
    void SetUp() override {
        panel = t.scene().CreateNode("InputPanel", canvas->NodePtr())->AddComponent<InputPanel>();
        manager = t.scene().CreateNode("InputManager")->AddComponent<InputManager>();
        // Both nodes exist before this frame, so the manager is linked to the panel when a test
        // begins.
        Frame();
    }
    // The instance is static and would otherwise carry over into the next test.
    void TearDown() override { InputManager::ResetInstance(); }
};

TEST_F(InputManagerTest, ListenersLandOnThePanelAndTrackTheTouch) {
    EXPECT_EQ(manager->InputPanel(), panel);
    int taps = 0;
    const auto token = manager->OnTap.Add([&](Vector2) { ++taps; });
    Down({100, 100});
    Frame();
    EXPECT_TRUE(manager->HasInputStarted());
    Up({100, 100});
    Frame();
    EXPECT_FALSE(manager->HasInputStarted());
    EXPECT_EQ(taps, 1);

    manager->OnTap.Remove(token);
    Tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, RemovingAfterThePanelIsGoneIsSkippedAndDisablingDetaches) {
    // Taken while the manager is enabled, so it includes the manager's own listener; disabling
    // must remove exactly that one.
    const std::size_t ownListeners = panel->OnInputStart.Count();
    manager->GetNode().SetActive(false);
    EXPECT_EQ(panel->OnInputStart.Count(), ownListeners - 1);
    manager->GetNode().SetActive(true);

    const auto token = manager->OnSwipeLeft.Add([] {});
    t.scene().Destroy(panel->NodePtr());
    Frame();
    EXPECT_EQ(manager->KeptPanel(), nullptr);
    manager->OnSwipeLeft.Remove(token);  // nothing to detach from: no crash
    // Disabling detaches too, so it must also cope with a destroyed panel.
    manager->GetNode().SetActive(false);
}

}  // namespace
