// Run by the build under node: prints the form the page starts with, the
// design and the start-up state exactly as the bridge gives them to the page,
// and the state the game is left in by a first click on each control whose
// click opens no box and ends nothing:
// {"design":…,"state":…,"firstClicks":{"Option1(1)":…,…}}.
// web/prerender.mjs writes the form into the page's HTML and the first
// clicks' states beside it. The page shows one of them for a tap made before
// the game runs, which the game takes once it does: it gives the same state,
// being this build of the game from the same start, drawing from the page's
// own random source, the same on every start.

#include "web/Page.h"
#include "web/pageRandom.h"

#include <cstdio>
#include <string>

int main()
{
    web::Page page(web::pageRandom());
    std::string firstClicks;
    for (std::string_view id : web::Page::controlIds()) {
        web::Page clicked(web::pageRandom());
        clicked.click(id);
        if (!clicked.idle())
            continue;
        firstClicks += firstClicks.empty() ? "" : ",";
        firstClicks += "\"" + std::string(id) + "\":" + clicked.state();
    }
    const std::string& design = page.design();
    const std::string& state = page.state();
    std::printf("{\"design\":%s,\"state\":%s,\"firstClicks\":{%s}}\n", design.c_str(), state.c_str(),
                firstClicks.c_str());
    return 0;
}
