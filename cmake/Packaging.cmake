# The Debian package (`./build.sh package`): CPack's DEB generator over the install rules.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telvoria)
# What the program does, in one line: the package's synopsis and the manual page's NAME line.
set(TELVORIA_SUMMARY "look up STD, ISD and vehicle codes, phone numbers and the time there")
# Debian versions have three numbers; the fourth belongs to the program's own version resource.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_PACKAGE_VENDOR "${TELVORIA_CREDIT}")
set(CPACK_PACKAGE_CONTACT "${TELVORIA_CREDIT} <${TELVORIA_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TELVORIA_WEBSITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TELVORIA_SUMMARY}")
# Without it CPack would fall back to CMake's own placeholder text.
set(CPACK_PACKAGE_DESCRIPTION
    "Telvoria is a small desktop lookup utility that answers four questions, from
tables built into the program and without a network connection:

 - which Indian STD (trunk-dialling) code belongs to a place, and which places
   a code belongs to;
 - which ISD (international dialling) code belongs to a country, and what the
   standard time and the clocks there show now;
 - which place an Indian vehicle registration code or number stands for;
 - where a phone number belongs, and what time it is there.

A code browser lists the STD codes state by state. The same lookups answer on
the command line, as text, tsv or json.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A Debian revision: the changelog is then changelog.Debian.gz, as for a packaged upstream.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are those of the libraries the program links, found by dpkg-shlibdeps and
# added to these: the clock times of the countries come from the system's time-zone database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# What Debian asks of every package, in /usr/share/doc/telvoria: the machine-readable
# copyright file, naming the maker as the holder, and the changelog.
set(TELVORIA_DEBIAN_VERSION "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(TELVORIA_COPYRIGHT_YEAR 2026)
# The licence's terms from LICENSE, each line indented, an empty one as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(TELVORIA_LICENSE_TEXT " ${terms}")
set(package_files ${CMAKE_BINARY_DIR}/package)
configure_file(res/debian/copyright.in ${package_files}/copyright @ONLY)
configure_file(res/debian/changelog.in ${package_files}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${package_files}/changelog.Debian.gz
                   COMMAND ${GZIP} -9nfk ${package_files}/changelog.Debian
                   DEPENDS ${package_files}/changelog.Debian)
set(docs ${CMAKE_INSTALL_DATADIR}/doc/telvoria)
install(FILES ${package_files}/copyright ${package_files}/changelog.Debian.gz DESTINATION ${docs})
install(FILES res/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME telvoria)
set(package_outputs ${package_files}/changelog.Debian.gz)

# The manual page, made from the program's own --help and --version, so that it never drifts
# from the program.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    add_custom_command(
        OUTPUT ${package_files}/telvoria.1
        COMMAND ${HELP2MAN} --no-info --section 1 --source "${TELVORIA_CREDIT}"
                --name "${TELVORIA_SUMMARY}"
                --output ${package_files}/telvoria.1 $<TARGET_FILE:telvoria>
        COMMAND ${GZIP} -9nfk ${package_files}/telvoria.1
        DEPENDS telvoria
        BYPRODUCTS ${package_files}/telvoria.1.gz
        COMMENT "Writing the manual page telvoria.1 with help2man")
    install(FILES ${package_files}/telvoria.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND package_outputs ${package_files}/telvoria.1)
else()
    message(STATUS "help2man not found: no manual page (./build.sh installs it)")
endif()
add_custom_target(package_files ALL DEPENDS ${package_outputs})

# Debian strips the compiler's notes (.comment) along with the symbols; CPack's strip keeps it.
find_program(OBJCOPY NAMES ${CMAKE_OBJCOPY} objcopy)
if(OBJCOPY)
    foreach(installed "${CMAKE_INSTALL_BINDIR}/telvoria"
                      "${CMAKE_INSTALL_LIBEXECDIR}/telvoria/telvoria-window")
        install(CODE "execute_process(COMMAND \"${OBJCOPY}\" --remove-section=.comment
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\"
                      COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endif()

include(CPack)
