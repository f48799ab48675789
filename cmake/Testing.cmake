# lirafon_add_test_suite(suite [LIBRARIES …])
# One executable for many tests, so that they share one build of their common headers (a
# precompiled header), one moc step and one link. Its tests are added with SUITE below; each is
# still its own ctest test, run as `suite <test name>`.
function(lirafon_add_test_suite suite)
  cmake_parse_arguments(SUITE "" "" "LIBRARIES" ${ARGN})
  add_executable(${suite})
  target_link_libraries(${suite} PRIVATE lirafon_test_main lirafon_test_support Qt6::Test ${SUITE_LIBRARIES})
  set_target_properties(${suite} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_precompile_headers(${suite} PRIVATE
    <QtTest> <QQmlEngine> <QQuickItem> <QQuickView> <QCoro/QCoroTask> <QJsonObject> <functional> <memory>)
endfunction()

# lirafon_add_test(name SOURCES … [SUITE suite] [LIBRARIES …] [DISPLAY] [KEYCHAIN] [SESSION_BUS]
#                  [TIMEOUT s])
# One QtTest test class (its file ends with LIRAFON_TEST_MAIN) registered with ctest, in a suite's
# executable or in one of its own. Every test runs offscreen in its own folders (see
# tests/support/test_environment.h), and never on the machine's own display or session bus: a
# test without a bus of its own finds the keychain and the media session unreachable. DISPLAY runs
# it on a private Xvfb display for OpenGL; KEYCHAIN runs it in a private D-Bus session with an
# unlocked keyring (every test that starts the client program); SESSION_BUS in a private D-Bus
# session alone, where no service starts on demand.
function(lirafon_add_test name)
  cmake_parse_arguments(TEST "DISPLAY;KEYCHAIN;SESSION_BUS" "TIMEOUT;SUITE" "SOURCES;LIBRARIES" ${ARGN})
  if(TEST_SUITE)
    target_sources(${TEST_SUITE} PRIVATE ${TEST_SOURCES})
    if(TEST_LIBRARIES)
      target_link_libraries(${TEST_SUITE} PRIVATE ${TEST_LIBRARIES})
    endif()
    set(command $<TARGET_FILE:${TEST_SUITE}> ${name})
  else()
    add_executable(${name} ${TEST_SOURCES})
    target_link_libraries(${name} PRIVATE lirafon_test_main lirafon_test_support Qt6::Test ${TEST_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    set(command $<TARGET_FILE:${name}>)
  endif()

  set(platform offscreen)
  if(TEST_KEYCHAIN)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/with_keyring.sh ${command})
  endif()
  if(TEST_SESSION_BUS)
    set(command dbus-run-session --config-file=${PROJECT_SOURCE_DIR}/tests/support/session_bus.conf -- ${command})
  endif()
  if(TEST_DISPLAY)
    set(command ${PROJECT_SOURCE_DIR}/tests/support/with_display.sh ${command})
    set(platform xcb)
  endif()
  if(NOT TEST_TIMEOUT)
    set(TEST_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${TEST_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_QUICK_CONTROLS_STYLE=Basic;LIRAFON_TEST_BUILD_DIR=${CMAKE_BINARY_DIR}"
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;DBUS_SESSION_BUS_ADDRESS=set:unix:path=/nonexistent/lirafon-test-bus")
  # A suite's tests carry its name, so that a tree that builds one suite runs just its tests.
  if(TEST_SUITE)
    set_tests_properties(${name} PROPERTIES LABELS ${TEST_SUITE})
  endif()
endfunction()
