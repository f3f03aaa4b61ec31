/*
 * Runs coroutines across frames. Start takes over a routine's handle and runs it to its first
 * wait; the awaiter calls SuspendCurrent, which records in the running Entry what is awaited, and
 * one pass per loop phase resumes the entries whose wait is over. Finish destroys the coroutine
 * but leaves its entry in m_active, and Compact recycles it after the pass, so an index walk stays
 * valid. Coroutine frames come from free lists by size class that all schedulers share. Nothing
 * here locks, so one thread must make all the calls.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#define BLOB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLOB_ASAN 1
#endif
#endif
#ifdef BLOB_ASAN
#include <sanitizer/asan_interface.h>
#define BLOB_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BLOB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BLOB_POISON(p, n) ((void)(p), (void)(n))
#define BLOB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace blob {

// Bookkeeping for one started routine. An id of 0 marks an entry that is finished or unused.
// `root` owns the outermost frame, while `leaf` may point into a nested routine and owns nothing.
struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended routine
    WaitKind kind = WaitKind::None;
    double until = 0;
    bool (*check)(void*) = nullptr;
    void* checkSelf = nullptr;
    // When the wait began, by frame count and by pass number; the passes compare these to tell old
    // waits from new ones.
    std::int64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;
    bool stopped = false;
    // True while Resume is inside the coroutine. A frame must not be destroyed while it runs, so
    // Finish backs off.
    bool executing = false;
};

// ---------------------------------------------------------------- frame pool

namespace {

constexpr std::size_t FRAME_CLASSES = RoutineFramePool::MAX_POOLED_BYTES / RoutineFramePool::GRAIN;

// The kept frames by size class. Held outside the frames, which stay poisoned whole
// under the sanitizer (its leak checker does not look inside poisoned memory either). Made
// once and never destroyed: routines ended by static destructors still find it.
struct FramePool {
    std::vector<void*> lists[FRAME_CLASSES];
    std::size_t kept = 0;
};

FramePool& Pool() {
    static FramePool* pool = new FramePool();
    return *pool;
}

// Rounds up to whole grains: 64 bytes give class 1, 65 give 2, 200 give (200 + 63) / 64 = 4. Size
// 0 gives 0, which is not pooled.
std::size_t FrameClass(std::size_t size) { return (size + RoutineFramePool::GRAIN - 1) / RoutineFramePool::GRAIN; }

}  // namespace

void* RoutineFramePool::Take(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c == 0 || c > FRAME_CLASSES) return ::operator new(size);
    FramePool& pool = Pool();
    if (std::vector<void*>& list = pool.lists[c - 1]; !list.empty()) {
        void* f = list.back();
        list.pop_back();
        --pool.kept;
        BLOB_UNPOISON(f, c * GRAIN);
        return f;
    }
    // Allocates the full class size, not `size`: a 200-byte frame gets 256 bytes, so the block can
    // later serve a 250-byte one.
    return ::operator new(c * GRAIN);
}

// `size` must be the one given to Take, since the class is worked out from it again.
void RoutineFramePool::Give(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c == 0 || c > FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Pool();
    std::vector<void*>& list = pool.lists[c - 1];
    try {
        if (list.capacity() == 0) list.reserve(32);
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it: it goes back to the heap
        return;
    }
    ++pool.kept;
    BLOB_POISON(frame, c * GRAIN);
}

std::size_t RoutineFramePool::KeptCount() { return Pool().kept; }

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Give(frame, size); }

// ---------------------------------------------------------------- routines

void Routine::promise_type::unhandled_exception() {
    // Rethrows to learn the exception's type. Once this returns, the coroutine goes on to its
    // final suspend, so a routine that awaited this one continues as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool RoutineHandle::IsRunning() const {
    auto* s = RoutineScheduler::s_current;
    return id != 0 && s && s->IsRunning(id);
}

RoutineScheduler::RoutineScheduler() {
    m_active.reserve(256);
    // Entries for the routines a scene runs at once, made with it rather than in play.
    m_storage.reserve(256);
    m_free.reserve(256);
    for (int i = 0; i < PRESET_ENTRIES; ++i) {
        m_storage.push_back(std::make_unique<Entry>());
        m_free.push_back(m_storage.back().get());
    }
    s_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (s_current == this) s_current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Entry* e;
    if (!m_free.empty()) {
        e = m_free.back();
        m_free.pop_back();
        *e = Entry{};
    } else {
        m_storage.push_back(std::make_unique<Entry>());
        e = m_storage.back().get();
    }
    e->id = m_nextId++;
    e->owner = owner;
    e->root = routine.Release();
    e->leaf = e->root;
    m_active.push_back(e);
    // Copied first, because Resume may finish the routine and set the entry's id to 0.
    std::uint64_t id = e->id;
    Resume(*e);
    return {id};
}

void RoutineScheduler::SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double until,
                                      bool (*check)(void*), void* checkSelf) {
    RoutineScheduler* s = s_current;
    if (!s || !s->m_running) {
        Log::Error("a routine awaited outside the scheduler; start it with StartRoutine");
        return;
    }
    Entry& e = *s->m_running;
    // The next resume enters the innermost routine directly; when that one ends, its FinalAwaiter
    // passes control back to the routine awaiting it.
    e.leaf = leaf;
    e.kind = kind;
    e.until = until;
    e.check = check;
    e.checkSelf = checkSelf;
    e.waitFrame = Time::FrameCount();
    e.waitSerial = s->m_passSerial;
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::SuspendCurrent(h, WaitKind::GameTime, Time::GameTimeD() + seconds);
}

void WaitRealtime::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::SuspendCurrent(h, WaitKind::RealTime, Time::UnscaledTimeD() + seconds);
}

// Saves and restores the running entry because a routine may start another one, which nests a
// second Resume inside the first.
void RoutineScheduler::Resume(Entry& e) {
    Entry* previous = m_running;
    RoutineScheduler* previousScheduler = s_current;
    s_current = this;
    m_running = &e;
    e.executing = true;
    e.kind = WaitKind::None;
    e.leaf.resume();
    e.executing = false;
    m_running = previous;
    s_current = previousScheduler;
    // A kind still at None means that no wait was recorded, so no pass would ever pick the entry
    // up again. A routine that stopped itself is also destroyed here.
    if (e.root.done() || e.stopped || e.kind == WaitKind::None) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.executing || e.id == 0) return;  // destroyed when its resume returns
    // Destroying the root runs the destructors of its locals and temporaries, among them a nested
    // Routine being awaited, which frees the nested frame.
    if (e.root) e.root.destroy();
    e.root = {};
    e.id = 0;
    e.stopped = true;
    m_needsCompact = true;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (Entry* e : m_active) {
        if (e->id == id) {
            e->stopped = true;
            Finish(*e);
            return;
        }
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    for (Entry* e : m_active) {
        if (e->id != 0 && e->owner == owner) {
            e->stopped = true;
            Finish(*e);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (Entry* e : m_active) {
        e->stopped = true;
        e->executing = false;
        Finish(*e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const Entry* e : m_active)
        if (e->id == id) return !e->stopped;
    return false;
}

// Keeps the remaining entries in start order.
void RoutineScheduler::Compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    auto keep = m_active.begin();
    for (Entry* e : m_active) {
        if (e->id != 0) *keep++ = e;
        else m_free.push_back(e);
    }
    m_active.erase(keep, m_active.end());
}

template <class Pred>
void RoutineScheduler::RunPass(Pred eligible) {
    ++m_passSerial;
    // Routines started during this pass already ran their first part; they wait for the next.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed because a resumed routine may start others, and the push_back can move the
        // vector's storage.
        Entry* e = m_active[i];
        if (e->id == 0 || e->stopped || e->executing) continue;
        if (eligible(*e)) Resume(*e);
    }
    Compact();
}

void RoutineScheduler::RunFrameWaits() {
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::GameTimeD();
    const double real = Time::UnscaledTimeD();
    RunPass([&](Entry& e) {
        // A wait begun while the frame count was 10 is first looked at when it reads 11, whatever
        // its kind.
        if (e.waitFrame >= frame) return false;
        switch (e.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameTime: return now >= e.until;
            case WaitKind::RealTime: return real >= e.until;
            case WaitKind::Until: return e.check(e.checkSelf);
            default: return false;
        }
    });
}

void RoutineScheduler::RunEndOfFrame() {
    // The number RunPass is about to give this pass. With m_passSerial at 7 this is 8: a wait
    // recorded earlier holds at most 7 and qualifies, one recorded during the pass holds 8 and
    // does not.
    const std::uint64_t serial = m_passSerial + 1;
    RunPass([&](Entry& e) { return e.kind == WaitKind::EndOfFrame && e.waitSerial < serial; });
}

void RoutineScheduler::RunFixedStep() {
    // Counts passes, not frames, so a routine looping on NextFixedStep resumes in each step even
    // when one frame holds several.
    const std::uint64_t serial = m_passSerial + 1;
    RunPass([&](Entry& e) { return e.kind == WaitKind::FixedStep && e.waitSerial < serial; });
}

}  // namespace blob
