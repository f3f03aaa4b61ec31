#pragma once
// A count that callbacks may outlive, without a heap allocation per use: the owner (a
// routine, say) holds a SharedCount; each callback holds a Ref, two integers, small
// enough for a std::function to keep inline. Once the owner is gone its slot is reused
// under a new generation, and a late Ref's Add does nothing.
//
//   SharedCount landed;
//   drop->MoveToTarget(to, [r = landed.Share()] { r.Add(); });
//   co_await WaitUntil([c = &landed, n] { return c->Value() >= n; });
#include <cstddef>
#include <cstdint>

namespace blob {

class SharedCount {
public:
    struct Ref {
        std::uint32_t slot = 0, generation = 0;
        void Add(std::size_t n = 1) const;
    };

    SharedCount();
    ~SharedCount();
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;

    std::size_t Value() const;
    Ref Share() const { return {m_slot, m_generation}; }

private:
    std::uint32_t m_slot, m_generation;
};

}  // namespace blob
