// Run by the build under node: prints the form the page starts with, the
// design and the start-up state exactly as the bridge gives them to the page,
// {"design":…,"state":…}, which web/prerender.mjs writes into the page's HTML.

#include "web/Page.h"

#include <cstdio>

int main()
{
    web::Page page;
    const std::string& design = page.design();
    const std::string& state = page.state();
    std::printf("{\"design\":%s,\"state\":%s}\n", design.c_str(), state.c_str());
    return 0;
}
