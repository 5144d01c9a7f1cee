# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 (the posix-thread
# compilers, which Qt's threads need), used for Qt itself and for the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zandrel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zandrel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zandrel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zandrel_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${zandrel_mingw})
# Programs run on the build machine; libraries and headers are the target's,
# or come from a prefix given in CMAKE_PREFIX_PATH (the cross-built Qt).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# What is built names no folder of the machine that built it: the source and
# build folders in file names kept by __FILE__ (Qt keeps them for its checks)
# and in debug information are written relative to them. Set, not appended:
# CMake reads this file more than once.
foreach(zandrel_language C CXX)
  set(CMAKE_${zandrel_language}_FLAGS_INIT
      "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
endforeach()
