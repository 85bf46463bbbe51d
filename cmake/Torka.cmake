# Shared build helpers.

# One precompiled header for every target: the standard library and QtCore
# pieces that nearly every file includes. Targets reuse it, so it is built once.
add_library(torka_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(torka_pch PUBLIC Qt6::Core)
target_precompile_headers(torka_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# The test programs' own code is compiled without optimization: their assertions
# compile two to three times faster so, and the code they test keeps the
# build's optimization (and, in the sanitizer build, its checks).
set(TORKA_TEST_COMPILE_OPTIONS -O0)

# The tests' precompiled header: the shared one plus GoogleTest and the file
# helpers most tests use.
add_library(torka_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(torka_test_pch PUBLIC Qt6::Core GTest::gtest)
target_compile_options(torka_test_pch PRIVATE ${TORKA_TEST_COMPILE_OPTIONS})
target_precompile_headers(torka_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/test_pch.h)

# torka_use_pch(<target>): reuse the shared precompiled header.
function(torka_use_pch target)
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  target_precompile_headers(${target} REUSE_FROM torka_pch)
endfunction()

# Every target compiles its files as unity sources of eight (CMAKE_UNITY_BUILD,
# set at the top): a file's own code is small beside the Qt, standard and
# GoogleTest headers it parses, so a batch of eight costs little more than one,
# and the cold build on two cores takes about half the time. Names in a file's
# anonymous namespace are therefore shared with the other files of its batch;
# files that name their tables alike on purpose (one per bank, one per job) are
# kept apart with torka_apart_from_unity.
function(torka_apart_from_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# torka_module(<name> SOURCES ... [LIBS ...]): a static module library of
# PIC objects, later linked into libtorka.so and into its tests.
function(torka_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  torka_use_pch(${name})
endfunction()

# The source folder, for the inputs of tests and benchmarks. It is compiled
# into this one file only: a definition on every test would make each test's
# object differ between checkouts, and no clone would reuse the cached ones.
add_library(torka_source_dir STATIC ${CMAKE_SOURCE_DIR}/tests/SourceDir.cpp)
target_include_directories(torka_source_dir PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(torka_source_dir PRIVATE TORKA_BUILT_FROM="${CMAKE_SOURCE_DIR}")
target_link_libraries(torka_source_dir PUBLIC Qt6::Core)

# torka_test(<name> SOURCES ... [LIBS ...] [SHARDS <n>]): a GoogleTest program,
# registered with CTest as <n> entries <name>.1of<n> ... (one entry <name> when
# <n> is 1; TORKA_TEST_SHARDS when not given). Each entry is one process running
# every n-th case, through GoogleTest's own sharding: a process per case would
# start Qt, and in the sanitizer build its run-time, a thousand times a pass.
set(TORKA_TEST_SHARDS 2 CACHE STRING "CTest entries (processes) per test program")
function(torka_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${TORKA_TEST_SHARDS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_link_libraries(${name} PRIVATE torka_source_dir)
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_compile_options(${name} PRIVATE ${TORKA_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM torka_test_pch)
  torka_add_test_shards(${name} ${ARG_SHARDS})
endfunction()

# torka_add_test_shards(<program> <n>): the CTest entries of a GoogleTest program.
# `GTEST_FILTER=<pattern> ctest -R <program>` runs some of its cases.
function(torka_add_test_shards program shards)
  if(shards EQUAL 1)
    add_test(NAME ${program} COMMAND ${program})
    set_tests_properties(${program} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(entry ${program}.${number}of${shards})
    add_test(NAME ${entry} COMMAND ${program})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# torka_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark program (not a test).
function(torka_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} torka_source_dir
    benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  # The sanitizer build is for the tests; it builds a benchmark only when asked.
  if(TORKA_SANITIZE)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  torka_use_pch(${name})
endfunction()

# torka_add_folders(<dir>...): add the sub-folders; a missing one fails the
# configuration, so a renamed folder never drops its code or tests silently.
function(torka_add_folders)
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
  endforeach()
endfunction()
