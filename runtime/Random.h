#pragma once

#include <random>

namespace runtime {

// Where the game's draws come from. Tests put a scripted sequence in place of
// the generator, so a race can be replayed exactly.
class Random {
public:
    virtual ~Random() = default;

    // The next number r of the sequence, 0 <= r < 1.
    virtual float randomNext() = 0;
};

// The program's generator. It starts from the same state at every program start
// and is never reseeded, so the same clicks give the same races.
class Generator final : public Random {
public:
    float randomNext() override
    {
        // The top 24 bits of the engine's word, scaled by 2^-24: every value is a
        // float in [0, 1) exactly, and the sequence depends only on mt19937, whose
        // output the C++ standard fixes, not on any library's distributions.
        return static_cast<float>(engine_() >> 8) * 0x1p-24f;
    }

private:
    std::mt19937 engine_; // default seed: the fixed start state
};

} // namespace runtime
