# Fails the build of a Windows executable that needs any DLL other than Windows' own: it must run
# on a bare Windows, from a folder of its own or a portable zip.
#   telvoria_check_windows_imports(TARGET)

# System DLLs of every Windows 10 and 11, in upper case.
set(TELVORIA_WINDOWS_DLLS
    ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL IMM32.DLL KERNEL32.DLL MSIMG32.DLL
    MSVCRT.DLL OLE32.DLL OLEACC.DLL OLEAUT32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL UXTHEME.DLL
    VERSION.DLL WS2_32.DLL)

function(telvoria_check_windows_imports target)
    find_program(TELVORIA_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TELVORIA_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
                "-DALLOWED=${TELVORIA_WINDOWS_DLLS}" -P ${CMAKE_SOURCE_DIR}/cmake/WindowsImports.cmake
        VERBATIM)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_policy(SET CMP0057 NEW)
    execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objdump cannot read ${FILE}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    set(foreign "")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" dll "${import}")
        string(STRIP "${dll}" dll)
        string(TOUPPER "${dll}" upper)
        if(NOT upper IN_LIST ALLOWED AND NOT upper MATCHES "^API-MS-WIN-")
            list(APPEND foreign ${dll})
        endif()
    endforeach()
    if(foreign)
        file(REMOVE ${FILE})
        message(FATAL_ERROR "${FILE} needs DLLs that Windows does not have: ${foreign}")
    endif()
endif()
