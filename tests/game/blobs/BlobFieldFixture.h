#pragma once
// A headless app with the walled tube of the softbody demo, for the blob tests: blobs are
// made the way every creator makes them, and a few helpers read the rings back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/headless/HapticsRecorder.h"
#include "support/TestApp.h"

class BlobField : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        blob::HapticsRecorder::Shared().Clear();
    }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        BlobColorUtility::SetStageReader(nullptr);
    }

    // The tube without the demo's drops; one frame so that everything has started.
    void Build(SoftBodySceneOptions o = {}) {
        o.drops.clear();
        options = o;
        SoftBodyScene::Build(t.scene(), o);
        t.Frame();
    }
    BlobComputer* Spawn(int size, blob::Vector2 at) { return SoftBodyScene::SpawnBlob(size, at); }
    // Held: built on the pool's blob, not yet let go (kinematic, touching nothing).
    BlobComputer* SpawnHeld(int size, blob::Vector2 at, blob::Node* parent = nullptr) {
        auto* b = blob::ObjectPool::Get().Spawn<BlobComputer>(BlobTemplates::Blob(), blob::Vector3(at, 0),
                                                             blob::Quaternion(1, 0, 0, 0), parent);
        b->SetSize(size);
        b->CustomStart();
        return b;
    }
    BlobComputer* SpawnRainbow(blob::Vector2 at) { return SoftBodyScene::SpawnRainbowBlob(at); }
    BlobsCollisionHandler& Handler() { return *BlobManager::Instance()->GetComponent<BlobsCollisionHandler>(); }
    const std::vector<BlobComputer*>& Blobs() { return BlobManager::Instance()->Blobs(); }
    static void HoldMerges(std::initializer_list<BlobComputer*> blobs, bool hold) {
        for (BlobComputer* b : blobs) b->SetCanMerge(!hold);
    }

    // The ring from particle 0 along the next links (stops after one lap, or at a break).
    static std::vector<BlobParticle*> Ring(const BlobComputer* b) {
        std::vector<BlobParticle*> ring;
        if (b->BlobParticles().empty()) return ring;
        BlobParticle* first = b->BlobParticles()[0];
        BlobParticle* p = first;
        do {
            ring.push_back(p);
            p = p->NextParticle();
        } while (p && p != first && ring.size() <= b->BlobParticles().size());
        return ring;
    }
    // A closed ring over exactly the blob's particles, each previous link the inverse of next.
    static ::testing::AssertionResult RingIsWhole(const BlobComputer* b) {
        const auto ring = Ring(b);
        if (ring.size() != b->BlobParticles().size())
            return ::testing::AssertionFailure() << "ring of " << ring.size() << " over " << b->BlobParticles().size() << " particles";
        for (BlobParticle* p : ring) {
            if (!p->NextParticle() || p->NextParticle()->PreviousParticle() != p)
                return ::testing::AssertionFailure() << "previous link is not the inverse of next";
            if (p->BlobComputer() != b) return ::testing::AssertionFailure() << "particle owned by another blob";
        }
        return ::testing::AssertionSuccess();
    }
    static float RestArea(const BlobComputer* b) { return blob::PI * b->Radius() * b->Radius(); }
    static float AreaRatio(const BlobComputer* b) { return std::abs(b->Area()) / RestArea(b); }
    // Whether some particle of one blob lies inside the polygon of another's particle
    // centres (rings threaded through each other, or one blob sunk into another).
    static ::testing::AssertionResult NoRingInsideAnother(const std::vector<BlobComputer*>& blobs) {
        std::vector<std::vector<blob::Vector2>> outlines;
        for (const BlobComputer* b : blobs) {
            outlines.emplace_back();
            for (const BlobParticle* p : Ring(b)) outlines.back().push_back(p->Position());
        }
        for (std::size_t i = 0; i < blobs.size(); ++i)
            for (const blob::Vector2& q : outlines[i])
                for (std::size_t j = 0; j < blobs.size(); ++j)
                    if (j != i && Encloses(outlines[j], q))
                        return ::testing::AssertionFailure() << "a particle of a step-" << blobs[i]->Size()
                                                             << " blob inside a step-" << blobs[j]->Size() << " ring";
        return ::testing::AssertionSuccess();
    }
    static bool Encloses(const std::vector<blob::Vector2>& outline, blob::Vector2 q) {
        bool in = false;
        for (std::size_t k = 0, n = outline.size(); k < n; ++k) {
            const blob::Vector2 a = outline[k], c = outline[(k + 1) % n];
            if ((a.y > q.y) != (c.y > q.y) && q.x < (c.x - a.x) * (q.y - a.y) / (c.y - a.y) + a.x) in = !in;
        }
        return in;
    }
    static bool Touch(const BlobComputer* a, const BlobComputer* b) {
        std::vector<blob::ContactPoint2D> contacts;
        for (const BlobParticle* p : a->BlobParticles()) {
            p->Rigidbody()->GetContacts(blob::ContactFilter2D{}, contacts);
            for (const auto& c : contacts)
                if (c.otherRigidbody && c.otherRigidbody->GetComponent<BlobParticle>() &&
                    c.otherRigidbody->GetComponent<BlobParticle>()->BlobComputer() == b)
                    return true;
        }
        return false;
    }
    static void SetAbTest(void (*change)(AbTestConfig&)) {
        AbTestConfig ab;
        change(ab);
        RemoteConfigLoader::SetRecords(ab, AdConditionConfig{}, AbBonusConfig{});
    }

    blob::test::TestApp t;
    SoftBodySceneOptions options;
};
