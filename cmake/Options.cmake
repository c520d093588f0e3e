# Warnings and sanitizers shared by every target of the project.
add_library(td_options INTERFACE)
target_compile_options(td_options INTERFACE -Wall -Wextra)
# The project's own code builds without a warning, and a new one fails the
# build; headers of Debian's libraries are system headers, so theirs stay out.
option(TD_WERROR "Treat warnings in the project's code as errors (GCC builds)" ON)
if(TD_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(td_options INTERFACE -Werror)
endif()
if(TD_SANITIZE)
  # Line tables (-g1) are all a sanitizer report needs; full debug info made
  # the test build three times larger and slower to compile.
  target_compile_options(td_options INTERFACE -O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(td_options INTERFACE -fsanitize=address,undefined)
endif()
if(TD_BUILD_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link its main.
  target_compile_options(td_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# td_module(<target> <folder> [DEPS targets...] [PRIVATE_DEPS targets...])
# A static library from every .cpp below <folder>. Modules are small and
# ordered so that one folder's unfinished work never breaks another's build.
function(td_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC td_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    add_dependencies(${target} td_checks)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE td_options ${ARG_DEPS})
  endif()
endfunction()
