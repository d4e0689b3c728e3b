#pragma once
// A doubly linked list from which elements are drawn at random and removed.
// takeRandom(exclude, ...) never picks the last `exclude` nodes, so a caller can
// append a rejected value at the tail and keep it out of the next draws.
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "games/common/RandomGenerator.h"

namespace zintaro {

template <class T>
class RandomList {
public:
    // Uniform integer in [a, b); a when b <= a.
    using Draw = RandomDraw;

    struct Node {
        T data{};
        Node* previous = nullptr;
        Node* next = nullptr;

        std::string toString() const {
            std::ostringstream out;
            out << data;
            return out.str();
        }
    };

    explicit RandomList(Draw draw = {}) : draw_(draw ? std::move(draw) : defaultDraw()) {}
    explicit RandomList(std::span<const T> items, Draw draw = {}) : RandomList(std::move(draw)) {
        for (const T& item : items) append(item);
    }
    RandomList(std::initializer_list<T> items, Draw draw = {}) : RandomList(std::move(draw)) {
        for (const T& item : items) append(item);
    }

    RandomList(const RandomList&) = delete;
    RandomList& operator=(const RandomList&) = delete;
    RandomList(RandomList&& other) : draw_(std::move(other.draw_)) { takeNodes(other); }
    RandomList& operator=(RandomList&& other) {
        if (this != &other) {
            release();
            draw_ = std::move(other.draw_);
            takeNodes(other);
        }
        return *this;
    }
    ~RandomList() { release(); }

    void append(T data) {
        Node* node = newNode();
        node->data = std::move(data);
        node->previous = end_;
        if (end_) end_->next = node;
        else start_ = node;
        end_ = node;
        ++count_;
    }

    // Removes a random node among the first count - exclude nodes and returns
    // its data. When there is none: throws with "No values available" if asked
    // to, otherwise returns T's empty value and leaves the list as it is.
    T takeRandom(std::uint32_t exclude, bool throwErrorOnEmpty) {
        if (count_ >= 1 && exclude < static_cast<std::uint32_t>(count_)) {
            const int n = draw_(0, count_ - static_cast<std::int32_t>(exclude));
            Node* node = start_;
            for (int i = 0; i < n && node; ++i) node = node->next;
            if (!node) throw std::runtime_error("RandomList is corrupted.");
            remove(node);
            T data = std::move(node->data);
            node->data = T{};
            node->next = spare_; // kept for the next append
            spare_ = node;
            return data;
        }
        if (throwErrorOnEmpty) throw std::runtime_error("No values available");
        return T{};
    }

    bool isEmpty(std::uint32_t exclude) const { return static_cast<std::int64_t>(exclude) >= count_; }

    std::string toString() const {
        if (isEmpty(0)) return "Empty";
        return "List with " + std::to_string(count_) + " items.";
    }

    const Node* start() const { return start_; }
    const Node* end() const { return end_; }
    std::int32_t count() const { return count_; }

private:
    // The first nodes live inside the list itself, so short lists never allocate.
    static constexpr int kInlineNodes = 12;

    static Draw defaultDraw() {
        return [](int a, int b) { return engine::Random::range(a, b); };
    }

    bool isInline(const Node* node) const { return node >= inline_ && node < inline_ + kInlineNodes; }

    Node* newNode() {
        if (Node* node = spare_) {
            spare_ = node->next;
            node->next = nullptr;
            return node;
        }
        if (inlineUsed_ < kInlineNodes) return &inline_[inlineUsed_++];
        return new Node();
    }

    void remove(Node* node) {
        if (node == start_) {
            start_ = node->next;
            if (start_) start_->previous = nullptr;
            else end_ = nullptr;
        } else if (node == end_) {
            end_ = node->previous;
            end_->next = nullptr;
        } else {
            node->previous->next = node->next;
            node->next->previous = node->previous;
        }
        node->previous = nullptr;
        node->next = nullptr;
        --count_;
    }

    void release() {
        for (Node* list : {start_, spare_}) {
            while (list) {
                Node* next = list->next;
                if (!isInline(list)) delete list;
                else *list = Node{};
                list = next;
            }
        }
        start_ = end_ = spare_ = nullptr;
        count_ = 0;
        inlineUsed_ = 0;
    }

    // Moves the other list's elements over, in order, and leaves it empty.
    void takeNodes(RandomList& other) {
        for (Node* n = other.start_; n; n = n->next) append(std::move(n->data));
        other.release();
    }

    Node inline_[kInlineNodes];
    int inlineUsed_ = 0;
    Node* start_ = nullptr;
    Node* end_ = nullptr;
    Node* spare_ = nullptr; // unlinked nodes, reused by append
    std::int32_t count_ = 0;
    Draw draw_;
};

} // namespace zintaro
