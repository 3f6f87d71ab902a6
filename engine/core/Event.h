// Synchronous multicast event. Listeners bound to an object (a component, usually) are skipped
// and dropped once that object is destroyed, so a handler can never run on a dead component.
// Subscribing or unsubscribing while the event is being raised is safe: a listener added during
// a raise is first called by the next raise; one removed during a raise is not called again.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class Event {
public:
    using Token = uint64_t;
    using Handler = std::function<void(Args...)>;

    // A free handler, alive until unsubscribed.
    Token Subscribe(Handler handler) { return Add(std::move(handler), {}, nullptr, {}); }

    // A handler that lives as long as owner does.
    Token Subscribe(const Object* owner, Handler handler) {
        return Add(std::move(handler), owner->Id(), nullptr, {});
    }

    // A member function of owner (or of one of its bases); also removable by (owner, method).
    template <class C, class M>
    Token Subscribe(C* owner, void (M::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>, "owners are engine objects");
        static_assert(std::is_base_of_v<M, C>, "the method belongs to the owner's class");
        M* target = owner;
        const Object* object = owner;
        return Add([target, method](Args... args) { (target->*method)(args...); }, object->Id(), object,
                   KeyOf(method));
    }

    void Unsubscribe(Token token) {
        for (auto& l : listeners)
            if (l.token == token) Remove(l);
        for (auto& l : pending)
            if (l.token == token) Remove(l);
        if (raising == 0) Settle();
    }

    template <class C, class M>
    void Unsubscribe(C* owner, void (M::*method)(Args...)) {
        const void* object = static_cast<const Object*>(owner);
        MethodKey key = KeyOf(method);
        for (auto& l : listeners)
            if (l.target == object && l.key == key) Remove(l);
        for (auto& l : pending)
            if (l.target == object && l.key == key) Remove(l);
        if (raising == 0) Settle();
    }

    void Clear() {
        for (auto& l : listeners) Remove(l);
        for (auto& l : pending) Remove(l);
        if (raising == 0) Settle();
    }

    // True when at least one live listener would be called.
    [[nodiscard]] bool HasListeners() const {
        for (const auto& l : listeners)
            if (Live(l)) return true;
        for (const auto& l : pending)
            if (Live(l)) return true;
        return false;
    }

    void Raise(Args... args) {
        if (listeners.empty()) return;
        RaiseScope scope(*this);
        // The list does not grow or shrink while raising (adds wait in `pending`), so
        // indexing is stable even if a handler raises this event again.
        for (size_t i = 0; i < listeners.size(); ++i) {
            Listener& l = listeners[i];
            if (l.removed) continue;
            if (!l.owner.IsEmpty() && !Object::IsAlive(l.owner)) {
                Remove(l);
                continue;
            }
            l.handler(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using MethodKey = std::array<unsigned char, 16>;
    struct Listener {
        Token token;
        Handler handler;
        ObjectId owner;
        const void* target;
        MethodKey key;
        bool removed = false;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    // Ends a raise even when a handler throws, so the event keeps working afterwards.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising == 0) event.Settle();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& event;
    };

    static bool Live(const Listener& l) {
        return !l.removed && (l.owner.IsEmpty() || Object::IsAlive(l.owner));
    }

    Token Add(Handler h, ObjectId owner, const void* target, MethodKey key) {
        Token t = ++nextToken;
        Listener l{t, std::move(h), owner, target, key};
        if (raising > 0)
            pending.push_back(std::move(l));
        else
            listeners.push_back(std::move(l));
        return t;
    }

    void Remove(Listener& l) {
        if (l.removed) return;
        l.removed = true;
        l.target = nullptr;
        dirty = true;
    }

    void Settle() {
        if (dirty) {
            std::erase_if(listeners, [](const Listener& l) { return l.removed; });
            std::erase_if(pending, [](const Listener& l) { return l.removed; });
            dirty = false;
        }
        for (auto& l : pending) listeners.push_back(std::move(l));
        pending.clear();
    }

    std::vector<Listener> listeners;
    std::vector<Listener> pending;
    Token nextToken = 0;
    int raising = 0;
    bool dirty = false;
};
