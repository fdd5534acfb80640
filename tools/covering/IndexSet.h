#pragma once
// A set of indexes 0..capacity-1 with constant-time insert, erase and pick by position (for a
// uniformly random member): the targets a search has not covered yet, the columns of a cover.
#include <cstdint>
#include <vector>

namespace designs {

class IndexSet {
public:
    explicit IndexSet(std::size_t capacity) : where_(capacity, -1) {}

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    std::uint32_t operator[](std::size_t position) const { return items_[position]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Every index of the capacity in the set.
    void Fill()
    {
        items_.resize(where_.size());
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            items_[i] = i;
            where_[i] = std::int32_t(i);
        }
    }
    void Insert(std::uint32_t i)
    {
        where_[i] = std::int32_t(items_.size());
        items_.push_back(i);
    }
    // The last member takes the erased one's position.
    void Erase(std::uint32_t i)
    {
        const std::int32_t at = where_[i];
        const std::uint32_t last = items_.back();
        items_[std::size_t(at)] = last;
        where_[last] = at;
        items_.pop_back();
        where_[i] = -1;
    }

private:
    std::vector<std::uint32_t> items_;
    std::vector<std::int32_t> where_;
};

} // namespace designs
