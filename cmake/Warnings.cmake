# Compiler flags shared by every target of the project.
add_library(brambleton_flags INTERFACE)
target_compile_options(brambleton_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(BRAMBLETON_WERROR)
  target_compile_options(brambleton_flags INTERFACE -Werror)
endif()
if(BRAMBLETON_SANITIZE)
  # float-cast-overflow is not part of "undefined": a NaN or a huge double cast to int must stop a test.
  target_compile_options(brambleton_flags INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
    -fno-omit-frame-pointer)
  target_link_options(brambleton_flags INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(BRAMBLETON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRAMBLETON_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(BRAMBLETON_SANITIZE)
    message(FATAL_ERROR "BRAMBLETON_FUZZ brings its own sanitizers: leave BRAMBLETON_SANITIZE off")
  endif()
  # UBSan checks stay recoverable so that fuzz/ubsan.supp can silence a known report;
  # UBSAN_OPTIONS=halt_on_error=1 (scripts/fuzz.sh) still stops at every other one.
  target_compile_options(brambleton_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -gline-tables-only)
  target_link_options(brambleton_flags INTERFACE -fsanitize=address,undefined)
endif()
