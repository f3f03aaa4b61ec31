#pragma once
// One door lock of a finish gate: opened by a merge one step below its size (classic), or
// filled by the points of every merge (new levels). Its opening throws its pieces away.
//
// Interface used by the field manager and the gate; the owner of this file adds the rest.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class BlobComputer;
class BlobSplashParticle;

class DoorLock : public blob::Component {
public:
    std::int32_t Size() const { return size; }
    void SetSize(std::int32_t s) { size = s; }
    bool IsOpened() const { return isOpened; }
    void SetIsOpened(bool v) { isOpened = v; }

    // Classic: the merge's droplets fly into the lock, then it opens.
    virtual void Unlock(const std::vector<BlobSplashParticle*>& blobSplashParticles);
    // New levels: the merge's droplets fill the lock toward its threshold.
    void AddPoints(const std::vector<BlobSplashParticle*>& blobSplashParticles, BlobComputer* blob);
    // "125" for stage 12, size 5 (classic); "Lock7" for level 7 (new levels).
    std::string PrefKey() const;

    // Raised by the sub-goal lock when it opens: (value, lock position).
    static blob::Event<std::int32_t, blob::Vector3>& OnDoorLockOpen();

    std::int32_t size = 1;
    bool isOpened = false;
};
