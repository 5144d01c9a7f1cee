/*
 * Writes the text and flushes it, so that buffered write errors reach the returned status.
 */
#include "program/answer.h"

#include <cstdio>

namespace program {

int printAnswer(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

} // namespace program
