// The real game played by the bot, with the field checked after every frame for the two
// faults a player sees: rings threaded through each other (a particle inside another
// blob's ring) and particles outside the field's walls. One line per seed and the totals.
//
//   build/release/bench/GameFieldCheck [--seeds N] [--first S] [--frames F]
//   GAME_FIELD_DUMP=F: every blob's particles at frame F; GAME_FIELD_STAGES=K: the stages
//   when a blob first goes below the K-th stage's end (26 units a stage). Warnings on stderr.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <algorithm>

#include "app/GameScene.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

constexpr float FIELD_HALF_WIDTH = 5.0f;  // assets/stages/stages.json, field.halfWidth

struct Figures {
    int threadedFrames = 0, threadedAtEnd = 0, outsideFrames = 0, blobsSeen = 0;
    std::string firstThreaded, firstOutside;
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

int ParticlesOutsideWalls(std::string& where) {
    int n = 0;
    for (const BlobComputer* b : BlobManager::Instance()->Blobs())
        for (const BlobParticle* p : b->BlobParticles())
            if (std::abs(p->Position().x) > FIELD_HALF_WIDTH + 0.3f && n++ == 0)
                where = "step " + std::to_string(b->Size()) + " at " + std::to_string(p->Position().x) + ", " +
                        std::to_string(p->Position().y);
    return n;
}

Figures RunSeed(std::uint64_t seed, int frames) {
    Log::SetLevel(Log::Level::Warn);  // the field manager warns of every blob that left the field
    RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
    AppConfig cfg;
    cfg.headless = true;
    cfg.seed = seed;
    cfg.fixedFrameTime = 1.0f / 60.0f;
    cfg.headlessSize = {1080, 1920};
    auto app = std::make_unique<App>(cfg);
    Input input;
    input.Connect(*app, 160);
    GameSceneOptions options;
    options.bot = true;
    RegisterGameScene(*app, options);
    app->LoadSceneNow("game");
    Figures f;
    int inside = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        app->Tick();
        if (!BlobManager::Instance()) continue;
        std::string where;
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
    }
    f.threadedAtEnd = inside;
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
    int threadedSeeds = 0, outsideSeeds = 0;
    for (std::uint64_t s = first; s < first + static_cast<std::uint64_t>(seeds); ++s) {
        const Figures f = RunSeed(s, frames);
        threadedSeeds += f.threadedFrames > 0 ? 1 : 0;
        outsideSeeds += f.outsideFrames > 0 ? 1 : 0;
        std::printf("seed %3llu: threaded in %4d frames (%d particles at the end) %s | outside the walls in %4d frames %s\n",
                    static_cast<unsigned long long>(s), f.threadedFrames, f.threadedAtEnd, f.firstThreaded.c_str(),
                    f.outsideFrames, f.firstOutside.c_str());
        std::fflush(stdout);
    }
    std::printf("\nseeds with threaded rings: %d of %d; with particles outside the walls: %d of %d\n", threadedSeeds, seeds,
                outsideSeeds, seeds);
    return 0;
}
