#!/usr/bin/env bash
# Builds the Windows editions of the editor's libraries once, into
# build-windows/deps/prefix (set WINDOWS_BUILD_DIR to move build-windows/):
#   JsonCpp, SQLite 3, Google Benchmark and zlib with minizip from Debian's own source packages
#   (apt-get source; tools/setup-windows.sh makes them reachable), GoogleTest from the
#   sources Debian's googletest package installs (/usr/src/googletest).
# Each library is built once; a stamp file marks it done. Nothing else is downloaded.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$here/build-windows}
deps=$build/deps
prefix=$deps/prefix
src=$deps/src
toolchain=$here/cmake/mingw-w64-x86_64.cmake
jobs=${JOBS:-2}
mkdir -p "$prefix" "$src"

# The source tree of a Debian source package, fetched (and patched) once.
source_tree() {
  local package=$1 dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  if [ -z "$dir" ]; then
    # The newest version first; when the archive no longer serves it (an update that
    # left the mirror), the other versions apt knows of.
    (cd "$src" && apt-get source -q "$package" >/dev/null 2>"$src/$package.log") ||
      for version in $(apt-cache showsrc "$package" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u); do
        (cd "$src" && apt-get source -q "$package=$version" >/dev/null 2>>"$src/$package.log") && break
      done || true
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
    [ -n "$dir" ] || {
      cat "$src/$package.log" >&2
      echo "windows-deps: apt-get source $package failed (run tools/setup-windows.sh)" >&2
      exit 1
    }
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  fi
  echo "$dir"
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$deps/build-$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log"
  cmake --build "$deps/build-$name" -j"$jobs" >>"$deps/$name.log"
  cmake --install "$deps/build-$name" >>"$deps/$name.log"
}

step() {
  local name=$1
  [ -f "$deps/$name.done" ] && return 0
  echo "windows-deps: building $name for Windows"
  "build_$name"
  touch "$deps/$name.done"
}

build_jsoncpp() {
  cmake_library jsoncpp "$(source_tree libjsoncpp libjsoncpp)" \
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF -DJSONCPP_WITH_CMAKE_PACKAGE=ON \
    -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF
}

build_sqlite3() {
  # Debian's source is SQLite's full tree: its amalgamation (sqlite3.c) is made by
  # the host's tools, then compiled for Windows.
  local source amalgamation=$deps/build-sqlite3/host
  source=$(source_tree sqlite3 sqlite3)
  mkdir -p "$amalgamation"
  (cd "$amalgamation" && "$source/configure" -q --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >"$deps/sqlite3.log")
  mkdir -p "$prefix/include" "$prefix/lib"
  x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$amalgamation/sqlite3.c" -o "$deps/build-sqlite3/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$deps/build-sqlite3/sqlite3.o"
  cp "$amalgamation/sqlite3.h" "$source/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$amalgamation/sqlite3.h" "$prefix/include/"
}

build_googletest() {
  [ -f /usr/src/googletest/CMakeLists.txt ] || {
    echo "windows-deps: /usr/src/googletest is missing (Debian's googletest package)" >&2
    exit 1
  }
  cmake_library googletest /usr/src/googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON \
    -Dgtest_disable_pthreads=OFF
}

build_benchmark() {
  cmake_library benchmark "$(source_tree benchmark benchmark)" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON \
    -DGIT_VERSION=0.0.0 -DHAVE_STEADY_CLOCK=1 -DHAVE_STD_REGEX=1 -DHAVE_POSIX_REGEX=0 -DHAVE_GNU_POSIX_REGEX=0
}

build_minizip() {
  # zlib and its contributed ZIP writer and reader (contrib/minizip: zip.c, unzip.c,
  # ioapi.c) from Debian's zlib source package, compiled for Windows into libz.a and
  # libminizip.a; the headers go where Debian's libminizip-dev puts them (minizip/).
  local source out=$deps/build-minizip cc=x86_64-w64-mingw32-gcc-posix
  source=$(source_tree zlib zlib)
  rm -rf "$out" && mkdir -p "$out/z" "$out/minizip" "$prefix/include/minizip" "$prefix/lib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    "$cc" -O2 -I"$source" -c "$source/$c.c" -o "$out/z/$c.o"
  done
  for c in zip unzip ioapi; do
    "$cc" -O2 -I"$source" -I"$source/contrib/minizip" -c "$source/contrib/minizip/$c.c" -o "$out/minizip/$c.o" \
      2>>"$deps/minizip.log"
  done
  rm -f "$prefix/lib/libz.a" "$prefix/lib/libminizip.a"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libz.a" "$out"/z/*.o
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libminizip.a" "$out"/minizip/*.o
  cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
  cp "$source/contrib/minizip/zip.h" "$source/contrib/minizip/unzip.h" "$source/contrib/minizip/ioapi.h" \
    "$source/contrib/minizip/crypt.h" "$prefix/include/minizip/"
}

step jsoncpp
step sqlite3
step googletest
step benchmark
step minizip
