#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace detail {
struct EventSlots {
    virtual ~EventSlots() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Breaks one subscription; safe after the event is gone, and from inside a raise.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(std::weak_ptr<detail::EventSlots> slots, std::uint64_t id)
        : slots(std::move(slots)), id(id) {}

    void Disconnect() {
        if (auto s = slots.lock()) {
            s->Remove(id);
        }
        slots.reset();
    }
    bool Connected() const { return !slots.expired(); }

private:
    std::weak_ptr<detail::EventSlots> slots;
    std::uint64_t id = 0;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(EventConnection c) : connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection.Disconnect();
            connection = std::move(other.connection);
        }
        return *this;
    }
    ~ScopedConnection() { connection.Disconnect(); }

private:
    EventConnection connection;
};

// An ordered list of handlers. Subscribe appends; Raise calls every handler in order;
// raising an event without handlers does nothing. Handlers added during a raise wait
// for the next one; handlers removed during a raise are not called again.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventConnection Subscribe(Handler handler) {
        const std::uint64_t id = ++slots->nextId;
        slots->handlers.push_back({id, std::move(handler)});
        return EventConnection(slots, id);
    }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }

    void Raise(Args... args) {
        // Keep the list alive even if a handler destroys the event's owner.
        std::shared_ptr<Slots> keep = slots;
        const std::size_t count = keep->handlers.size();
        ++keep->raising;
        for (std::size_t i = 0; i < count; ++i) {
            // Copied so a handler that removes itself does not destroy the running function.
            if (keep->handlers[i].handler) {
                Handler h = keep->handlers[i].handler;
                h(args...);
            }
        }
        if (--keep->raising == 0 && keep->removedWhileRaising) {
            keep->Compact();
        }
    }

    void Clear() {
        for (auto& entry : slots->handlers) {
            slots->Remove(entry.id);
        }
    }
    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& entry : slots->handlers) {
            n += entry.handler ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    struct Slots final : detail::EventSlots {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
        int raising = 0;
        bool removedWhileRaising = false;

        void Remove(std::uint64_t id) override {
            for (auto& entry : handlers) {
                if (entry.id == id) {
                    entry.handler = nullptr;
                }
            }
            if (raising > 0) {
                removedWhileRaising = true;
            } else {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
            removedWhileRaising = false;
        }
    };
    std::shared_ptr<Slots> slots;
};
