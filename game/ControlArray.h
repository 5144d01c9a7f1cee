#pragma once

#include "game/controls.h"
#include "runtime/RuntimeError.h"

#include <array>
#include <cstddef>

namespace game {

// A control array indexed 1..4, one element per lane. An index outside that
// range is a programming error, raised where it happens instead of reaching
// past the array.
template <class Control>
class ControlArray {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 4;

    Control& operator()(int index) { return elements_[slot(index)]; }
    const Control& operator()(int index) const { return elements_[slot(index)]; }

    // Where element `index` is kept, 0..3; raises for an index outside 1..4.
    static std::size_t slot(int index)
    {
        if (index < kFirst || index > kLast)
            throw runtime::RuntimeError(runtime::ErrorCode::SubscriptOutOfRange);
        return static_cast<std::size_t>(index - kFirst);
    }

private:
    std::array<Control, kLast - kFirst + 1> elements_{};
};

// The four bet buttons, one exclusive group.
class OptionGroup : public ControlArray<OptionButton> {
public:
    // Makes button `index` the selected one and deselects the other three.
    void select(int index)
    {
        OptionButton& chosen = (*this)(index);
        for (int k = kFirst; k <= kLast; ++k)
            (*this)(k).value_ = false;
        chosen.value_ = true;
    }
};

} // namespace game
