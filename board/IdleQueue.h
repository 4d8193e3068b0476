#pragma once

#include <cstddef>
#include <vector>

// First in, first out over one vector: taking from the front and returning to the back
// reuse the same storage, so a pool that cycles the same objects never allocates (a deque
// frees and remakes its blocks as the queue walks through them).
template <typename T> class IdleQueue {
public:
    bool empty() const { return head == items.size(); }
    std::size_t size() const { return items.size() - head; }
    T front() const { return items[head]; }
    void pop_front() {
        ++head;
        if (head == items.size()) {
            items.clear();
            head = 0;
        }
    }
    void push_back(T item) {
        // Shift the live part down once the dead prefix outweighs it; amortised constant.
        if (head > 0 && head >= items.size() - head && items.size() == items.capacity()) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        items.push_back(item);
    }
    auto begin() const { return items.begin() + static_cast<std::ptrdiff_t>(head); }
    auto end() const { return items.end(); }

private:
    std::vector<T> items;
    std::size_t head = 0;
};
