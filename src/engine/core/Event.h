#pragma once
// Multicast event. Handlers run synchronously in attach order. A raise works on the
// handler list as it stood when the raise began: handlers added or removed meanwhile
// take effect from the next raise. Raising with no handler does nothing.
//
// The list is shared copy-on-write, so a raise costs no allocation; only attaching or
// detaching while a raise is running copies it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace blob {

// Identifies one attached handler; 0 is never handed out.
using EventToken = std::uint64_t;

template <class... Args>
class EventSubscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy takes the handlers, not the subscriptions: those detach from the original.
    Event(const Event& o) : m_entries(o.m_entries), m_lastToken(o.m_lastToken) {}
    Event& operator=(const Event& o) {
        if (this == &o) return *this;
        LetGoOfSubscriptions();  // their handlers are replaced
        m_entries = o.m_entries;
        m_lastToken = o.m_lastToken;
        return *this;
    }
    // A move takes both: the subscriptions then detach from the new place.
    Event(Event&& o) noexcept
        : m_entries(std::move(o.m_entries)), m_lastToken(o.m_lastToken), m_anchor(std::move(o.m_anchor)) {
        if (m_anchor) *m_anchor = this;
    }
    Event& operator=(Event&& o) noexcept {
        if (this == &o) return *this;
        LetGoOfSubscriptions();
        m_entries = std::move(o.m_entries);
        m_lastToken = o.m_lastToken;
        m_anchor = std::move(o.m_anchor);
        if (m_anchor) *m_anchor = this;
        return *this;
    }
    ~Event() { LetGoOfSubscriptions(); }

    EventToken Add(Handler handler) {
        EventToken token = ++m_lastToken;
        Writable().push_back({token, std::move(handler)});
        return token;
    }
    // Returns whether a handler with this token was attached.
    bool Remove(EventToken token) {
        if (!m_entries) return false;
        for (std::size_t i = 0; i < m_entries->size(); ++i) {
            if ((*m_entries)[i].token == token) {
                auto& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() { m_entries.reset(); }
    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }

    void Raise(Args... args) const {
        if (!m_entries || m_entries->empty()) return;
        std::shared_ptr<const List> snapshot = m_entries;  // keeps this raise's list alive
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    bool Contains(EventToken token) const {
        if (!m_entries) return false;
        for (const Entry& e : *m_entries)
            if (e.token == token) return true;
        return false;
    }
    // Raises the handlers of this copy that `current` (the event it was copied from) still
    // holds. A copy kept for a later raise thus skips listeners that detached meanwhile,
    // which may be gone by then.
    void RaiseAttachedTo(const Event& current, Args... args) const {
        if (!m_entries || m_entries->empty()) return;
        std::shared_ptr<const List> snapshot = m_entries;
        for (const Entry& e : *snapshot)
            if (current.Contains(e.token)) e.handler(args...);
    }

    EventToken operator+=(Handler h) { return Add(std::move(h)); }
    void operator-=(EventToken t) { Remove(t); }

private:
    friend class EventSubscription<Args...>;
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    List& Writable() {
        if (!m_entries) m_entries = std::make_shared<List>();
        else if (m_entries.use_count() > 1) m_entries = std::make_shared<List>(*m_entries);  // a raise holds the old one
        return *m_entries;
    }

    // Where subscriptions find this event; cleared when it goes, so that a subscription
    // that outlives its event (a listener of a merged-away blob) has nothing to detach from.
    const std::shared_ptr<Event*>& Anchor() {
        if (!m_anchor) m_anchor = std::make_shared<Event*>(this);
        return m_anchor;
    }
    void LetGoOfSubscriptions() {
        if (m_anchor) *m_anchor = nullptr;
        m_anchor.reset();
    }

    std::shared_ptr<List> m_entries;
    EventToken m_lastToken = 0;
    std::shared_ptr<Event*> m_anchor;
};

// Detaches its handler when it goes out of scope; for listeners that live in a component.
// Either side may go first: once the event is gone the subscription holds nothing.
template <class... Args>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(Event<Args...>& e, typename Event<Args...>::Handler h)
        : m_event(e.Anchor()), m_token(e.Add(std::move(h))) {}
    EventSubscription(EventSubscription&& o) noexcept : m_event(std::move(o.m_event)), m_token(o.m_token) {}
    EventSubscription& operator=(EventSubscription&& o) noexcept {
        if (this == &o) return *this;
        Reset();
        m_event = std::move(o.m_event);
        m_token = o.m_token;
        return *this;
    }
    ~EventSubscription() { Reset(); }
    void Reset() {
        if (m_event && *m_event) (*m_event)->Remove(m_token);
        m_event.reset();
    }

private:
    std::shared_ptr<Event<Args...>*> m_event;
    EventToken m_token = 0;
};

}  // namespace blob
