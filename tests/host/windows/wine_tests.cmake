# The Windows test programs: built by the cross build (CMakeLists.txt here) and run under Wine by
# the top-level ctest (WineTests.cmake).
set(LIRAFON_WINE_TESTS tst_command_line tst_win32_window tst_engine_window tst_lirafon_app)
