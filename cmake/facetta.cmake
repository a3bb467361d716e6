# Helpers shared by every area's CMakeLists.txt.
#   facetta_library(NAME SOURCES... [DEPS ...])   our own code: warnings are errors
#   facetta_test(NAME SOURCES... [DEPS ...])      a GoogleTest binary registered with CTest
#   facetta_bench(NAME SOURCES... [DEPS ...])     a Google Benchmark binary in build/<preset>/bench

set(FACETTA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers -Werror)
if(EMSCRIPTEN)
  # EM_ASM blocks name their arguments $0, $1, ... and expand with GNU variadic macros.
  list(APPEND FACETTA_WARNINGS -Wno-dollar-in-identifier-extension
       -Wno-gnu-zero-variadic-macro-arguments
       -Wno-deprecated-experimental-coroutine)  # its libc++ has only <experimental/coroutine>
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 at -O2/-O3 reports -Wrestrict inside std::string's operator+ (GCC bug 105329) and
  # -Wstringop-overflow/-overread inside the standard algorithms on small vectors (bug 106199).
  list(APPEND FACETTA_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

function(facetta_warnings target)
  target_compile_options(${target} PRIVATE ${FACETTA_WARNINGS})
endfunction()

# An area's headers are found through a folder of its own in the build tree that holds one link,
# named like the area's path, to the area's source folder (build/<preset>/area_include/core/core ->
# core/). A target sees that folder for its own area and, through what it links, the folders of the
# areas below it, and nothing else: including a header of a higher area fails to compile.
function(facetta_area_includes target)
  file(RELATIVE_PATH area ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" key "${area}")
  set(root ${PROJECT_BINARY_DIR}/area_include/${key})
  get_filename_component(parent ${root}/${area} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${area})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${area} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Extra flags for the game's and the platform's libraries, not for the tests: the sanitizer build
# optimises the code under test a little (-O1) so that its long scene tests run faster.
set(FACETTA_LIBRARY_FLAGS "" CACHE STRING "Extra compile flags of the game and platform libraries")
separate_arguments(facetta_library_flags UNIX_COMMAND "${FACETTA_LIBRARY_FLAGS}")

# Precompiled headers: the standard library's and GLM's headers that most files include, parsed
# once per tree instead of once per file (g++ only; the browser and fuzz builds go without). One
# set for the libraries and one, with GoogleTest's, for the tests, each made by a target of its
# own with the same flags as its users. A file compiled with other flags (the optimised art) finds
# the set unusable and reads the headers themselves, as without it. A build through a compiler
# launcher goes without as well: ccache, as set up by default, does not cache a file compiled with
# a precompiled header, and a cached file costs less than either.
option(FACETTA_PCH "Precompile the common system headers" ON)
set(facetta_pch OFF)
if(FACETTA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(facetta_pch ON)
endif()
set(FACETTA_PCH_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <deque> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex>
  <optional> <random> <set> <span> <sstream> <string> <string_view> <thread> <tuple>
  <unordered_map> <utility> <vector> <glm/glm.hpp>)
if(facetta_pch)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/empty.cpp CONTENT "// the precompiled headers' own file\n")
  add_library(facetta_pch_library OBJECT ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  target_compile_options(facetta_pch_library PRIVATE ${facetta_library_flags})
  target_precompile_headers(facetta_pch_library PRIVATE ${FACETTA_PCH_HEADERS})
  facetta_warnings(facetta_pch_library)
endif()

function(facetta_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  facetta_area_includes(${name})
  target_compile_options(${name} PRIVATE ${facetta_library_flags})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  facetta_warnings(${name})
  if(facetta_pch)
    target_precompile_headers(${name} REUSE_FROM facetta_pch_library)
  endif()
endfunction()

function(facetta_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} facetta_test_harness GTest::gtest GTest::gmock)
  facetta_warnings(${name})
  if(facetta_pch)
    if(NOT TARGET facetta_pch_test)
      add_library(facetta_pch_test OBJECT ${PROJECT_BINARY_DIR}/pch/empty.cpp)
      target_link_libraries(facetta_pch_test PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(facetta_pch_test PRIVATE ${FACETTA_PCH_HEADERS}
        <gtest/gtest.h> <gmock/gmock.h>)
      facetta_warnings(facetta_pch_test)
    endif()
    target_precompile_headers(${name} REUSE_FROM facetta_pch_test)
  endif()
  include(GoogleTest)
  # The scene tests' cases share a cache folder per program (tests/CMakeLists.txt); every other
  # case starts with an empty one of its own.
  set(shared_cache "")
  if(facetta_scene_tests)
    set(shared_cache ENVIRONMENT_MODIFICATION "FACETTA_TEST_SHARED_CACHE=set:${PROJECT_BINARY_DIR}/test-cache")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FACETTA_TEST_SOURCE=${PROJECT_SOURCE_DIR}" ${shared_cache})
endfunction()

function(facetta_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})  # benchmarks stand on top
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  facetta_warnings(${name})
endfunction()

# Adds every existing CMakeLists.txt under the given sub-folders of the current folder.
function(facetta_add_existing_subdirs)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Header-only libraries (GLM, nlohmann/json, stb). Natively they are on the system include path;
# the browser build gets a folder of links to just them, since -I/usr/include would drag the host's
# C library headers into the cross build.
add_library(facetta_third_party INTERFACE)
if(EMSCRIPTEN)
  set(third_party_dir ${CMAKE_BINARY_DIR}/third_party_include)
  file(MAKE_DIRECTORY ${third_party_dir})
  foreach(lib glm nlohmann stb)
    if(EXISTS /usr/include/${lib} AND NOT EXISTS ${third_party_dir}/${lib})
      file(CREATE_LINK /usr/include/${lib} ${third_party_dir}/${lib} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(facetta_third_party SYSTEM INTERFACE ${third_party_dir})
endif()

# The build's assets folder: the source tree's assets/ (content records) copied in at every
# build, plus what areas add at configure time (fonts). The game reads it through
# plat::AssetsFolder(); the browser build preloads it as /assets.
set(FACETTA_ASSETS_BUILD_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${FACETTA_ASSETS_BUILD_DIR})
add_custom_target(facetta_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${FACETTA_ASSETS_BUILD_DIR}
  COMMENT "Copying assets")
