#include <gtest/gtest.h>

#include "game/blobs/BlobFieldFixture.h"
#include "engine/physics2d/PhysicsWorld2D.h"

using namespace blob;

static void Dump(int f) {
    for (BlobComputer* b : BlobManager::Instance()->Blobs()) {
        float rms = 0, miny = 1e9, maxy = -1e9;
        Vector2 mv(0);
        for (auto* p : b->BlobParticles()) { rms += glm::dot(p->Rigidbody()->Velocity(), p->Rigidbody()->Velocity()); mv += p->Rigidbody()->Velocity();
          auto q = p->Position(); miny = std::min(miny, q.y); maxy = std::max(maxy, q.y);}
        rms = std::sqrt(rms / b->BlobParticles().size()); mv /= float(b->BlobParticles().size());
        printf("f=%d s=%d n=%zu centre=(%.2f,%.2f) area=%.2f rms=%.2f mean v=(%.2f %.2f) y[%.2f %.2f] angv=%.1f\n", f, b->Size(), b->BlobParticles().size(), b->AveragePosition().x, b->AveragePosition().y, b->Area(), rms, mv.x, mv.y, miny, maxy, b->BlobParticles()[0]->Rigidbody()->AngularVelocity());
    }
}

TEST_F(BlobField, Debug) {
    SoftBodySceneOptions o;
    o.drops = SoftBodyScene::DemoDrops();
    Build(o);
    for (int f = 0; f < 600; f += 60) { auto s0 = PhysicsWorld2D::Get().StepCount(); t.Frames(60); printf("steps %lld\n", (long long)(PhysicsWorld2D::Get().StepCount() - s0)); Dump(f); }
}
