// The tests' build of the page: a generator that yields 1, which the program's
// never does, so that the first race raises a runtime error (a lane that does
// not exist) and the page's error path can be seen.
#include "web/pageRandom.h"

namespace web {

namespace {

class Failing final : public runtime::Random {
public:
    float randomNext() override { return 1.0f; }
};

} // namespace

std::unique_ptr<runtime::Random> pageRandom() { return std::make_unique<Failing>(); }

} // namespace web
