#include "engine/core/SharedCount.h"

#include <vector>

namespace blob {

namespace {

struct Slot {
    std::uint32_t generation = 1;  // a default Ref (generation 0) never matches
    bool used = false;
    std::size_t value = 0;
};

// Slots grow only when more counts live at once than ever before. Kept for the whole run,
// so that a callback after the scene's end still finds its (stale) slot.
struct Slots {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    Slots() {
        slots.reserve(64);
        free.reserve(64);
    }
};

Slots& Table() {
    static Slots* table = new Slots();  // never destroyed: callbacks may run in static teardown
    return *table;
}

}  // namespace

SharedCount::SharedCount() {
    Slots& t = Table();
    if (t.free.empty()) {
        t.free.push_back(static_cast<std::uint32_t>(t.slots.size()));
        t.slots.emplace_back();
    }
    m_slot = t.free.back();
    t.free.pop_back();
    Slot& s = t.slots[m_slot];
    s.used = true;
    s.value = 0;
    m_generation = s.generation;
}

SharedCount::~SharedCount() {
    Slots& t = Table();
    Slot& s = t.slots[m_slot];
    s.used = false;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(m_slot);
}

std::size_t SharedCount::Value() const { return Table().slots[m_slot].value; }

void SharedCount::Ref::Add(std::size_t n) const {
    Slots& t = Table();
    if (slot >= t.slots.size()) return;
    Slot& s = t.slots[slot];
    if (s.used && s.generation == generation) s.value += n;
}

}  // namespace blob
