/*
 * Steps the live tweens each frame and recycles dead ones without upsetting the walk. A new core
 * goes into a slot, which owns it, and is listed by raw pointer in m_running, or in m_pending
 * while an update is walking. A kill moves ownership from the slot to m_dead and zeroes the slot's
 * serial, so old handles stop resolving while listed pointers stay valid. Sweep, which must wait
 * until the walk is over, then cleans the lists and resets the dead into per-type pools.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"

namespace blob {
namespace {
constexpr std::size_t MAX_POOLED_PER_TYPE = 256;
constexpr std::size_t PRESET_KINDS = 48;  // more than a game scene's kinds of tweens
}

TweenManager& TweenManager::Get() {
    if (!s_instance) {
        Scene& scene = Scene::Current();
        Node* node = scene.CreateNode("TweenManager");
        scene.DontDestroyOnLoad(node);
        s_instance = node->AddComponent<TweenManager>();
        // Registered here, not in OnCreate: tweens made inside a build scope must run too.
        scene.AddSystem(s_instance);
        s_instance->m_running.reserve(256);
        s_instance->m_pending.reserve(64);
        s_instance->m_dead.reserve(64);
        s_instance->m_pool.reserve(PRESET_KINDS * 2);
        s_instance->m_pool.resize(PRESET_KINDS);
        for (PoolKind& kind : s_instance->m_pool) kind.free.reserve(MAX_POOLED_PER_TYPE);
    }
    return *s_instance;
}

TweenManager::~TweenManager() {
    // Cleared only if it still points here: once EngineDestroy has emptied it, Get may already
    // have made a new manager.
    if (s_instance == this) s_instance = nullptr;
}

void TweenManager::EngineDestroy() {
    GetScene().RemoveSystem(this);
    if (s_instance == this) s_instance = nullptr;
}

// ---------------------------------------------------------------- makers

TweenCore* TweenManager::Adopt(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    TweenCore* raw = core.get();
    raw->owner = this;
    raw->slot = index;
    // The serial tells this tween from earlier users of the slot: a handle to slot 3 with serial 7
    // resolves to null once that slot carries serial 12.
    raw->serial = s_nextSerial++;
    if (!raw->IsSequence()) raw->ease = s_defaultEase;
    m_slots[index].core = std::move(core);
    m_slots[index].serial = raw->serial;
    (m_updating ? m_pending : m_running).push_back(raw);
    return raw;
}

Sequence TweenManager::CreateSequence() {
    auto core = Acquire<SequenceCore>();
    core->ease = Ease::Linear;
    TweenCore* raw = Adopt(std::move(core));
    return Sequence(raw->slot, raw->serial);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
    // An empty timeline whose delay is the wait: it completes on the frame the time is up.
    auto core = Acquire<SequenceCore>();
    core->delay = seconds > 0 ? seconds : 0;
    core->ignoreTimeScale = ignoreTimeScale;
    core->onComplete = std::move(action);
    TweenCore* raw = Adopt(std::move(core));
    return Handle(raw);
}

// ---------------------------------------------------------------- killing

void TweenManager::KillCore(TweenCore* core, bool complete) {
    if (!core || core->killed) return;
    if (complete) {
        core->CompleteNow();  // an auto-killed tween dies in there
        if (core->killed) return;
    }
    // Set before onKill, so a kill of the same tween from inside the callback returns at the top
    // instead of running onKill twice.
    core->killed = true;
    if (core->onKill) core->onKill();
    Release(core);
}

// Gives up a core's slot without calling onKill; the children of a sequence go with it, by
// recursion, and get no onKill here either.
void TweenManager::Release(TweenCore* core) {
    core->killed = true;
    if (core->IsSequence())
        for (const auto& item : static_cast<SequenceCore*>(core)->Items())
            if (item.tween && !item.tween->killed) Release(item.tween);
    Slot& slot = m_slots[core->slot];
    // A core released before is no longer in its slot, which may already belong to a newer tween.
    if (slot.core.get() != core) return;
    // Parked, not destroyed: m_running or m_pending may still list the pointer, and the kill may
    // come from inside this tween's own step.
    m_dead.push_back(std::move(slot.core));
    slot.serial = 0;
    m_freeSlots.push_back(core->slot);
}

template <class Fn>
void TweenManager::ForEachTopLevel(Fn&& fn) {
    // Callbacks may make tweens: walk by index over what exists now.
    for (auto* list : {&m_running, &m_pending}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenCore* c = (*list)[i];
            if (!c->killed && !c->parent) fn(c);
        }
    }
}

int TweenManager::KillKey(const void* key, bool complete) {
    // Tweens without a target have a null key, so a null search would match them all.
    if (!key) return 0;
    int killed = 0;
    ForEachTopLevel([&](TweenCore* c) {
        if (c->target.Key() != key) return;
        KillCore(c, complete);
        ++killed;
    });
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ForEachTopLevel([&](TweenCore* c) {
        KillCore(c, complete);
        ++killed;
    });
    return killed;
}

bool TweenManager::IsTweeningKey(const void* key) const {
    auto playing = [key](const TweenCore* c) {
        return !c->killed && !c->parent && c->target.Key() == key && c->playing && !c->complete;
    };
    return key && (std::any_of(m_running.begin(), m_running.end(), playing) ||
                   std::any_of(m_pending.begin(), m_pending.end(), playing));
}

int TweenManager::ActiveCount() const {
    auto alive = [](const TweenCore* c) { return !c->killed && !c->parent; };
    return static_cast<int>(std::count_if(m_running.begin(), m_running.end(), alive) +
                            std::count_if(m_pending.begin(), m_pending.end(), alive));
}

std::size_t TweenManager::PooledCount() const {
    std::size_t n = 0;
    for (const PoolKind& kind : m_pool) n += kind.free.size();
    return n;
}

// A kind's list, found by a walk (a few dozen kinds); `make` takes an unused preset one, or
// makes one past them.
std::vector<std::unique_ptr<TweenCore>>* TweenManager::FreeList(std::type_index type, bool make) {
    const std::type_index unused = typeid(void);
    PoolKind* spare = nullptr;
    for (PoolKind& kind : m_pool) {
        if (kind.type == type) return &kind.free;
        if (!spare && kind.type == unused) spare = &kind;
    }
    if (!make) return nullptr;
    if (!spare) {
        // Growth can move the elements of m_pool, so a list pointer from an earlier call must not
        // be kept across this one.
        spare = &m_pool.emplace_back();
        spare->free.reserve(MAX_POOLED_PER_TYPE);
    }
    spare->type = type;
    return &spare->free;
}

// ---------------------------------------------------------------- frame

void TweenManager::OnUpdate() {
    const float dt = Time::DeltaTime();
    const float realDt = Time::UnscaledDeltaTime();
    m_updating = true;
    // The count holds for the whole walk: Adopt sends new tweens to m_pending and Sweep returns
    // early while m_updating is set, so m_running neither grows nor shrinks.
    const std::size_t count = m_running.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = m_running[i];
        if (!c->killed && !c->parent) c->Advance(c->ignoreTimeScale ? realDt : dt);
    }
    m_updating = false;
    Sweep();
}

void TweenManager::Sweep() {
    if (m_updating) return;  // a scene loaded from a callback: the update sweeps after its walk
    auto gone = [](const TweenCore* c) { return c->killed || c->parent; };
    // The lists are cleaned before the dead are recycled, because gone reads each core and a core
    // may be destroyed below.
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), gone), m_running.end());
    for (TweenCore* c : m_pending)
        if (!gone(c)) m_running.push_back(c);
    m_pending.clear();
    for (auto& core : m_dead) {
        TweenCore& ref = *core;
        // Keyed by the dynamic type, the same key Acquire<C> looks up, which is what makes its
        // static_cast to C correct.
        auto& free = *FreeList(std::type_index(typeid(ref)), true);
        core->ResetForReuse();
        if (free.size() < MAX_POOLED_PER_TYPE) free.push_back(std::move(core));
    }
    m_dead.clear();
}

void TweenManager::OnSceneUnload() {
    int killed = 0;
    ForEachTopLevel([&](TweenCore* c) {
        // A tween with no target, or one bound to a material, has no node to ask and is killed
        // here too.
        if (c->target.SurvivesSceneLoad()) return;
        KillCore(c, false);
        ++killed;
    });
    if (killed > 0) Log::Debug("TweenManager: {} tweens stopped by the scene load", killed);
    Sweep();
}

}  // namespace blob
