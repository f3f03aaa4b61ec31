#pragma once
// The templates the pool clones: a blob, its ring particle, a splash drop, a wall bridge.
// The tuned soft-body values live in BlobTemplates.cpp, beside the reasons for them.
#include "engine/core/Prefab.h"

class BlobTemplates {
public:
    static const blob::Prefab& Blob();
    static const blob::Prefab& RainbowBlob();
    static const blob::Prefab& Particle();
    static const blob::Prefab& SplashDrop();
    static const blob::Prefab& Connection();
    static int ParticleLayer();  // the "BlobParticle" layer
};
