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
