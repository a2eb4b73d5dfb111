# The Debian package (`./build.sh package`): CPack's DEB generator over the install rules.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telvoria)
# Debian versions have three numbers; the fourth belongs to the program's own version resource.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_PACKAGE_VENDOR "${TELVORIA_CREDIT}")
set(CPACK_PACKAGE_CONTACT "${TELVORIA_CREDIT} <${TELVORIA_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TELVORIA_WEBSITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline lookup of Indian STD, ISD and vehicle codes")
# Without it CPack would fall back to CMake's own placeholder text.
set(CPACK_PACKAGE_DESCRIPTION
    "Telvoria is a small desktop lookup utility that answers, from tables built into
the program and without a network connection:

 - which Indian STD (trunk-dialling) code belongs to a place, and which places
   a code belongs to;
 - which ISD (international dialling) code belongs to a country, and what the
   standard time there is now;
 - which place an Indian vehicle registration code stands for.

A code browser lists the STD codes state by state.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies are those of the libraries the program links, found by dpkg-shlibdeps and
# added to these: the clock times of the countries come from the system's time-zone database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
