// The real game played by the bot, with the field checked after every frame for the
// faults a player sees: rings threaded through each other (a particle inside another
// blob's ring), particles outside the field's walls, and what comes before a blob leaves
// the field: a ring link drawn out past LINK_BOUND, or ring springs missing from the
// physics. One line per seed and the totals.
//
//   build/release/bench/GameFieldCheck [--seeds N] [--first S] [--frames F]
//   GAME_FIELD_DUMP=F: every blob's particles at frame F; GAME_FIELD_STAGES=K: the stages
//   when a blob first goes below the K-th stage's end (26 units a stage); GAME_FIELD_ESCAPES=1:
//   the frames before each blob's particle goes deep into a wall (and, with GAME_FIELD_LINK=L,
//   before a ring link of a blob first gets longer than L), merges that leave a link over
//   1.5, and every particle set more than a unit away within one frame (JUMP: the ring
//   separation's lifts and pushes). Warnings on stderr.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <algorithm>
#include <deque>
#include <map>

#include "app/GameScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/level/GameStateManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdkPump.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

using namespace blob;

namespace {

constexpr float FIELD_HALF_WIDTH = 5.0f;  // assets/stages/stages.json, field.halfWidth

// A ring link is about half a unit; trimming a particle doubles one for a moment and a
// merge's splice may span two particles' gaps. A link longer than this is a ring drawn out
// (caught, torn, or without its springs), the start of every blob that left the field.
constexpr float LINK_BOUND = 2.5f;
constexpr int LONG_LINK_FRAMES = 30;

struct Figures {
    int threadedFrames = 0, threadedAtEnd = 0, outsideFrames = 0, blobsSeen = 0;
    int longLinkFrames = 0, unlinkedFrames = 0, longLinkStreak = 0, longLinkSpells = 0;
    float longestLink = 0;
    std::string firstThreaded, firstOutside, firstLongLink, firstUnlinked;
};

int ParticlesInsideOtherRings(std::string& where) {
    int n = 0;
    const auto& blobs = BlobManager::Instance()->Blobs();
    for (const BlobComputer* a : blobs)
        for (const BlobComputer* b : blobs) {
            if (a == b) continue;
            for (const BlobParticle* p : a->BlobParticles())
                if (b->RingContains(p->Position()) && n++ == 0)
                    where = "step " + std::to_string(a->Size()) + " in step " + std::to_string(b->Size()) + " at " +
                            std::to_string(p->Position().x) + ", " + std::to_string(p->Position().y);
        }
    return n;
}

// Every stage in the scene (a node with an "Ending" child): where it ends, whether it is
// active, and its gate leaves' world rotation, for finding where blobs fall out.
void DumpStages(const Scene& scene, float lowestBlob) {
    const BlobManager* field = BlobManager::Instance();
    std::printf("lowest blob at %.1f, camera at %.1f\n", lowestBlob, field && field->camera ? field->camera->Position().y : 0.0f);
    std::vector<const Node*> todo;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) todo.push_back(scene.GetRoot(i));
    while (!todo.empty()) {
        const Node* n = todo.back();
        todo.pop_back();
        if (const Node* end = n->Find("Ending"); end && n->Find("Finish")) {
            const Node* gate = n->Find("Finish");
            std::printf("  stage '%s' active %d ends at %.1f, gate at %.1f active %d", n->Name().c_str(), n->ActiveInHierarchy(),
                        end->Position().y, gate->Position().y, gate->ActiveInHierarchy());
            for (const char* leaf : {"HingeL/PartL", "HingeR/PartR"})
                if (const Node* l = gate->Find(leaf))
                    std::printf(" %s euler %.0f %.0f %.0f active %d", leaf, l->EulerAngles().x, l->EulerAngles().y, l->EulerAngles().z, l->ActiveInHierarchy());
            // Whether the physics has colliders where the stage's walls and gate are drawn.
            Collider2D* found[8];
            for (const char* part : {"LeftWall", "RightWall", "Finish/HingeL/PartL/Board", "Finish/HingeR/PartR/Board"})
                if (const Node* w = n->Find(part)) {
                    const Vector3 at = w->Position();
                    const int k = PhysicsWorld2D::Get().OverlapBox({at.x, at.y}, {0.1f, 0.1f}, 0, ContactFilter2D{}, found, 8);
                    std::printf(" %s at (%.1f, %.1f): %d colliders", part, at.x, at.y, k);
                }
            std::printf("\n");
        }
        for (std::size_t i = 0; i < n->ChildCount(); ++i) todo.push_back(n->GetChild(i));
    }
}

// The longest ring link of the field, and where.
float LongestLinkOfField(std::string& where) {
    float longest = 0;
    for (const BlobComputer* b : BlobManager::Instance()->Blobs())
        for (const BlobParticle* p : b->BlobParticles()) {
            const BlobParticle* q = p->NextParticle();
            if (!q) continue;
            const float d = glm::distance(p->Position(), q->Position());
            if (d <= longest) continue;
            longest = d;
            where = "step " + std::to_string(b->Size()) + " link " + std::to_string(d) + " at " + std::to_string(p->Position().x) +
                    ", " + std::to_string(p->Position().y);
        }
    return longest;
}

// Ring links of let-go blobs whose spring has no joint in the physics (it holds nothing).
int UnlinkedRingSprings(std::string& where) {
    int n = 0;
    for (const BlobComputer* b : BlobManager::Instance()->Blobs())
        for (const BlobParticle* p : b->BlobParticles())
            if (!p->SpringJoint()->Joint() && n++ == 0)
                where = "step " + std::to_string(b->Size()) + " of " + std::to_string(b->BlobParticles().size()) + " particles";
    return n;
}

int ParticlesOutsideWalls(std::string& where) {
    int n = 0;
    for (const BlobComputer* b : BlobManager::Instance()->Blobs())
        for (const BlobParticle* p : b->BlobParticles())
            if (std::abs(p->Position().x) > FIELD_HALF_WIDTH + 0.3f && n++ == 0)
                where = "step " + std::to_string(b->Size()) + " at " + std::to_string(p->Position().x) + ", " +
                        std::to_string(p->Position().y);
    return n;
}


// ---------------------------------------------------------------- escape trace
//
// GAME_FIELD_ESCAPES=1: for every blob with a particle found deep in a side wall (or far
// outside the field), the frames before it: centre, longest ring link, stuck particles,
// the extent of its particles, hand-over flag; and the particles in the wall with what
// they touch. Merges print with the longest link of the joined ring.

float LongestLink(const BlobComputer* b, Vector2* a = nullptr, Vector2* c = nullptr) {
    float best = 0;
    for (const BlobParticle* p : b->BlobParticles()) {
        const BlobParticle* q = p->NextParticle();
        if (!q) continue;
        const float d = glm::distance(p->Position(), q->Position());
        if (d > best) {
            best = d;
            if (a) *a = p->Position();
            if (c) *c = q->Position();
        }
    }
    return best;
}

struct Snap {
    int frame = 0;
    Vector2 centre{0}, la{0}, lb{0};
    int n = 0, stuck = 0;
    float longest = 0, minX = 0, maxX = 0, minY = 0, area = 0, perimeter = 0, rest = 0, speed = 0;
    int kinematic = 0, springsOff = 0;
    bool transition = false;
};

struct EscapeTrace {
    std::map<const BlobComputer*, std::deque<Snap>> history;
    std::map<const BlobComputer*, bool> reported;
    int frame = 0;

    void Record(const BlobComputer* b) {
        Snap s;
        s.frame = frame;
        s.centre = b->AveragePosition();
        s.n = static_cast<int>(b->BlobParticles().size());
        s.stuck = static_cast<int>(b->ConnectedParticles().size());
        s.longest = LongestLink(b, &s.la, &s.lb);
        s.minX = 1e9f, s.maxX = -1e9f, s.minY = 1e9f;
        s.area = b->Area();
        s.perimeter = b->RealPerimeter();
        s.rest = b->BlobParticles().empty() ? 0 : b->BlobParticles()[0]->SpringJoint()->Distance();
        for (const BlobParticle* p : b->BlobParticles()) {
            s.kinematic += p->Rigidbody()->IsKinematic() ? 1 : 0;
            s.springsOff += p->SpringJoint()->Enabled() && p->SpringJoint()->Joint() ? 0 : 1;
            s.speed = std::max(s.speed, glm::length(p->Rigidbody()->Velocity()));
            s.minX = std::min(s.minX, p->Position().x);
            s.maxX = std::max(s.maxX, p->Position().x);
            s.minY = std::min(s.minY, p->Position().y);
        }
        s.transition = GameStateManager::Instance() && GameStateManager::Instance()->IsTransitionInProgress();
        auto& h = history[b];
        if (!h.empty() && h.back().frame != frame - 1) {  // a pooled blob's new life
            h.clear();
            reported[b] = false;
        }
        h.push_back(s);
        if (h.size() > 3000) h.pop_front();
    }

    static std::string Touching(const BlobParticle* p) {
        std::vector<ContactPoint2D> contacts;
        p->Rigidbody()->GetContacts(ContactFilter2D::NoFilter(), contacts);
        char buf[512];
        int used = 0;
        buf[0] = 0;
        for (const ContactPoint2D& c : contacts) {
            if (!c.otherCollider || used >= static_cast<int>(sizeof buf) - 64) continue;
            const Node& n = c.otherCollider->GetNode();
            const char* parent = n.Parent() ? n.Parent()->Name().c_str() : "";
            used += std::snprintf(buf + used, sizeof buf - static_cast<std::size_t>(used), " %s/%s(sep %.2f)", parent,
                                  n.Name().c_str(), static_cast<double>(c.separation));
        }
        return buf;
    }

    void Check(const BlobComputer* b) {
        bool deep = false;
        for (const BlobParticle* p : b->BlobParticles())
            deep |= std::abs(p->Position().x) > FIELD_HALF_WIDTH + 0.6f;
        static const float drawnOut = std::getenv("GAME_FIELD_LINK") ? static_cast<float>(std::atof(std::getenv("GAME_FIELD_LINK"))) : 1e9f;
        const bool longLink = !history[b].empty() && history[b].back().longest > drawnOut;
        if ((!deep && !longLink) || reported[b]) return;
        reported[b] = true;
        std::printf("%s frame %d: step %d blob %p\n", deep ? "ESCAPE" : "DRAWN OUT", frame, b->Size(), static_cast<const void*>(b));
        const auto& h = history[b];
        // From the last frame the ring was whole (every link short) on.
        std::size_t onset = h.size();
        while (onset > 0 && h[onset - 1].longest > 1.2f) --onset;
        const std::size_t from = onset > 60 ? onset - 60 : 0;
        std::printf("  ring drawn out since frame %d\n", onset < h.size() ? h[onset].frame : -1);
        for (std::size_t i = from; i < h.size(); ++i) {
            const Snap& s = h[i];
            if (i > onset + 30 && i + 10 < h.size() && (i - onset) % 20 != 0) continue;
            std::printf("  f%d c(%.2f %.2f) n%d stuck%d link %.2f (%.2f %.2f)-(%.2f %.2f) x[%.2f %.2f] minY %.2f area %.2f per %.2f rest %.2f v %.1f kin %d off %d%s\n",
                        s.frame, s.centre.x, s.centre.y, s.n, s.stuck, s.longest, s.la.x, s.la.y, s.lb.x, s.lb.y, s.minX,
                        s.maxX, s.minY, s.area, s.perimeter, s.rest, s.speed, s.kinematic, s.springsOff,
                        s.transition ? " HANDOVER" : "");
        }
        for (const BlobParticle* p : b->BlobParticles()) {
            if (std::abs(p->Position().x) <= FIELD_HALF_WIDTH - 0.2f) continue;
            const Vector2 v = p->Rigidbody()->Velocity();
            const float dn = p->NextParticle() ? glm::distance(p->Position(), p->NextParticle()->Position()) : -1;
            const float dp = p->PreviousParticle() ? glm::distance(p->Position(), p->PreviousParticle()->Position()) : -1;
            std::printf("    particle (%.2f %.2f) v(%.2f %.2f) r %.2f stuck %d links %.2f/%.2f touching:%s\n", p->Position().x,
                        p->Position().y, v.x, v.y, p->Collider2D()->Radius(), p->IsConnected(), dp, dn, Touching(p).c_str());
        }
        std::fflush(stdout);
    }
};

Figures RunSeed(std::uint64_t seed, int frames) {
    Log::SetLevel(Log::Level::Warn);  // the field manager warns of every blob that left the field
    RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
    AppConfig cfg;
    cfg.headless = true;
    cfg.seed = seed;
    cfg.fixedFrameTime = 1.0f / 60.0f;
    cfg.headlessSize = {1080, 1920};
    // Both advertising SDKs as the game binds them, closing advertisements by themselves as
    // in bot runs of the game: without them the first advertisement never closes and the
    // rest of the run is a paused field.
    Hypercasual::Core::HeadlessPublisherSdk sdk;
    Hypercasual::Core::PublisherSdkBinding sdkBinding{sdk};
    Hypercasual::Core::PublisherSdkPump sdkPump;
    RegionalSdkOptions ads;
    ads.autoClose = true;
    HeadlessRegionalAdsSdk regionalSdk{ads};
    RegionalAdsSdkBinding regionalBinding{regionalSdk};
    RegionalAdsSdkPump regionalPump;
    auto app = std::make_unique<App>(cfg);
    app->GetScene().AddSystem(&sdkPump);
    app->GetScene().AddSystem(&regionalPump);
    Input input;
    input.Connect(*app, 160);
    GameSceneOptions options;
    options.bot = true;
    RegisterGameScene(*app, options);
    app->LoadSceneNow("game");
    Figures f;
    int inside = 0;
    const bool escapes = std::getenv("GAME_FIELD_ESCAPES") != nullptr;
    EscapeTrace trace;
    bool hooked = false;
    for (int frame = 1; frame <= frames; ++frame) {
        app->Tick();
        if (!BlobManager::Instance()) continue;
        std::string where;
        if (escapes) {
            trace.frame = frame;
            if (!hooked) {
                hooked = true;
                BlobManager::Instance()->OnBlobsMerged().Add([&trace](BlobComputer* kept, BlobComputer* absorbed) {
                    Vector2 a, c;
                    const float l = LongestLink(kept, &a, &c);
                    if (l > 1.5f)
                        std::printf("MERGE frame %d: step %d kept %p absorbed %p at (%.2f %.2f): longest link %.2f (%.2f %.2f)-(%.2f %.2f)\n",
                                    trace.frame, kept->Size(), static_cast<void*>(kept), static_cast<void*>(absorbed),
                                    kept->AveragePosition().x, kept->AveragePosition().y, l, a.x, a.y, c.x, c.y);
                    if (l <= 4.0f) return;
                    for (const BlobComputer* b : {static_cast<const BlobComputer*>(kept), static_cast<const BlobComputer*>(absorbed)}) {
                        const auto& h = trace.history[b];
                        for (std::size_t i = h.size() > 3 ? h.size() - 3 : 0; i < h.size(); ++i)
                            std::printf("  %s f%d c(%.2f %.2f) n%d stuck%d link %.2f (%.2f %.2f)-(%.2f %.2f) x[%.2f %.2f] minY %.2f\n",
                                        b == kept ? "kept" : "absorbed", h[i].frame, h[i].centre.x, h[i].centre.y, h[i].n, h[i].stuck,
                                        h[i].longest, h[i].la.x, h[i].la.y, h[i].lb.x, h[i].lb.y, h[i].minX, h[i].maxX, h[i].minY);
                    }
                });
            }
            // Particles set somewhere else in one frame (no step moves one this far).
            static std::map<const BlobParticle*, Vector2> last;
            static int jumps = 0;
            for (const BlobComputer* b : BlobManager::Instance()->Blobs())
                for (const BlobParticle* p : b->BlobParticles()) {
                    auto it = last.find(p);
                    if (it != last.end() && glm::distance(it->second, p->Position()) > 1.0f && jumps++ < 1000000)
                        std::printf("JUMP frame %d: step %d blob %p particle (%.2f %.2f) -> (%.2f %.2f)\n", frame, b->Size(),
                                    static_cast<const void*>(b), it->second.x, it->second.y, p->Position().x, p->Position().y);
                }
            last.clear();
            for (const BlobComputer* b : BlobManager::Instance()->Blobs())
                for (const BlobParticle* p : b->BlobParticles()) last[p] = p->Position();
            for (const BlobComputer* b : BlobManager::Instance()->Blobs()) {
                trace.Record(b);
                trace.Check(b);
            }
        }
        if (std::getenv("GAME_FIELD_STAGES")) {
            float low = 1e9f;
            for (const BlobComputer* b : BlobManager::Instance()->Blobs()) low = std::min(low, b->AveragePosition().y);
            static int dumps = 0;
            if (low < -26.0f * static_cast<float>(std::atof(std::getenv("GAME_FIELD_STAGES"))) && dumps++ < 3) {
                std::printf("frame %d: ", frame);
                DumpStages(app->GetScene(), low);
            }
        }
        inside = ParticlesInsideOtherRings(where);
        if (inside > 0 && f.threadedFrames++ == 0) f.firstThreaded = "frame " + std::to_string(frame) + ": " + where;
        if (const char* dump = std::getenv("GAME_FIELD_DUMP"); dump && std::atoi(dump) == frame) {
                for (const BlobComputer* b : BlobManager::Instance()->Blobs()) {
                    std::printf("blob step %d centre %.2f %.2f radius %.2f area %.2f:", b->Size(), b->AveragePosition().x,
                                b->AveragePosition().y, b->Radius(), b->Area());
                    for (const BlobParticle* p : b->BlobParticles()) std::printf(" (%.2f %.2f)", p->Position().x, p->Position().y);
                    std::printf("\n");
                }
        }
        if (ParticlesOutsideWalls(where) > 0 && f.outsideFrames++ == 0)
            f.firstOutside = "frame " + std::to_string(frame) + ": " + where;
        const float link = LongestLinkOfField(where);
        f.longestLink = std::max(f.longestLink, link);
        if (link > LINK_BOUND && f.longLinkFrames++ == 0) f.firstLongLink = "frame " + std::to_string(frame) + ": " + where;
        // Merges and the ring separation stretch a link for a few frames; one that stays
        // drawn out for half a second is held somewhere.
        f.longLinkStreak = link > LINK_BOUND ? f.longLinkStreak + 1 : 0;
        if (f.longLinkStreak == LONG_LINK_FRAMES) ++f.longLinkSpells;
        if (UnlinkedRingSprings(where) > 0 && f.unlinkedFrames++ == 0)
            f.firstUnlinked = "frame " + std::to_string(frame) + ": " + where;
    }
    f.threadedAtEnd = inside;
    app->GetScene().RemoveSystem(&regionalPump);
    app->GetScene().RemoveSystem(&sdkPump);
    app.reset();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 8, frames = 3600;
    std::uint64_t first = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--seeds") seeds = std::atoi(argv[i + 1]);
        else if (k == "--first") first = std::strtoull(argv[i + 1], nullptr, 10);
        else if (k == "--frames") frames = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "GameFieldCheck: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    int threadedSeeds = 0, outsideSeeds = 0, longLinkSeeds = 0, unlinkedSeeds = 0;
    for (std::uint64_t s = first; s < first + static_cast<std::uint64_t>(seeds); ++s) {
        const Figures f = RunSeed(s, frames);
        threadedSeeds += f.threadedFrames > 0 ? 1 : 0;
        outsideSeeds += f.outsideFrames > 0 ? 1 : 0;
        longLinkSeeds += f.longLinkFrames > 0 ? 1 : 0;
        unlinkedSeeds += f.unlinkedFrames > 0 ? 1 : 0;
        std::printf("seed %3llu: threaded in %4d frames (%d particles at the end) %s | outside the walls in %4d frames %s\n",
                    static_cast<unsigned long long>(s), f.threadedFrames, f.threadedAtEnd, f.firstThreaded.c_str(),
                    f.outsideFrames, f.firstOutside.c_str());
        std::printf("          longest ring link %.2f, over %.1f in %4d frames (%d times for %d frames running) %s | ring springs "
                    "missing in %4d frames %s\n",
                    static_cast<double>(f.longestLink), static_cast<double>(LINK_BOUND), f.longLinkFrames, f.longLinkSpells,
                    LONG_LINK_FRAMES, f.firstLongLink.c_str(), f.unlinkedFrames, f.firstUnlinked.c_str());
        std::fflush(stdout);
    }
    std::printf("\nseeds with threaded rings: %d of %d; with particles outside the walls: %d of %d\n", threadedSeeds, seeds,
                outsideSeeds, seeds);
    std::printf("seeds with a ring link over %.1f: %d of %d; with ring springs missing: %d of %d\n",
                static_cast<double>(LINK_BOUND), longLinkSeeds, seeds, unlinkedSeeds, seeds);
    return 0;
}
