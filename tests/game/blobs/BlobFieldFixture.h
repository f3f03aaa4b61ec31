#pragma once
// A headless app with the tube scene of the softbody demo, for the blob tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/PhysicsLayers2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/services/RemoteConfigLoader.h"
#include "support/TestApp.h"

class BlobField : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }

    void Build(SoftBodySceneOptions o = {}) {
        options = o;
        SoftBodyScene::Build(t.scene(), o);
        t.Frame();
    }
    BlobComputer* Spawn(int size, blob::Vector2 at) { return SoftBodyScene::SpawnBlob(size, at); }
    static float RestArea(const BlobComputer* b) { return blob::PI * b->Radius() * b->Radius(); }

    blob::test::TestApp t;
    SoftBodySceneOptions options;
};
