/*
 * Runs a headless app over a seeded blob field and checks the field's bookkeeping frame by frame.
 * Run draws the drops, builds the tube, and then in each frame applies the due shrinks and rainbow
 * drops, ticks the app and calls FieldChecker. The checker walks the live blobs, noting which blob
 * owns each particle, and compares rings, springs, contact lists and physics world with that
 * record. Failures are gathered by kind in the result, which Run completes with totals of the
 * blobs left at the end.
 */
#include "game/blobs/SoftBodySweep.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

// A ring link is about half a unit; a trimmed particle doubles one for a moment and a
// merge's splice may span two particles' gaps. Longer is a ring drawn out: held back on
// one side (caught, stuck) or without its springs, the way blobs used to leave the field.
// A rainbow blob dropped onto another stretches a few links for a frame or three while
// the two are set apart, so only a stretch that lasts counts.
constexpr float MAX_RING_LINK = 2.5f;
// Half a second at the default frame time of 1/60; the 31st long frame in a row is the first to
// fail.
constexpr int MAX_LONG_LINK_FRAMES = 30;

// Checks the field after a frame. The lookups are kept between frames so that checking
// costs little beside the frame itself.
class FieldChecker {
public:
    FieldChecker(const SoftBodySceneOptions& tube, SoftBodySweepResult& result) : m_tube(tube), m_result(result) {}

    // Call once per frame, after the tick and with a BlobManager alive. The blob loop has to come
    // before CheckWorld, because it fills m_owner and adds up the particles and wall springs that
    // CheckWorld compares with the joints.
    void Check(std::int32_t frame) {
        m_frame = frame;
        m_failedNow.clear();
        const BlobManager* manager = BlobManager::Instance();
        // Null when the tube was built without merging; the listing checks are then left out.
        const auto* handler = manager->GetComponent<BlobsCollisionHandler>();
        m_owner.clear();
        int particles = 0, wallSprings = 0;
        for (const BlobComputer* b : manager->Blobs()) {
            particles += static_cast<int>(b->BlobParticles().size());
            CheckBlob(*b, wallSprings);
            if (handler) CheckListing(*handler, *b);
        }
        if (handler) CheckNoStaleListing(*handler, manager->Blobs().size());
        CheckNoRingInsideAnother(manager->Blobs());
        CheckLongLinkStreak();
        CheckWorld(particles, wallSprings);
        if (!m_failedNow.empty()) ++m_result.failedFrames;
    }

private:
    // Records a kind at most once per frame, so fifty stray particles add one to its count, and
    // failures holds frames, not cases. Kinds are compared by address, not text: each must stay a
    // single literal passed from a single place.
    void Fail(const char* kind, const std::string& detail = {}) {
        if (std::find(m_failedNow.begin(), m_failedNow.end(), kind) != m_failedNow.end()) return;
        m_failedNow.push_back(kind);
        ++m_result.failures[kind];
        // Set by the first failure of the run and kept from then on; later ones only add to the
        // counts.
        if (m_result.firstFailure.empty())
            m_result.firstFailure = "frame " + std::to_string(m_frame) + ": " + kind + (detail.empty() ? "" : ": " + detail);
    }

    void CheckBlob(const BlobComputer& b, int& wallSprings) {
        const auto& ps = b.BlobParticles();
        // The ring check starts from ps[0], so an empty blob has to stop here.
        if (ps.empty()) {
            Fail("empty blob");
            return;
        }
        for (const BlobParticle* p : ps) {
            // emplace refuses a key it already holds, so this catches a particle listed by an
            // earlier blob as well as one listed twice by this blob.
            if (!m_owner.emplace(p, &b).second) Fail("particle in two blobs");
            if (p->BlobComputer() != &b) Fail("particle owned by another blob");
        }
        CheckRing(b);
        const float w = m_tube.tubeHalfWidth;
        for (const BlobParticle* p : ps) {
            const SpringJoint2D* ring = p->SpringJoint();
            // The tests run in this order so that the next particle is known to exist before its
            // body is compared or the link measured. The first long link of the frame is kept for
            // the report; whether it fails is left to CheckLongLinkStreak.
            if (!ring->Joint() || !p->NextParticle() || ring->ConnectedBody() != p->NextParticle()->Rigidbody())
                Fail("ring spring not on the next particle");
            else if (const float d = glm::distance(p->Position(), p->NextParticle()->Position()); d > MAX_RING_LINK && !m_longLink) {
                m_longLink = true;
                m_longLinkDetail = std::to_string(d) + " units at " + std::to_string(p->Position().x) + ", " + std::to_string(p->Position().y);
            }
            // A particle can have a wall spring component without a live joint in it; just the
            // live ones count, here and in the joint total.
            const bool wallSpring = p->connectionSpringJoint && p->connectionSpringJoint->Joint();
            wallSprings += wallSpring ? 1 : 0;
            if (p->IsConnected() != wallSpring) Fail("stuck flag and wall spring disagree");
            const Vector2 at = p->Position();
            // NaN compares false with any bound and would slip through the range test below, so
            // finiteness is tested first. With half-width 5 and height 60, x may reach 5.1 either
            // way and y may run from -0.1 to 65.
            if (!std::isfinite(at.x) || !std::isfinite(at.y)) Fail("position not finite");
            else if (std::abs(at.x) > w + 0.1f || at.y < -0.1f || at.y > m_tube.tubeHeight + 5)
                Fail("particle outside the tube", std::to_string(at.x) + ", " + std::to_string(at.y));
        }
        for (const BlobParticle* c : b.ConnectedParticles()) {
            // m_owner holds the blobs visited so far and this one. A particle of a later blob is
            // missing from it and one of an earlier blob maps elsewhere, so both count as foreign.
            auto it = m_owner.find(c);
            if (it == m_owner.end() || it->second != &b) Fail("stuck list holds a foreign particle");
            else if (!c->IsConnected()) Fail("stuck list holds a free particle");
        }
    }

    // From particle 0 along the next links, once round, over exactly the blob's particles.
    void CheckRing(const BlobComputer& b) {
        const auto& ps = b.BlobParticles();
        m_onRing.clear();
        const BlobParticle* first = ps[0];
        const BlobParticle* p = first;
        do {
            // A repeat here means the links loop back to a particle other than the first; a set
            // larger than the list means they run on into foreign particles. Either way the walk
            // ends, so damaged links cannot trap it.
            if (!m_onRing.insert(p).second || m_onRing.size() > ps.size()) {
                Fail("ring does not close on its first particle");
                return;
            }
            const BlobParticle* q = p->NextParticle();
            if (!q) {
                Fail("ring broken");
                return;
            }
            if (q->PreviousParticle() != p) Fail("previous link not the inverse of next");
            p = q;
        } while (p != first);
        // A ring can close properly and still leave particles out, for example 3 on the ring with
        // 5 listed.
        if (m_onRing.size() != ps.size())
            Fail("ring and particle list disagree", std::to_string(m_onRing.size()) + " on the ring, " + std::to_string(ps.size()) + " listed");
    }

    void CheckListing(const BlobsCollisionHandler& h, const BlobComputer& b) {
        int listed = 0;
        bool inOwnList = false;
        // Goes through every list, not just the right one, so that a blob left behind in its old
        // step's list is found. A step-3 blob belongs at index 2; being there and also at index 1
        // gives listed = 2 and fails.
        auto count = [&](const std::vector<BlobComputer*>& list, bool own) {
            const auto n = static_cast<int>(std::count(list.begin(), list.end(), &b));
            listed += n;
            inOwnList |= own && n > 0;
        };
        count(h.RainbowBlobs(), b.IsRainbowBlob());
        for (std::size_t k = 0; k < h.SortedBlobs().size(); ++k)
            count(h.SortedBlobs()[k], !b.IsRainbowBlob() && static_cast<std::int32_t>(k) == b.Size() - 1);
        if (listed != 1 || !inOwnList)
            Fail("blob not listed once under its own step", "listed " + std::to_string(listed) + " times, step " + std::to_string(b.Size()));
    }

    void CheckNoStaleListing(const BlobsCollisionHandler& h, std::size_t blobs) {
        std::size_t listed = h.RainbowBlobs().size();
        for (const auto& group : h.SortedBlobs()) listed += group.size();
        // CheckListing covers the live blobs, one entry each. If those pass, 11 entries for 10
        // blobs means one entry is for a blob no longer in the field.
        if (listed != blobs) Fail("contact detection lists blobs that left the field");
    }

    // A particle whose centre lies inside another blob's ring got through that ring: the two
    // are threaded (drawn as one blob inside the other). Touching rings keep their centres
    // a particle diameter apart, so resting contact never counts. It fails on the second
    // frame running: the sweep drops rainbow blobs wherever their spot is, also onto a blob,
    // and the field takes such an overlap apart in the frame after.
    void CheckNoRingInsideAnother(const std::vector<BlobComputer*>& blobs) {
        int inside = 0;
        std::string detail;
        for (const BlobComputer* a : blobs)
            for (const BlobComputer* b : blobs) {
                // Both orders of a pair are tested, since a particle of a inside b's ring says
                // nothing about b's particles and a's ring.
                if (a == b) continue;
                for (const BlobParticle* p : a->BlobParticles()) {
                    if (!b->RingContains(p->Position())) continue;
                    if (inside++ == 0)
                        detail = "a step-" + std::to_string(a->Size()) + " particle inside a step-" + std::to_string(b->Size()) + " ring at " +
                                 std::to_string(p->Position().x) + ", " + std::to_string(p->Position().y);
                }
            }
        // particlesInsideNow still holds the previous frame's count here, so the test must come
        // before the assignment. Counts are compared, not particles: different particles inside on
        // two successive frames fail too.
        if (inside > 0 && m_result.particlesInsideNow > 0) Fail("particle inside another blob's ring two frames running", detail);
        m_result.particlesInsideNow = inside;
    }

    void CheckLongLinkStreak() {
        // The streak belongs to the field, not to one link: it goes on while some link is too long
        // in each frame, and one frame without any sets it back to 0.
        m_longLinkStreak = m_longLink ? m_longLinkStreak + 1 : 0;
        if (m_longLinkStreak > MAX_LONG_LINK_FRAMES) Fail("ring link drawn out for half a second", m_longLinkDetail);
        // CheckBlob only ever sets the flag, so it is cleared here for the next frame.
        m_longLink = false;
    }

    void CheckWorld(int particles, int wallSprings) {
        PhysicsWorld2D& world = PhysicsWorld2D::Get();
        for (Rigidbody2D* rb : world.Bodies()) {
            if (!rb->Simulated()) continue;
            const auto* p = rb->GetComponent<BlobParticle>();
            // m_owner now covers all live blobs, so a simulated particle missing from it was left
            // running after its blob gave it up.
            if (p && !m_owner.count(p)) Fail("simulated particle outside every live blob");
        }
        const int joints = world.JointCount();
        // Each particle brings one ring spring and each stuck one a wall spring more: 40 particles
        // with 3 stuck make 43 joints. A higher count points to a joint that outlived its use, a
        // lower one to a missing spring.
        if (joints != particles + wallSprings)
            Fail("joints are not ring springs plus wall springs",
                 std::to_string(joints) + " joints, " + std::to_string(particles) + " particles, " + std::to_string(wallSprings) + " stuck");
    }

    // Both are references, so the tube options and the result must outlive the checker.
    const SoftBodySceneOptions& m_tube;
    SoftBodySweepResult& m_result;
    std::int32_t m_frame = 0;
    std::vector<const char*> m_failedNow;
    bool m_longLink = false;  // this frame
    std::int32_t m_longLinkStreak = 0;
    std::string m_longLinkDetail;
    std::unordered_map<const BlobParticle*, const BlobComputer*> m_owner;
    std::unordered_set<const BlobParticle*> m_onRing;
};

// Step 1 is worth 1 and step 4 is worth 8, so two blobs of one step weigh as much as one of the
// next. The clamp keeps the shift within what a signed 64-bit number can hold.
std::int64_t ValueOf(std::int32_t step) { return std::int64_t{1} << std::clamp(step - 1, 0, 62); }

}  // namespace

SoftBodySweepResult SoftBodySweep::Run(const SoftBodySweepOptions& options) {
    // Declared before the app, so it outlives the merge handler that refers to it.
    SoftBodySweepResult result;
    result.seed = options.seed;
    AppConfig config;
    config.headless = true;
    config.seed = options.seed;
    config.fixedFrameTime = options.frameTime;
    App app(config);
    RemoteConfigLoader::ResetRecords();

    SoftBodySceneOptions tube;
    // Steps and shrink choices come from this local generator, seeded from the run's seed, so the
    // same seed and options draw the same drops.
    Random pick(options.seed * 7919 + 13);
    for (std::int32_t i = 0; i < options.drops; ++i) {
        // Range leaves out its upper end: a maxStep of 4 draws 0 to 3, giving steps 1 to 4.
        tube.drops.push_back(1 + pick.Range(0, options.maxStep));
        // Added when the drop is drawn, before the dropper has released it.
        result.droppedValue += ValueOf(tube.drops.back());
    }
    tube.dropEveryFrames = 20;
    tube.tubeHeight = options.tubeHeight;
    SoftBodyScene::Build(app.GetScene(), tube);
    // This tick comes before the merge handler and the checker, so frame 1 of the loop is the
    // app's second tick.
    app.Tick();
    BlobManager::Instance()->OnBlobsMerged().Add([&](BlobComputer*, BlobComputer*) { ++result.merges; });

    FieldChecker checker(tube, result);
    for (std::int32_t f = 1; f <= options.frames; ++f) {
        const auto& blobs = BlobManager::Instance()->Blobs();
        if (options.shrinkEvery > 0 && f % options.shrinkEvery == 0 && !blobs.empty()) {
            // The index runs from 0 to size - 1, which is why an empty field is ruled out first.
            blobs[static_cast<std::size_t>(pick.Range(0, static_cast<int>(blobs.size())))]->Shrink();
            ++result.shrinks;
        }
        // With a period of 300, frames 300 and 600 use drop points 1 and 2, so these blobs change
        // sides in turn.
        if (options.rainbowEvery > 0 && f % options.rainbowEvery == 0) {
            SoftBodyScene::SpawnRainbowBlob(SoftBodyScene::DropPoint(tube, f / options.rainbowEvery));
            ++result.rainbows;
            result.droppedValue += 1;
        }
        // The hooks enclose the tick alone, so what the shrinks, the spawns and the checker cost
        // stays out of a caller's measurements.
        if (options.beforeFrame) options.beforeFrame(f);
        app.Tick();
        if (options.afterFrame) options.afterFrame(f);
        checker.Check(f);
    }
    for (const BlobComputer* b : BlobManager::Instance()->Blobs()) {
        ++result.blobs;
        result.particles += static_cast<std::int32_t>(b->BlobParticles().size());
        result.value += ValueOf(b->Size());
    }
    RemoteConfigLoader::ResetRecords();
    return result;
}
