# Puts the site together in `site`: the page's own files (`sources`), the
# wasm and its glue (from `wasm`), the runner (`runner`) drawn stretched to its
# box as the design wants, and the service worker (`worker`, filled in with
# every file's name and one version for the whole build), with the game's
# start-up form drawn into the page by `prerender` (run by `node`, from what
# the core built for node, `form`, prints), the page's scripts and stylesheet
# and the glue minified by `esbuild`. Run with cmake -P.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${site})
file(MAKE_DIRECTORY ${site})
file(COPY ${sources} ${wasm}/zandrel.js ${wasm}/zandrel.wasm DESTINATION ${site})

# The drawing fills the runner's box whatever its proportions, as the
# desktop's picture does.
file(READ ${runner} drawing)
string(REPLACE "<svg " "<svg preserveAspectRatio=\"none\" " drawing "${drawing}")
file(WRITE ${site}/runner.svg "${drawing}")

# The page's own scripts and stylesheet, and the wasm's glue, minified where
# they stand; the stylesheet takes in the face's rules (ZandrelSerif.css,
# from assets/), which are not served on their own; the files it names stay
# files.
execute_process(COMMAND ${esbuild} --minify --legal-comments=none --log-level=warning --allow-overwrite
                        --outdir=${site} ${site}/page.js ${site}/early.js ${site}/zandrel.js
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${esbuild} --bundle --external:*.woff2 --external:*.svg --minify --legal-comments=none --log-level=warning
                        --allow-overwrite --outfile=${site}/zandrel.css ${site}/zandrel.css
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${site}/ZandrelSerif.css)

# After every file it names is in place: the page carries their hashes.
execute_process(COMMAND ${node} ${prerender} ${form} ${site} COMMAND_ERROR_IS_FATAL ANY)

# The version is made of every file's content: a new build of anything is a
# new version, which the service worker caches whole, beside the old one.
# It keeps what the game needs to start and play, the page as "./"; not the
# installers' large icons, the font's licence, or what only a page without
# scripts reads.
set(not_kept index.html zandrel-192.png zandrel-512.png OFL.txt noscript.css)
file(GLOB files RELATIVE ${site} ${site}/*)
list(SORT files)
set(hashes "")
set(list "")
foreach(name IN LISTS files)
  file(SHA256 ${site}/${name} hash)
  string(APPEND hashes "${hash} ${name}\n")
  if(NOT name IN_LIST not_kept)
    string(APPEND list "  \"./${name}\",\n")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
set(ZANDREL_SITE_VERSION ${version})
set(ZANDREL_SITE_FILES "  \"./\",\n${list}")
configure_file(${worker} ${site}/sw.js @ONLY)
