# Fails when a source file outside platform/db includes the engine's header
# (sqlite3.h): the rest of the tree reaches the database through the platform.
# Benchmarks and the tests of platform/db, which compare with the engine itself,
# may include it. ALLOWED lists further files (relative paths, comma-separated)
# that may. Run as: cmake -DSOURCE_DIR=... [-DALLOWED=a,b] -P CheckEngineHeader.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc ${SOURCE_DIR}/*.c)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(platform/db|bench|tests/platform/db)/" OR source MATCHES "^(build[^/]*|\\.git)/")
    continue()
  endif()
  if(source IN_LIST ALLOWED)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]sqlite3\\.h[>\"]")
  if(lines)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "sqlite3.h is included outside platform/db:\n  ${text}")
endif()
