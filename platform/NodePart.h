#pragma once

#include <memory>
#include <optional>
#include <utility>

// An optional part of a node kept out of line, used like std::optional. Most nodes have few
// parts and a running tween touches none, so keeping them out of the node packs the fields
// a frame touches into fewer cache lines. Assigning to a part that exists assigns in place:
// pointers into it stay valid until it is reset.
template <class T> class NodePart {
public:
    NodePart() = default;
    NodePart(const NodePart&) = delete;
    NodePart& operator=(const NodePart&) = delete;

    NodePart& operator=(const T& v) {
        if (value) {
            *value = v;
        } else {
            value = std::make_unique<T>(v);
        }
        return *this;
    }
    NodePart& operator=(T&& v) {
        if (value) {
            *value = std::move(v);
        } else {
            value = std::make_unique<T>(std::move(v));
        }
        return *this;
    }
    NodePart& operator=(std::nullopt_t) {
        reset();
        return *this;
    }

    template <class... Args> T& emplace(Args&&... args) {
        value = std::make_unique<T>(std::forward<Args>(args)...);
        return *value;
    }
    void reset() { value.reset(); }

    bool has_value() const { return value != nullptr; }
    explicit operator bool() const { return value != nullptr; }

    // Unchecked, as std::optional's are.
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return value.get(); }
    const T* operator->() const { return value.get(); }

private:
    std::unique_ptr<T> value;
};
