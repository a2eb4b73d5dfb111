# The tests of the Windows build, run under Wine (tests/win32/run_under_wine.sh). Each test
# program runs once, all its cases in one process: a Wine process takes a moment to start.

set(WINE_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/win32/run_under_wine.sh)
set(WINE_ENVIRONMENT TELVORIA_WINE_PREFIX=${CMAKE_BINARY_DIR}/wine-prefix)
foreach(group IN LISTS TEST_GROUPS)
    add_test(NAME Windows.${group}_tests COMMAND ${WINE_RUNNER} $<TARGET_FILE:${group}_tests>)
    set_tests_properties(Windows.${group}_tests PROPERTIES TIMEOUT 600
                                                           ENVIRONMENT "${WINE_ENVIRONMENT}")
endforeach()
