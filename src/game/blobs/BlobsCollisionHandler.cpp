#include "game/blobs/BlobsCollisionHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"

using namespace blob;

namespace {
// The box around a ring's particles as they stand. A point off it cannot be inside the
// ring; the margin covers rounding in the ring's crossing test.
struct RingBox {
    Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    explicit RingBox(const BlobComputer& ring) {
        for (const BlobParticle* p : ring.BlobParticles()) {
            const Vector2 x = p->Position();
            lo = glm::min(lo, x), hi = glm::max(hi, x);
        }
        lo -= Vector2(1e-3f), hi += Vector2(1e-3f);
    }
    bool Off(const Vector2& x) const { return x.x < lo.x || x.y < lo.y || x.x > hi.x || x.y > hi.y; }
};
float DistanceSq(const BlobComputer* a, const BlobComputer* b) {
    const Vector2 d = a->AveragePosition() - b->AveragePosition();
    return glm::dot(d, d);
}
// The contacts are the last physics step's, and the ring separation may have set either
// particle elsewhere since (this frame, before the check). A splice between particles that
// are far apart by now joins the two rings with links as long as the gap, which pull the
// joined ring through whatever lies between (up to 13 units in the bot's play). Spliced
// only where both new links are short: p to q, and q's previous to p's next. A pair just
// set a little apart (a rainbow blob dropped onto a blob) still merges at once.
constexpr float MAX_SPLICE_LINK = 2.0f;  // about four particle gaps
bool SplicesShort(const BlobParticle* p, const BlobParticle* q) {
    const BlobParticle* pn = p->NextParticle();
    const BlobParticle* qp = q->PreviousParticle();
    return pn && qp && glm::distance(p->Position(), q->Position()) <= MAX_SPLICE_LINK &&
           glm::distance(pn->Position(), qp->Position()) <= MAX_SPLICE_LINK;
}
bool Erase(std::vector<BlobComputer*>& list, BlobComputer* blob) {
    auto it = std::find(list.begin(), list.end(), blob);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

void BlobsCollisionHandler::OnCreate() {
    contactFilter = ContactFilter2D{};
    contactFilter.SetLayerMask(PhysicsLayers2D::GetMask("BlobParticle"));
    solidFilter.SetLayerMask(~PhysicsLayers2D::GetMask("BlobParticle"));
    contactFilter.useTriggers = false;
    sortedBlobs.reserve(64);  // groups are moved on growth; this keeps that off play
    // The groups of the steps play reaches, made now rather than at a step's first blob.
    for (int step = 0; step < 16; ++step) sortedBlobs.emplace_back().reserve(64);
    rainbowBlobs.reserve(8);
    contactPoints.reserve(64);
    active.reserve(128);
    bounds.reserve(128);
}

// A blob stands in one list only, the one of its current step: adding takes it out of any
// other first, so a blob that changed step, or that the pool lends out again, is never
// listed twice nor left behind under its old step.
void BlobsCollisionHandler::AddBlob(BlobComputer* blob) {
    Unlist(blob);
    if (blob->IsRainbowBlob()) {
        rainbowBlobs.push_back(blob);
        return;
    }
    const auto k = static_cast<std::size_t>(std::max(blob->Size() - 1, 0));
    while (sortedBlobs.size() <= k) {
        sortedBlobs.emplace_back();
        sortedBlobs.back().reserve(64);
    }
    sortedBlobs[k].push_back(blob);
}

// Not only from the group of its step: its step may have changed since it was listed.
void BlobsCollisionHandler::RemoveBlob(BlobComputer* blob) { Unlist(blob); }

void BlobsCollisionHandler::UpdateBlob(BlobComputer* blob) { AddBlob(blob); }

void BlobsCollisionHandler::Regroup(BlobComputer* blob) {
    if (Unlist(blob)) AddBlob(blob);
}

bool BlobsCollisionHandler::Unlist(BlobComputer* blob) {
    bool found = Erase(rainbowBlobs, blob);
    for (auto& group : sortedBlobs) found |= Erase(group, blob);
    return found;
}

void BlobsCollisionHandler::Clear() {
    for (auto& group : sortedBlobs) group.clear();
    rainbowBlobs.clear();
}

BlobComputer* BlobsCollisionHandler::GetClosestBlob(const BlobComputer* blob, float radiusScaler) const {
    const std::int32_t k = blob->Size() - 1;
    if (k < 0 || static_cast<std::size_t>(k) >= sortedBlobs.size()) return nullptr;
    const auto& group = sortedBlobs[static_cast<std::size_t>(k)];
    if (group.size() < 2) return nullptr;
    BlobComputer* best = nullptr;
    float bestSq = 0;
    for (BlobComputer* other : group) {
        if (other == blob) continue;
        const float d = DistanceSq(blob, other);
        if (!best || d < bestSq) {
            best = other;
            bestSq = d;
        }
    }
    const float reach = blob->Radius() * radiusScaler;
    return bestSq > reach * reach ? nullptr : best;
}

// ---------------------------------------------------------------- the periodic check

void BlobsCollisionHandler::Update() {
    SeparateRings();
    if (Time::FrameCount() % updatePeriod != 0) return;
    CheckMerges();
}

void BlobsCollisionHandler::CheckMerges() {
    // By index: a merge may append a group (the grown blob's), which moves the groups.
    for (std::size_t k = 0; k < sortedBlobs.size(); ++k) ScanGroup(k);
    ScanRainbows();
}

void BlobsCollisionHandler::ScanGroup(std::size_t k) {
    if (sortedBlobs[k].size() < 2) return;
    const float r = sortedBlobs[k][0]->Radius();
    const float reachSq = 16.0f * r * r;
    auto i = static_cast<std::ptrdiff_t>(sortedBlobs[k].size()) - 1;
    while (i >= 1) {
        BlobComputer* blobI = sortedBlobs[k][static_cast<std::size_t>(i)];
        bool merged = false;
        if (blobI->CanMerge()) {
            for (std::ptrdiff_t j = i - 1; j >= 0; --j) {
                BlobComputer* blobJ = sortedBlobs[k][static_cast<std::size_t>(j)];
                if (!blobJ->CanMerge() || DistanceSq(blobI, blobJ) >= reachSq) continue;
                if (ContactTest(blobI, blobJ)) {
                    merged = true;
                    break;
                }
            }
        }
        // A merge took blob i and blob j out of this group.
        i -= merged ? 2 : 1;
    }
}

void BlobsCollisionHandler::ScanRainbows() {
    for (auto ri = static_cast<std::ptrdiff_t>(rainbowBlobs.size()) - 1; ri >= 0; --ri) {
        if (static_cast<std::size_t>(ri) >= rainbowBlobs.size()) continue;
        BlobComputer* rainbow = rainbowBlobs[static_cast<std::size_t>(ri)];
        if (!rainbow->CanMerge()) continue;
        bool merged = false;
        for (std::size_t k = 0; k < sortedBlobs.size() && !merged; ++k) {
            const auto& group = sortedBlobs[k];
            if (group.empty()) continue;
            const float r = group[0]->Radius();
            const float reachSq = 16.0f * r * r;
            for (auto b = static_cast<std::ptrdiff_t>(group.size()) - 1; b >= 0 && !merged; --b) {
                BlobComputer* blob = group[static_cast<std::size_t>(b)];
                if (!blob->CanMerge() || DistanceSq(blob, rainbow) >= reachSq) continue;
                merged = ContactTest(blob, rainbow);
            }
        }
    }
}

bool BlobsCollisionHandler::ContactTest(BlobComputer* i, BlobComputer* j) {
    for (BlobParticle* p : i->BlobParticles()) {
        p->Rigidbody()->GetContacts(contactFilter, contactPoints);
        for (const ContactPoint2D& contact : contactPoints) {
            BlobParticle* q = rigidbodyToParticleMap.Get(contact.otherRigidbody);
            if (q && q->BlobComputer() == j && SplicesShort(p, q)) {
                i->MergeBlobs(p, q);
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- taking threaded rings apart

void BlobsCollisionHandler::CollectActive() {
    active.clear();
    for (const auto& group : sortedBlobs) active.insert(active.end(), group.begin(), group.end());
    active.insert(active.end(), rainbowBlobs.begin(), rainbowBlobs.end());
    bounds.clear();
    for (const BlobComputer* b : active) {
        RingBounds r;
        const auto& ps = b->BlobParticles();
        for (const BlobParticle* p : ps) r.centre += p->Position();
        if (!ps.empty()) r.centre /= static_cast<float>(ps.size());
        for (const BlobParticle* p : ps) {
            const Vector2 d = p->Position() - r.centre;
            r.reach = std::max(r.reach, glm::dot(d, d));
        }
        r.reach = std::sqrt(r.reach) + (ps.empty() || !ps[0]->Collider2D() ? 0.0f : ps[0]->Collider2D()->Radius());
        bounds.push_back(r);
    }
}

// Whether a particle of radius `r` set from `from` straight to `to` would cross or land in
// anything solid but blob particles (a wall, a gate leaf, a peg). A set position skips the
// solver, so a particle put there would be pushed out on whichever side is nearer: beyond
// the wall, out of the field.
bool BlobsCollisionHandler::PathBlocked(const Vector2& from, const Vector2& to, float r) {
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    if (!world) return false;
    const Vector2 d = to - from;
    const float len = std::sqrt(glm::dot(d, d));
    const float angle = len > 1e-6f ? std::atan2(d.y, d.x) * RAD2DEG : 0.0f;
    return world->OverlapBox((from + to) * 0.5f, {len + 2 * r, 2 * r}, angle, solidFilter, overlapResults.data(),
                             static_cast<int>(overlapResults.size())) > 0;
}

// Pairs whose particles' reach overlaps; the smaller blob gives way first (its particles
// inside the larger ring go out), then the larger one's inside the smaller's new outline.
// Taking only one side first matters: moving both at once from the same picture swaps
// the two outlines over the shared part and leaves them crossed.
std::int32_t BlobsCollisionHandler::SeparateRings() {
    CollectActive();
    std::int32_t moved = 0;
    for (std::size_t i = 0; i < active.size(); ++i)
        for (std::size_t j = i + 1; j < active.size(); ++j) {
            const Vector2 d = bounds[i].centre - bounds[j].centre;
            const float reach = bounds[i].reach + bounds[j].reach;
            if (glm::dot(d, d) >= reach * reach) continue;
            const bool iSmaller = active[i]->BlobParticles().size() <= active[j]->BlobParticles().size();
            const std::size_t s = iSmaller ? i : j, l = iSmaller ? j : i;
            if (LiftIfSunk(s, l)) {
                ++moved;
                continue;
            }
            moved += PushOut(active[s], active[l], l);
            moved += PushOut(active[l], active[s], s);
        }
    return moved;
}

// A blob with half its particles or more inside the other (two rings one on the other, as
// when a blob is let go where one still is) cannot be taken apart particle by particle:
// each frame the outlines would swap over the shared part, and both rings swell. It is
// lifted whole to rest on top of the other instead, where the launcher has room.
bool BlobsCollisionHandler::LiftIfSunk(std::size_t s, std::size_t l) {
    const BlobComputer* ring = active[l];
    const auto& ps = active[s]->BlobParticles();
    if (ps.empty() || ring->BlobParticles().size() < 3) return false;
    // Most pairs only touch: particles off the ring's box are not asked about, and the
    // count stops once half is out of reach.
    const RingBox box(*ring);
    std::size_t inside = 0, left = ps.size();
    for (const BlobParticle* p : ps) {
        if (2 * (inside + left) < ps.size()) return false;
        --left;
        const Vector2 x = p->Position();
        if (!box.Off(x)) inside += ring->RingContains(x) ? 1 : 0;
    }
    if (2 * inside < ps.size()) return false;
    const float rise = bounds[l].centre.y + bounds[l].reach + bounds[s].reach - bounds[s].centre.y;
    // A ring drawn out (part of it caught elsewhere) has bounds far beyond its body: lifting
    // by those would throw the blob high over the walls. Nor through a closed gate or a peg.
    // The particle push below and the solver part those rings.
    if (rise > 2.0f * (active[l]->Radius() + active[s]->Radius()) + 1.0f) return false;
    for (const BlobParticle* p : ps) {
        const float r = p->Collider2D() ? p->Collider2D()->Radius() : 0.25f;
        if (PathBlocked(p->Position(), p->Position() + Vector2(0, rise), r)) return false;
    }
    for (BlobParticle* p : ps) {
        Rigidbody2D* body = p->Rigidbody();
        body->SetPosition(p->Position() + Vector2(0, rise));
        body->SetVelocity(Vector2(0));
    }
    bounds[s].centre.y += rise;
    return true;
}

// Each particle of `from` inside `ring` goes to the nearest point of the ring's outline and
// a particle diameter beyond it, so the two touch instead of overlapping, and loses the
// part of its velocity that points back in.
std::int32_t BlobsCollisionHandler::PushOut(BlobComputer* from, const BlobComputer* ring, std::size_t ringIndex) {
    const auto& rs = ring->BlobParticles();
    if (rs.size() < 3) return 0;
    const RingBounds& rb = bounds[ringIndex];
    const RingBox box(*ring);  // only `from` moves below
    std::int32_t moved = 0;
    for (BlobParticle* p : from->BlobParticles()) {
        const Vector2 x = p->Position();
        const Vector2 off = x - rb.centre;
        if (glm::dot(off, off) >= rb.reach * rb.reach || box.Off(x) || !ring->RingContains(x)) continue;
        Vector2 best = x, edgeNormal(0);
        float bestSq = -1;
        const BlobParticle* q = rs[0];
        std::size_t guard = rs.size();
        do {
            const BlobParticle* n = q->NextParticle();
            if (!n) break;
            const Vector2 a = q->Position(), e = n->Position() - a;
            const float len = glm::dot(e, e);
            const float t = len > 1e-8f ? std::clamp(glm::dot(x - a, e) / len, 0.0f, 1.0f) : 0.0f;
            const Vector2 c = a + e * t;
            const float dSq = glm::dot(c - x, c - x);
            if (bestSq < 0 || dSq < bestSq) {
                bestSq = dSq;
                best = c;
                edgeNormal = Vector2(e.y, -e.x);
            }
            q = n;
        } while (q != rs[0] && guard-- > 0);
        Vector2 out = best - x;
        const float outLen = std::sqrt(glm::dot(out, out));
        if (outLen > 1e-5f) out /= outLen;
        else {
            // On the outline itself: away from the ring's centre along the edge's normal.
            const float nLen = std::sqrt(glm::dot(edgeNormal, edgeNormal));
            out = nLen > 1e-8f ? edgeNormal / nLen : Vector2(0, 1);
            if (glm::dot(out, best - rb.centre) < 0) out = -out;
        }
        const float gap = p->Collider2D() ? 2.0f * p->Collider2D()->Radius() : 0.5f;
        // A ring lying along a wall has its nearest outline there; the solver parts those.
        if (PathBlocked(x, best + out * gap, 0.5f * gap)) continue;
        Rigidbody2D* body = p->Rigidbody();
        body->SetPosition(best + out * gap);
        const Vector2 v = body->Velocity();
        const float inward = glm::dot(v, out);
        if (inward < 0) body->SetVelocity(v - out * inward);
        ++moved;
    }
    return moved;
}
