/*
 * Checks where the score's rectangle ends up with the NewLevels switch on and off. Each round sets
 * the remote records first, then builds an app with the component on the rectangle, and reads the
 * placement once the build scope has closed.
 */
#include "game/ui/ScorePositionAlterator.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/services/RemoteConfigLoader.h"
#include "support/TestApp.h"

namespace {

using namespace blob;

TEST(ScorePositionAlteratorTest, NewLevelsPutTheScoreAlongTheBottomEdgeOtherwiseTheLayoutStays) {
    for (bool newLevels : {true, false}) {
        SCOPED_TRACE(newLevels);
        RemoteConfigLoader::ResetRecords();
        AbTestConfig ab;
        ab.NewLevels = newLevels;
        RemoteConfigLoader::SetRecords(ab, {}, {});
        test::TestApp t;
        RectTransform* rect = nullptr;
        {
            // m_Rect is assigned after AddComponent, so the component can move the rectangle only
            // when the scope closes; no frame is run.
            Scene::BuildScope scope(t.scene());
            Node* score = t.scene().CreateNode("score");
            rect = score->AddComponent<RectTransform>();
            rect->Place({0.5f, 1}, {0, -120}, {400, 100});
            score->AddComponent<ScorePositionAlterator>()->m_Rect = rect;
        }
        EXPECT_EQ(rect->AnchorMin(), newLevels ? Vector2(0, 0) : Vector2(0.5f, 1));
        EXPECT_EQ(rect->AnchorMax(), newLevels ? Vector2(1, 0) : Vector2(0.5f, 1));
        EXPECT_EQ(rect->AnchoredPosition(), newLevels ? Vector2(0, 300) : Vector2(0, -120));
    }
    RemoteConfigLoader::ResetRecords();
}

}  // namespace
