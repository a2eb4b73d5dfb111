# The tests of the Windows build, run under Wine (tests/win32/run_under_wine.sh). Each test
# program runs once, all its cases in one process: a Wine process takes a moment to start.

set(WINE_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/win32/run_under_wine.sh)
set(WINE_ENVIRONMENT TELVORIA_WINE_PREFIX=${CMAKE_BINARY_DIR}/wine-prefix)
foreach(group IN LISTS TEST_GROUPS)
    add_test(NAME Windows.${group}_tests COMMAND ${WINE_RUNNER} $<TARGET_FILE:${group}_tests>)
    set_tests_properties(Windows.${group}_tests PROPERTIES TIMEOUT 600
                                                           ENVIRONMENT "${WINE_ENVIRONMENT}")
endforeach()

# The Linux build beside this one answers first; the Windows build must answer the same, but for
# the clocks of the zones whose changes Wine's own zone data does not have yet.
set(TELVORIA_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "The Linux build whose answers the Windows build's are held against")
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME Windows.CommandLineAnswersAsOnLinux
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/win32/same_answers.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/cli/corpus.tsv
                 ${TELVORIA_LINUX_BUILD}/tests/telvoria_fixed_clock
                 --explained ${CMAKE_CURRENT_SOURCE_DIR}/win32/wine_zone_differences.txt
                             ${CMAKE_SOURCE_DIR}/res/country_zones.csv
                 -- ${WINE_RUNNER} $<TARGET_FILE:telvoria_fixed_clock>)
set_tests_properties(Windows.CommandLineAnswersAsOnLinux PROPERTIES
                     TIMEOUT 900 ENVIRONMENT "${WINE_ENVIRONMENT}")

# Every country's zone keeps the clocks it keeps on Linux, but where Wine's own zone data is
# older than the tz database (tests/win32/wine_zone_differences.txt says where and why).
add_test(NAME Windows.ZonesKeepTheClocksOfLinux
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/win32/same_zone_clocks.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/win32/wine_zone_differences.txt
                 ${TELVORIA_LINUX_BUILD}/tests/zone_clocks -- ${WINE_RUNNER} $<TARGET_FILE:zone_clocks>)
set_tests_properties(Windows.ZonesKeepTheClocksOfLinux PROPERTIES
                     TIMEOUT 600 ENVIRONMENT "${WINE_ENVIRONMENT}")

# The installer installs, answers from where it installed, and uninstalls without a trace.
if(TARGET windows_installer)
    if(TARGET telvoria-window)
        set(with_window 1)
    else()
        set(with_window 0)
    endif()
    add_test(NAME Windows.InstallerInstallsAndRemovesTelvoria
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/installer.sh ${TELVORIA_MSI} ${with_window})
    set_tests_properties(Windows.InstallerInstallsAndRemovesTelvoria PROPERTIES
                         TIMEOUT 300 ENVIRONMENT "${WINE_ENVIRONMENT}" RUN_SERIAL TRUE)
endif()

# The window program on a display, used as a user uses it: typed into, switched, closed.
if(TARGET telvoria-window)
    add_test(NAME Windows.WindowFindsSwitchesPagesAndCloses
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/win32/window_under_wine.sh
                     $<TARGET_FILE:telvoria-window> $<TARGET_FILE:window_probe>)
    set_tests_properties(Windows.WindowFindsSwitchesPagesAndCloses PROPERTIES
                         TIMEOUT 300 ENVIRONMENT "${WINE_ENVIRONMENT}" RUN_SERIAL TRUE)
endif()
