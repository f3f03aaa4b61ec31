#pragma once
// Handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one
// tween (loops, delay, callbacks and controls as for any tween).
//
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Scale(img, 0.8f, 1)).Append(Tweens::Scale(img, 1, 1)).SetLoops(-1);
//
// Build it in the frame it was made: once it has started playing it can no longer change,
// and a tween can be placed only before it has started playing on its own. A placed tween's
// delay becomes part of its place; endless loops of a placed tween play once.
#include <functional>

#include "engine/tween/Tween.h"

namespace blob {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    operator Tween() const { return Tween(m_slot, m_serial); }  // to nest it in another

    Sequence& Append(const Tween& tween);                 // after everything so far
    Sequence& Prepend(const Tween& tween);                // before everything, pushing it later
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Join(const Tween& tween);                   // alongside the last placed tween
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);  // at time 0
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    template <class S> friend class TweenControls;
    Sequence(std::uint32_t slot, std::uint64_t serial) : TweenControls(slot, serial) {}
    class SequenceCore* Editable(const char* what) const;
    Sequence& Place(const Tween& tween, int mode, float at);
};

}  // namespace blob
