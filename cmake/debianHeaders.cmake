# zandrel_debian_headers(TARGET FOLDER HEADER PACKAGE): TARGET reads the
# header-only library in Debian's /usr/include/FOLDER (HEADER is one of its
# files, PACKAGE the Debian package that has it). The native compiler searches
# /usr/include already. A cross compiler (MinGW-w64, emscripten) must not
# search the rest of it, the build machine's own C library among it: it is
# given a folder of the build's that holds only a link to FOLDER.
function(zandrel_debian_headers target folder header package)
  string(MAKE_C_IDENTIFIER "${folder}" name)
  string(TOUPPER "${name}" name)
  find_path(ZANDREL_${name}_INCLUDE_DIR ${folder}/${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
            DOC "The folder that holds ${folder}/${header} (Debian: ${package})" REQUIRED)
  if(NOT ZANDREL_${name}_INCLUDE_DIR IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    set(link ${CMAKE_CURRENT_BINARY_DIR}/${folder}-include)
    file(MAKE_DIRECTORY ${link})
    file(CREATE_LINK ${ZANDREL_${name}_INCLUDE_DIR}/${folder} ${link}/${folder} SYMBOLIC)
    target_include_directories(${target} SYSTEM PRIVATE ${link})
  endif()
endfunction()
