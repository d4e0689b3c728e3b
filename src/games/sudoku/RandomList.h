#pragma once
// A doubly linked list from which elements are drawn at random and removed.
// GetRandom(exclude, ...) never picks the last `exclude` nodes, so a caller can
// append a rejected value at the tail and keep it out of the next draws.
#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Random.h"

namespace zintaro {

template <class T>
class RandomList {
public:
    // Uniform integer in [a, b); a when b <= a.
    using Draw = std::function<int(int, int)>;

    struct Node {
        T Data{};
        Node* Previous = nullptr;
        Node* Next = nullptr;

        std::string ToString() const {
            std::ostringstream out;
            out << Data;
            return out.str();
        }
    };

    explicit RandomList(Draw draw = {}) : draw_(draw ? std::move(draw) : DefaultDraw()) {}
    explicit RandomList(std::span<const T> items, Draw draw = {}) : RandomList(std::move(draw)) {
        for (const T& item : items) Append(item);
    }
    RandomList(std::initializer_list<T> items, Draw draw = {}) : RandomList(std::move(draw)) {
        for (const T& item : items) Append(item);
    }

    RandomList(const RandomList&) = delete;
    RandomList& operator=(const RandomList&) = delete;
    RandomList(RandomList&& other) : draw_(std::move(other.draw_)) { TakeNodes(other); }
    RandomList& operator=(RandomList&& other) {
        if (this != &other) {
            Free();
            draw_ = std::move(other.draw_);
            TakeNodes(other);
        }
        return *this;
    }
    ~RandomList() { Free(); }

    void Append(T data) {
        Node* node = NewNode();
        node->Data = std::move(data);
        node->Previous = end_;
        if (end_) end_->Next = node;
        else start_ = node;
        end_ = node;
        ++count_;
    }

    // Removes a random node among the first count - exclude nodes and returns
    // its data. When there is none: throws with "No values available" if asked
    // to, otherwise returns T's empty value and leaves the list as it is.
    T GetRandom(std::uint32_t exclude, bool throwErrorOnEmpty) {
        if (count_ >= 1 && exclude < static_cast<std::uint32_t>(count_)) {
            const int n = draw_(0, count_ - static_cast<std::int32_t>(exclude));
            Node* node = start_;
            for (int i = 0; i < n && node; ++i) node = node->Next;
            if (!node) throw std::runtime_error("RandomList is corrupted.");
            remove(node);
            T data = std::move(node->Data);
            node->Data = T{};
            node->Next = spare_; // kept for the next Append
            spare_ = node;
            return data;
        }
        if (throwErrorOnEmpty) throw std::runtime_error("No values available");
        return T{};
    }

    bool IsEmpty(std::uint32_t exclude) const { return static_cast<std::int64_t>(exclude) >= count_; }

    std::string ToString() const {
        if (IsEmpty(0)) return "Empty";
        return "List with " + std::to_string(count_) + " items.";
    }

    const Node* start() const { return start_; }
    const Node* end() const { return end_; }
    std::int32_t count() const { return count_; }

private:
    // The first nodes live inside the list itself, so short lists never allocate.
    static constexpr int kInlineNodes = 12;

    static Draw DefaultDraw() {
        return [](int a, int b) { return engine::Random::range(a, b); };
    }

    bool IsInline(const Node* node) const { return node >= inline_ && node < inline_ + kInlineNodes; }

    Node* NewNode() {
        if (Node* node = spare_) {
            spare_ = node->Next;
            node->Next = nullptr;
            return node;
        }
        if (inlineUsed_ < kInlineNodes) return &inline_[inlineUsed_++];
        return new Node();
    }

    void remove(Node* node) {
        if (node == start_) {
            start_ = node->Next;
            if (start_) start_->Previous = nullptr;
            else end_ = nullptr;
        } else if (node == end_) {
            end_ = node->Previous;
            end_->Next = nullptr;
        } else {
            node->Previous->Next = node->Next;
            node->Next->Previous = node->Previous;
        }
        node->Previous = nullptr;
        node->Next = nullptr;
        --count_;
    }

    void Free() {
        for (Node* list : {start_, spare_}) {
            while (list) {
                Node* next = list->Next;
                if (!IsInline(list)) delete list;
                else *list = Node{};
                list = next;
            }
        }
        start_ = end_ = spare_ = nullptr;
        count_ = 0;
        inlineUsed_ = 0;
    }

    // Moves the other list's elements over, in order, and leaves it empty.
    void TakeNodes(RandomList& other) {
        for (Node* n = other.start_; n; n = n->Next) Append(std::move(n->Data));
        other.Free();
    }

    Node inline_[kInlineNodes];
    int inlineUsed_ = 0;
    Node* start_ = nullptr;
    Node* end_ = nullptr;
    Node* spare_ = nullptr; // unlinked nodes, reused by Append
    std::int32_t count_ = 0;
    Draw draw_;
};

} // namespace zintaro
