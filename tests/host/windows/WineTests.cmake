# The Wine tests of the Windows program, registered with the top-level ctest. The programs come from
# the cross build of host/windows. All of them share one Wine prefix, made anew once per ctest run
# (the fixture), and run one at a time under a screen larger than the largest window they make.
if(LIRAFON_WINDOWS_HOST)
  include(${CMAKE_CURRENT_LIST_DIR}/wine_tests.cmake)
  set(wine_runner ${CMAKE_CURRENT_LIST_DIR}/run_under_wine.sh)
  set(wine_display ${PROJECT_SOURCE_DIR}/tests/support/with_display.sh)
  set(wine_environment "WINEPREFIX=${CMAKE_BINARY_DIR}/tests/wine-prefix")

  add_test(NAME wine_prefix COMMAND ${wine_display} ${wine_runner} --new-prefix)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix RESOURCE_LOCK wine_prefix
    ENVIRONMENT "${wine_environment}" TIMEOUT 300)

  foreach(test IN LISTS LIRAFON_WINE_TESTS)
    add_test(NAME wine_${test} COMMAND ${wine_display} ${wine_runner} ${CMAKE_BINARY_DIR}/windows/bin/${test}.exe)
    set_tests_properties(wine_${test} PROPERTIES FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_prefix
      ENVIRONMENT "${wine_environment}" TIMEOUT 180)
  endforeach()
endif()
