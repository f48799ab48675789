# cmake -DCHECK=<CheckLayers.cmake> -P check_fixtures.cmake
# Runs the layers check on each fixture beside this file (an app/ tree, and expected.txt with the
# faults the check must report, one a line) and fails unless the check fails reporting exactly
# those faults.
cmake_minimum_required(VERSION 3.25)

file(GLOB fixtures LIST_DIRECTORIES true ${CMAKE_CURRENT_LIST_DIR}/*)
set(mismatches "")
foreach(fixture IN LISTS fixtures)
  if(NOT IS_DIRECTORY ${fixture})
    continue()
  endif()
  get_filename_component(name ${fixture} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${fixture}/app -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
  # The check lists each fault on a line of its own, after "  - ".
  string(REPLACE "\n" ";" lines "${output}")
  list(FILTER lines INCLUDE REGEX "^  - ")
  list(TRANSFORM lines REPLACE "^  - " "")
  list(SORT lines)
  file(STRINGS ${fixture}/expected.txt expected)
  list(SORT expected)
  if(result EQUAL 0 OR NOT lines STREQUAL expected)
    list(JOIN lines "\n    " reported)
    list(JOIN expected "\n    " wanted)
    list(APPEND mismatches "${name} (exit ${result}):\n  reported\n    ${reported}\n  expected\n    ${wanted}")
  endif()
endforeach()

if(mismatches)
  list(JOIN mismatches "\n" text)
  message(FATAL_ERROR "The layers check reported other faults than its fixtures expect:\n${text}")
endif()
message(STATUS "The layers check reports exactly the faults of each fixture.")
