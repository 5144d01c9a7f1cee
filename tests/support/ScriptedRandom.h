#pragma once

#include "runtime/Random.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace testing_support {

// A draw in the middle of lane k's quarter of [0, 1).
inline float drawFor(int lane) { return (static_cast<float>(lane) - 0.5f) / 4.0f; }

// Plays back a fixed list of draws and counts how many were taken. Running past
// the end is a test failure, never a silent wrap.
class ScriptedRandom final : public runtime::Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}

    // Appends `count` draws that each pick `lane`.
    ScriptedRandom& then(int lane, std::size_t count = 1)
    {
        draws_.insert(draws_.end(), count, drawFor(lane));
        return *this;
    }

    float randomNext() override
    {
        if (taken_ == draws_.size())
            throw std::logic_error("the script ran out of draws");
        return draws_[taken_++];
    }

    std::size_t taken() const { return taken_; }
    std::size_t size() const { return draws_.size(); }

private:
    std::vector<float> draws_;
    std::size_t taken_ = 0;
};

} // namespace testing_support
