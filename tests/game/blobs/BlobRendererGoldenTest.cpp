// Golden images of a small settled field under each blob skin, and the same frames larger
// for the docs: BLOB_DOCS_DIR=folder writes them there instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/render/GoldenImage.h"
#include "engine/render/RenderFixture.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

const char* DocsDir() {
    const char* d = std::getenv("BLOB_DOCS_DIR");
    return d && *d ? d : nullptr;
}

class BlobSkinGolden : public test::RenderFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    BlobSkinGolden() : RenderFixture(DocsDir() ? 600 : 240, DocsDir() ? 800 : 320) {}
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }

    // Eight blobs of steps 1 to 5 settled in a narrow tube, each dropped once the one
    // before has fallen clear, then dressed in the skin, and a burst of droplets above.
    void BuildField(std::int32_t skin) {
        Random::SeedShared(11);
        SoftBodySceneOptions o;
        o.tubeHalfWidth = 5;
        o.tubeHeight = 16;
        o.stickyWalls = false;  // so that every blob comes down onto the pile
        o.outlines = true;
        SoftBodyScene::Build(t.scene(), o);
        t.Frame();
        const int steps[] = {5, 3, 4, 2, 3, 1, 4, 2};
        for (int i = 0; i < 8; ++i) {
            SoftBodyScene::SpawnBlob(steps[i], {i % 2 ? 1.2f : -1.2f, 12})->SetCanMerge(false);
            t.Frames(70);
        }
        t.Frames(150);
        // The skin changes on the settled pile, as the field manager passes it on.
        BlobColorUtility::Instance()->ChangeSkin(skin);
        for (BlobComputer* b : BlobManager::Instance()->Blobs()) b->GetComponent<BlobRenderer>()->UpdateMaterial();
        // A burst of droplets as a merge throws them, in the air when the frame is taken.
        for (int i = 0; i < 14; ++i) {
            auto* drop = ObjectPool::Get().Spawn<BlobSplashParticle>(BlobTemplates::SplashDrop(), {-2.2f, 14.6f, 0},
                                                                     Quaternion(1, 0, 0, 0));
            drop->SetSize(1 + i % 4);
        }
        t.Frames(24);
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        renderer->ReadPixels(px, w, h);
        if (const char* dir = DocsDir()) {
            const std::string path = std::string(dir) + "/" + name + ".png";
            if (!test::WritePng(path, px, w, h)) return ::testing::AssertionFailure() << "cannot write " << path;
            return ::testing::AssertionSuccess();
        }
        return test::MatchesGolden(name, px, w, h);
    }
};

std::string SkinName(std::int32_t skin) {
    switch (skin) {
        case BlobColorUtility::FACE_SKIN_ID: return "face";
        case BlobColorUtility::SUGAR_SKIN_ID: return "sugar";
        case BlobColorUtility::FUR_SKIN_ID: return "fur";
        default: return "plain";
    }
}

TEST_P(BlobSkinGolden, SettledField) {
    REQUIRE_GL();
    BuildField(GetParam());
    Render();
    EXPECT_TRUE(Matches("blob_field_" + SkinName(GetParam())));
    // Bodies, outlines, labels, droplets and bridges stay a few dozen draws, whatever the
    // step colours on screen (fur: one more per shell layer).
    EXPECT_LE(renderer->Stats().drawCalls, GetParam() == BlobColorUtility::FUR_SKIN_ID ? 32 : 24);
}

INSTANTIATE_TEST_SUITE_P(Skins, BlobSkinGolden,
                         ::testing::Values(0, BlobColorUtility::FACE_SKIN_ID, BlobColorUtility::SUGAR_SKIN_ID,
                                           BlobColorUtility::FUR_SKIN_ID),
                         [](const auto& info) { return SkinName(info.param); });

}  // namespace
