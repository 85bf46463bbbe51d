# Shared build helpers.

# One precompiled header for every target: the standard library and QtCore
# pieces that nearly every file includes. Targets reuse it, so it is built once.
add_library(torka_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(torka_pch PUBLIC Qt6::Core)
target_precompile_headers(torka_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set_target_properties(torka_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# The targets that hold screens (SCREENS in torka_module and torka_test) take
# these instead: the same plus the Qt Widgets headers, which a screen's unity
# source would otherwise parse on its own. Their compile definitions are the
# screens' own (Widgets, PrintSupport), as the header's validity requires.
add_library(torka_pch_screens STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(torka_pch_screens PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(torka_pch_screens PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_screens.h)
set_target_properties(torka_pch_screens PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# The test programs' own code is compiled without optimization: their assertions
# compile two to three times faster so, and the code they test keeps the
# build's optimization (and, in the sanitizer build, its checks). In the sanitizer
# build that code is checked by AddressSanitizer alone: UndefinedBehaviorSanitizer's
# checks of the assertions themselves were a third of a test source's compile time,
# and the library, the host and the tools they call keep both sanitizers. It has no
# line tables there either (an eighth of a test source's compile time): a failed
# assertion names its own file and line, and a sanitizer's report gives the lines of
# the code under test and the names of the test's functions.
set(TORKA_TEST_COMPILE_OPTIONS -O0)
if(TORKA_SANITIZE)
  list(APPEND TORKA_TEST_COMPILE_OPTIONS -fno-sanitize=undefined -g0)
endif()

# The tests' precompiled header: the shared one plus GoogleTest and the file
# helpers most tests use; made only in a build that holds the tests.
if(TORKA_TESTS)
  add_library(torka_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(torka_test_pch PUBLIC Qt6::Core GTest::gtest)
  target_compile_options(torka_test_pch PRIVATE ${TORKA_TEST_COMPILE_OPTIONS})
  target_precompile_headers(torka_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/test_pch.h)
  set_target_properties(torka_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  add_library(torka_test_pch_screens STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(torka_test_pch_screens PUBLIC Qt6::Widgets Qt6::PrintSupport GTest::gtest)
  target_compile_options(torka_test_pch_screens PRIVATE ${TORKA_TEST_COMPILE_OPTIONS})
  target_precompile_headers(torka_test_pch_screens PRIVATE ${CMAKE_SOURCE_DIR}/cmake/test_pch_screens.h)
  set_target_properties(torka_test_pch_screens PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endif()

# torka_plain_mocs(<target>): the target's moc source compiles without the
# precompiled header. Files defining QObject classes include their own moc output,
# so it is nearly always empty, and loading the header would be all its compile time.
function(torka_plain_mocs target)
  get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT autogen_dir)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(autogen_dir ${binary_dir}/${target}_autogen)
  endif()
  set_source_files_properties(${autogen_dir}/mocs_compilation.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# torka_use_pch(<target> [SCREENS]): reuse the shared precompiled header, or
# the screens' one.
function(torka_use_pch target)
  cmake_parse_arguments(ARG "SCREENS" "" "" ${ARGN})
  set(pch torka_pch)
  if(ARG_SCREENS)
    set(pch torka_pch_screens)
  endif()
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  target_precompile_headers(${target} REUSE_FROM ${pch})
  torka_plain_mocs(${target})
endfunction()

# Every target compiles its files as unity sources of eight (CMAKE_UNITY_BUILD,
# set at the top): a file's own code is small beside the Qt, standard and
# GoogleTest headers it parses, so a batch of eight costs little more than one,
# and the cold build on two cores takes about half the time. Names in a file's
# anonymous namespace are therefore shared with the other files of its batch;
# files that name their tables alike on purpose (one per bank, one per job) are
# kept apart with torka_apart_from_unity. A file defining a QObject class
# includes its "moc_<name>.cpp" at its end, so the moc output compiles in the
# file's unity source and not in a separate per-target source.
function(torka_apart_from_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# torka_module(<name> SOURCES ... [LIBS ...] [SCREENS]): a static module library
# of PIC objects, later linked into libtorka.so and into its tests. SCREENS: its
# files are mostly screens (the screens' precompiled header).
function(torka_module name)
  cmake_parse_arguments(ARG "SCREENS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # The form headers the module generates, for the modules and tests that drive its screens.
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_SCREENS)
    torka_use_pch(${name} SCREENS)
  else()
    torka_use_pch(${name})
  endif()
endfunction()

# The source folder, for the inputs of tests and benchmarks. It is compiled
# into this one file only: a definition on every test would make each test's
# object differ between checkouts, and no clone would reuse the cached ones.
add_library(torka_source_dir STATIC ${CMAKE_SOURCE_DIR}/tests/SourceDir.cpp)
target_include_directories(torka_source_dir PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(torka_source_dir PRIVATE TORKA_BUILT_FROM="${CMAKE_SOURCE_DIR}")
target_link_libraries(torka_source_dir PUBLIC Qt6::Core)
set_target_properties(torka_source_dir PROPERTIES AUTOMOC OFF AUTOUIC OFF)

# torka_test(<name> SOURCES ... [LIBS ...] [SHARDS <n>] [SCREENS]): a GoogleTest program,
# registered with CTest as <n> entries <name>.1of<n> ... (one entry <name> when
# <n> is 1; TORKA_TEST_SHARDS when not given). Each entry is one process running
# every n-th case, through GoogleTest's own sharding: a process per case would
# start Qt, and in the sanitizer build its run-time, a thousand times a pass.
# SCREENS: its cases drive screens (the screens' precompiled header).
set(TORKA_TEST_SHARDS 2 CACHE STRING "CTest entries (processes) per test program")
function(torka_test name)
  cmake_parse_arguments(ARG "SCREENS" "SHARDS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${TORKA_TEST_SHARDS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_link_libraries(${name} PRIVATE torka_source_dir)
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_compile_options(${name} PRIVATE ${TORKA_TEST_COMPILE_OPTIONS})
  if(ARG_SCREENS)
    target_precompile_headers(${name} REUSE_FROM torka_test_pch_screens)
  else()
    target_precompile_headers(${name} REUSE_FROM torka_test_pch)
  endif()
  torka_plain_mocs(${name})
  torka_add_test_shards(${name} ${ARG_SHARDS})
endfunction()

# torka_add_test_shards(<program> <n>): the CTest entries of a GoogleTest program.
# `GTEST_FILTER=<pattern> ctest -R <program>` runs some of its cases.
# The tests' installation key of the sealed secrets is the build folder's, never the user's own.
function(torka_add_test_shards program shards)
  set(key "TORKA_CHAVE_SEGREDOS=${CMAKE_BINARY_DIR}/test-keys/segredos.chave")
  if(shards EQUAL 1)
    add_test(NAME ${program} COMMAND ${program})
    set_tests_properties(${program} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${key}")
    torka_test_cost(${program})
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(entry ${program}.${number}of${shards})
    add_test(NAME ${entry} COMMAND ${program})
    set_tests_properties(${entry} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;${key};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    torka_test_cost(${entry})
  endforeach()
endfunction()

# torka_test_cost(<entry>): the entry's COST, its seconds in tests/test_costs.txt. CTest
# starts the costliest entries first, so a fresh build folder (CI's, which has no timings
# of its own yet) does not end with one long program running alone on its two cores. An
# entry the table does not list yet counts as a long one.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/test_costs.txt)
function(torka_test_cost entry)
  get_property(loaded GLOBAL PROPERTY torka_test_costs_loaded)
  if(NOT loaded)
    file(STRINGS ${CMAKE_SOURCE_DIR}/tests/test_costs.txt lines REGEX "^[^# ]+ +[0-9.]+$")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^([^ ]+) +([0-9.]+)$" matched "${line}")
      set_property(GLOBAL PROPERTY "torka_test_cost:${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
    endforeach()
    set_property(GLOBAL PROPERTY torka_test_costs_loaded ON)
  endif()
  get_property(cost GLOBAL PROPERTY "torka_test_cost:${entry}")
  if("${cost}" STREQUAL "")
    set(cost 60)
  endif()
  set_tests_properties(${entry} PROPERTIES COST ${cost})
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

# In the sanitizer build the form classes uic writes are compiled at -O0
# (cmake/uic_forms_O0.sh.in says why); the optimised build keeps uic as it is.
if(TORKA_SANITIZE)
  get_target_property(torka_real_uic Qt6::uic IMPORTED_LOCATION_RELEASE)
  if(NOT torka_real_uic)
    get_target_property(torka_real_uic Qt6::uic IMPORTED_LOCATION)
  endif()
  set(TORKA_REAL_UIC ${torka_real_uic})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/uic_forms_O0.sh.in ${CMAKE_BINARY_DIR}/uic_forms_O0.sh
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
  set(TORKA_FORMS_UIC ${CMAKE_BINARY_DIR}/uic_forms_O0.sh)
endif()

# torka_autogen_where_needed(<dir>): Qt's code generators for the targets of <dir> and
# its sub-folders that need them, and for no other. AUTOMOC where a source, or the
# header beside a source, declares a QObject class (or includes its moc output);
# AUTOUIC where the target holds a Designer form (a .ui source, or one beside a source
# that includes its header). A target that includes another module's form header
# takes the header that module generated (its autogen folder is a public include of
# the module) instead of generating it again. A target with neither would still get
# its own generator step and an empty moc source to compile.
function(torka_autogen_where_needed dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(moc OFF)
    set(uic OFF)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      if(path MATCHES "\\.ui$")
        set(uic ON)
        continue()
      endif()
      set(candidates ${path})
      if(path MATCHES "\\.cpp$")
        string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
        list(APPEND candidates ${header})
      endif()
      foreach(file IN LISTS candidates)
        if(NOT EXISTS ${file} OR NOT file MATCHES "\\.(h|cpp)$")
          continue()
        endif()
        _torka_qt_markers(${file} markers)
        if("moc" IN_LIST markers)
          set(moc ON)
        endif()
        if("uic" IN_LIST markers)
          set(uic ON)
        endif()
      endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC ${moc} AUTOUIC ${uic})
    if(uic AND TORKA_FORMS_UIC)
      set_target_properties(${target} PROPERTIES AUTOUIC_EXECUTABLE ${TORKA_FORMS_UIC})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    torka_autogen_where_needed(${sub})
  endforeach()
endfunction()

# What a file asks of Qt's generators, read once per file: "moc" for a QObject class
# or an included moc output, "uic" for an included form header whose form lies beside it.
function(_torka_qt_markers file out)
  get_property(known GLOBAL PROPERTY "torka_qt_markers:${file}" SET)
  if(NOT known)
    set(markers none)
    file(STRINGS ${file} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include [\"<](moc_|[^\">]*\\.moc)")
    if(moc_lines)
      list(APPEND markers moc)
    endif()
    file(STRINGS ${file} uic_lines REGEX "#include [\"<]ui_[^\">]*\\.h")
    cmake_path(GET file PARENT_PATH folder)
    foreach(line IN LISTS uic_lines)
      string(REGEX REPLACE ".*#include [\"<]ui_([^\">]*)\\.h.*" "\\1" form "${line}")
      if(EXISTS ${folder}/${form}.ui)
        list(APPEND markers uic)
        break()
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY "torka_qt_markers:${file}" "${markers}")
  endif()
  get_property(markers GLOBAL PROPERTY "torka_qt_markers:${file}")
  set(${out} "${markers}" PARENT_SCOPE)
endfunction()
