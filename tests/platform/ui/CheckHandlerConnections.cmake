# Fails when a screen connects a handler around the guard (platform/ui's
# ConnectHandler or Guard): Qt does not carry an exception through its event
# loop, so a handler connected plainly that raises leaves the program in an
# undefined state instead of showing the error. Outside platform/ no plain
# QObject::connect is taken at all; inside platform/ a clicked or triggered
# (or timer's timeout) signal is connected plainly only by the controls that run
# their handlers through Guard themselves (the files listed below).
# Run as: cmake -DSOURCE_DIR=... -P CheckHandlerConnections.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(guarded_controls
  platform/ui/Controls.cpp
  platform/ui/DataChoices.cpp
  platform/ui/DataNavigator.cpp
  platform/ui/Timer.cpp)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(tests|bench|tools|cmake)/" OR source MATCHES "^(build[^/]*|\\.git)/")
    continue()
  endif()
  if(source MATCHES "^platform/")
    if(source IN_LIST guarded_controls)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines
      REGEX "(^|[^A-Za-z_])connect[ \t]*\\(.*::(clicked|triggered|idClicked|timeout)[^A-Za-z_]")
  else()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "(^|[^A-Za-z_])connect[ \t]*\\(")
  endif()
  if(lines)
    list(APPEND offenders "${source}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "handlers connected without the guard (use ui::ConnectHandler):\n  ${text}")
endif()
