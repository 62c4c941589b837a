#!/usr/bin/env bash
# Configures the library-only variant (-DBRAMBLETON_WITH_SDL=OFF -DBRAMBLETON_JNI_HOST=ON), as an
# Android build does, and checks from Ninja's command list for libbrambleton.so that nothing on its
# path compiles or links SDL or X11. Configures only (a few seconds): the objects
# are the same as the normal build's, whose library library_test.sh checks.
#   no_sdl_configure_test.sh SOURCE_DIR WORK_DIR CXX_COMPILER
set -euo pipefail
source_dir=$1
work=$2
compiler=$3
rm -rf "$work"
cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
  -DBRAMBLETON_WITH_SDL=OFF -DBRAMBLETON_JNI_HOST=ON >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
failed=0
fail() { echo "FAIL: $*"; failed=1; }
grep -qE "^(SDL2_|pkgcfg_lib_SDL2)" "$work/CMakeCache.txt" && fail "the SDL2 package was looked up"
commands=$(ninja -C "$work" -t commands brambleton_android)
grep -q 'JniHost.cpp' <<<"$commands" || fail "the JNI host is not compiled"
grep -q -- '-o src/platform/android/libbrambleton.so' <<<"$commands" || fail "libbrambleton.so is not linked"
# The desktop host's sources are compiled into the game library too (they need no SDL); the
# linker leaves them out of libbrambleton.so, which library_test.sh checks.
if grep -qiE 'sdl|x11' <<<"$commands"; then
  fail "SDL or X11 on the library's path: $(grep -iE 'sdl|x11' <<<"$commands" | head -3)"
fi
rm -rf "$work" "$work.log"
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"
