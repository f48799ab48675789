# lirafon_add_test(name SOURCES … [LIBRARIES …] [DISPLAY] [KEYCHAIN] [TIMEOUT s])
# One QtTest program registered with ctest. Every test runs offscreen in its own folders (see
# tests/support/test_environment.h). DISPLAY runs it under Xvfb for OpenGL; KEYCHAIN runs it in a
# private D-Bus session with an unlocked keyring.
function(lirafon_add_test name)
  cmake_parse_arguments(TEST "DISPLAY;KEYCHAIN" "TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE lirafon_test_support Qt6::Test ${TEST_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)

  set(command $<TARGET_FILE:${name}>)
  set(platform offscreen)
  if(TEST_KEYCHAIN)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/with_keyring.sh ${command})
  endif()
  if(TEST_DISPLAY)
    set(command xvfb-run -a -s "-screen 0 2560x1600x24" ${command})
    set(platform xcb)
  endif()
  if(NOT TEST_TIMEOUT)
    set(TEST_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${TEST_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_QUICK_CONTROLS_STYLE=Basic;LIRAFON_TEST_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(TEST_DISPLAY)
    # xvfb-run -a races for a free display when several start at once.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endfunction()
