# The Windows installer (an MSI made by wixl, from msitools) and the portable zip, both in the
# build folder: Telvoria-<version>-x64.msi and Telvoria-<version>-x64.zip.

find_program(WIXL wixl)
find_program(ZIP zip)
# What is shipped is gathered in package/ under the names it ships with: wixl takes file names
# relative to where it runs.
set(staging ${CMAKE_BINARY_DIR}/package)
set(CONSOLE_PROGRAM telvoria.com)
set(stage_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:telvoria> ${staging}/telvoria.com
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${staging}/LICENSE.txt)
set(package_files telvoria.com LICENSE.txt)
set(package_targets telvoria)
if(TARGET telvoria-window)
    # The window program, Telvoria.exe: what the Start menu opens.
    list(APPEND stage_commands
         COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:telvoria-window> ${staging}/Telvoria.exe)
    list(APPEND package_files Telvoria.exe)
    list(APPEND package_targets telvoria-window)
    set(WINDOW_COMPONENT
        "          <Component Id=\"Window\" Guid=\"c47f1e2a-9b35-4d08-a6e1-8f2d5b7c3e19\" Win64=\"yes\">
            <File Id=\"TelvoriaExe\" Name=\"Telvoria.exe\" Source=\"Telvoria.exe\" KeyPath=\"yes\"/>
          </Component>")
    set(WINDOW_COMPONENT_REF "      <ComponentRef Id=\"Window\"/>")
    set(START_MENU_TARGET Telvoria.exe)
    set(ICON_SOURCE Telvoria.exe)
else()
    # Until the window program builds on Windows, the entry starts the console program, which
    # would start it.
    set(WINDOW_COMPONENT "")
    set(WINDOW_COMPONENT_REF "")
    set(START_MENU_TARGET telvoria.com)
    set(ICON_SOURCE telvoria.com)
endif()
configure_file(${CMAKE_SOURCE_DIR}/res/win32/Telvoria.wxs.in ${staging}/Telvoria.wxs @ONLY)

set(TELVORIA_MSI ${CMAKE_BINARY_DIR}/Telvoria-${PROJECT_VERSION}-x64.msi)
set(TELVORIA_ZIP ${CMAKE_BINARY_DIR}/Telvoria-${PROJECT_VERSION}-x64.zip)
if(WIXL)
    add_custom_command(OUTPUT ${TELVORIA_MSI}
        ${stage_commands}
        COMMAND ${WIXL} -a x64 -o ${TELVORIA_MSI} Telvoria.wxs
        WORKING_DIRECTORY ${staging}
        DEPENDS ${package_targets} ${staging}/Telvoria.wxs ${CMAKE_SOURCE_DIR}/LICENSE
        COMMENT "Making the installer ${TELVORIA_MSI}")
    add_custom_target(windows_installer ALL DEPENDS ${TELVORIA_MSI})
endif()
if(ZIP)
    # Portable: the programs and the licence in one folder, run from wherever it is unpacked.
    add_custom_command(OUTPUT ${TELVORIA_ZIP}
        ${stage_commands}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${TELVORIA_ZIP}
        COMMAND ${ZIP} -q -X ${TELVORIA_ZIP} ${package_files}
        WORKING_DIRECTORY ${staging}
        DEPENDS ${package_targets} ${CMAKE_SOURCE_DIR}/LICENSE
        COMMENT "Making the portable zip ${TELVORIA_ZIP}")
    add_custom_target(windows_zip ALL DEPENDS ${TELVORIA_ZIP})
endif()
