#pragma once
// The templates the pool clones: a blob, its ring particle, a splash drop, a wall bridge.
// The tuned soft-body values live in BlobTemplates.cpp, beside the reasons for them.
#include "engine/core/Prefab.h"

class Physics2DController;

class BlobTemplates {
public:
    static const blob::Prefab& Blob();
    static const blob::Prefab& RainbowBlob();
    static const blob::Prefab& Particle();
    static const blob::Prefab& SplashDrop();
    static const blob::Prefab& Connection();
    static int ParticleLayer();  // the "BlobParticle" layer
    // Fills the pool with what a field of this size can hold at most (smallest blobs
    // packed to the top, their particles, the bridges along both walls, the drops of a
    // quick chain of merges), so that play never makes an instance. Call once the scene
    // is built.
    static void PrewarmPools(float fieldHalfWidth, float fieldHeight, float share = 1.0f);
    // The physics stepper with the step, cap and iterations the blob tuning needs.
    static Physics2DController* AddPhysics(blob::Scene& scene);
};
