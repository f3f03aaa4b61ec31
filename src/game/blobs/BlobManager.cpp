#include "game/blobs/BlobManager.h"

#include <algorithm>

#include "game/blobs/BlobsCollisionHandler.h"

void BlobManager::OnCreate() {
    blobs.reserve(256);
    collisionHandler = GetComponent<BlobsCollisionHandler>();
}

BlobsCollisionHandler* BlobManager::Handler() {
    if (!collisionHandler) collisionHandler = GetComponent<BlobsCollisionHandler>();
    return collisionHandler;
}

void BlobManager::AddBlob(BlobComputer* blob) {
    blobs.push_back(blob);
    if (BlobsCollisionHandler* h = Handler()) h->AddBlob(blob);
    onBlobsAmountChanged.Raise();
}

void BlobManager::RemoveBlob(BlobComputer* blob) {
    auto it = std::find(blobs.begin(), blobs.end(), blob);
    if (it != blobs.end()) blobs.erase(it);
    if (BlobsCollisionHandler* h = Handler()) h->RemoveBlob(blob);
}

void BlobManager::OnMerge(BlobComputer* kept, BlobComputer* absorbed, const std::vector<BlobSplashParticle*>&) {
    if (BlobsCollisionHandler* h = Handler()) h->UpdateBlob(kept);
    onBlobsAmountChanged.Raise();
    onBlobsMerged.Raise(kept, absorbed);
    onBlobsMerged_PlayAnim.Raise();
}
