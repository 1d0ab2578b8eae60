# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads: std::thread and
# C++20's <stop_token> need them). EKD_WIN_PREFIX: the toolchain's prefix (Qt and the C libraries).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Given once (-DEKD_WIN_PREFIX=… or in the environment) and kept for every later configure and
# for CMake's own compile checks.
if(NOT EKD_WIN_PREFIX)
  set(EKD_WIN_PREFIX "$ENV{EKD_WIN_PREFIX}")
endif()
if(NOT EKD_WIN_PREFIX)
  message(FATAL_ERROR "EKD_WIN_PREFIX names no toolchain prefix")
endif()
set(EKD_WIN_PREFIX "${EKD_WIN_PREFIX}" CACHE PATH "The Windows toolchain's prefix")
set(ENV{EKD_WIN_PREFIX} "${EKD_WIN_PREFIX}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EKD_WIN_PREFIX)
set(prefix "${EKD_WIN_PREFIX}")
set(CMAKE_FIND_ROOT_PATH /usr/${triple} "${prefix}")
set(CMAKE_PREFIX_PATH "${prefix}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees the Windows prefix alone, at configure and at every re-configure: the host's
# .pc files would bring Linux headers into the build.
set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
