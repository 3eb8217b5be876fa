# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix-thread g++,
# g++-mingw-w64-x86-64-posix). Test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CORVID_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${CORVID_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVID_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVID_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW-w64 tree and the folders given in
# CMAKE_PREFIX_PATH (the Windows builds of our dependencies); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${CORVID_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The C and C++ runtimes and winpthread linked in: the program needs no MinGW DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here (tests) run through Wine (tools/wine-test.sh: what Wine starts
# beside a program never holds ctest's pipe).
find_program(CORVID_WINE NAMES wine)
if(CORVID_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-test.sh)
endif()
