#pragma once

#include "runtime/Random.h"

#include <memory>

namespace web {

// Where the page's game draws from: the program's generator (pageRandom.cpp),
// or, in the tests' build of the page, a source made to fail.
std::unique_ptr<runtime::Random> pageRandom();

} // namespace web
