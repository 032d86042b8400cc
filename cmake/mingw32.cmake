# Toolchain file: the 32-bit Windows DLL, cross-built with MinGW-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/run-windows)
# By default the DLL installs beside MinGW's own libraries, as Debian's packages for MinGW do, and
# so apart from a Linux build's files. A prefix that is given still rules.
set(CMAKE_INSTALL_PREFIX /usr/i686-w64-mingw32 CACHE PATH
  "Install path prefix, prepended onto install directories.")
