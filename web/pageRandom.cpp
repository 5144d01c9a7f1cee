/*
 * Builds a fresh generator on each call, owned solely by the caller.
 */
#include "web/pageRandom.h"

namespace web {

std::unique_ptr<runtime::Random> pageRandom() { return std::make_unique<runtime::Generator>(); }

} // namespace web
