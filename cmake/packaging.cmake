# SPDX-License-Identifier: MIT
# Installing like a Debian program: the manual page clavitor(1), compressed as
# Debian keeps its pages, the installed README and the instructor's guide among the
# documents, and a .deb from `cpack -G DEB` that depends on the runtime
# libraries the program links and recommends the ones it loads when needed.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/clavitor.1.in ${CMAKE_BINARY_DIR}/clavitor.1 @ONLY)
find_program(CLAVITOR_GZIP gzip)
if(CLAVITOR_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/clavitor.1.gz
    COMMAND ${CLAVITOR_GZIP} -9nkf ${CMAKE_BINARY_DIR}/clavitor.1
    DEPENDS ${CMAKE_BINARY_DIR}/clavitor.1
    COMMENT "Compressing the manual page")
  add_custom_target(clavitor_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/clavitor.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/clavitor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${CMAKE_BINARY_DIR}/clavitor.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
# The project's README tells how to build from the source tree; an installed
# system gets one that speaks of the installed program.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/README.installed.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/docs/INSTRUCTOR.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's maintainer, in the Debian form "Name <address>". The default
# names the authors at a reserved example domain; whoever builds the package for
# a school or a distribution gives their own.
set(CLAVITOR_MAINTAINER "The Clavitor authors <clavitor@example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
# The Debian revision of the package: 1.0.0-1 is the first package of 1.0.0.
set(CLAVITOR_DEBIAN_REVISION 1)
set(CLAVITOR_DEBIAN_VERSION "${PROJECT_VERSION}-${CLAVITOR_DEBIAN_REVISION}")

# The licence in Debian's machine-readable form, and the package's changelog,
# compressed as Debian keeps it.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian's overrides, each with its reason in the file.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME clavitor)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
if(CLAVITOR_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    COMMAND ${CLAVITOR_GZIP} -9nkf ${CMAKE_BINARY_DIR}/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian
    COMMENT "Compressing the Debian changelog")
  add_custom_target(clavitor_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME clavitor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CLAVITOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CLAVITOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CLAVITOR_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom typing tutor for the terminal")
# The long description, in lines of at most 80 columns as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Students sign in, learn where the keys are, type graded lessons that are
timed and scored, and keep a report card; a word game flashes words to
retype from memory; the instructor has a password-guarded command module
and an editor for exams and game words. Runs in a terminal of 80x25 or more.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The installed program without its symbol tables and debug information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: what the executable links, as dpkg-shlibdeps finds it (libc,
# ncursesw, tinfo), and libsodium, which it opens at the first password;
# without dpkg-dev the same list by name.
find_program(CLAVITOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CLAVITOR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsodium23")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libncursesw6, libtinfo6, libsodium23")
endif()
# The maintainer script makes the group clavitor (with adduser) and installs the
# program setgid clavitor where no dpkg-statoverride says otherwise.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Loaded when first needed: sound, printing, the X11 lock keys.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libcups2, libx11-6")
# The source tarball is made by scripts/dist from exactly the files git tracks.
# `cpack --config CPackSourceConfig.cmake` makes one of the same name from the
# source folder, leaving out what git ignores there (build folders, editor
# files) and git's own files and worktrees.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" clavitor_source_re "${CMAKE_CURRENT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME clavitor-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "^${clavitor_source_re}/build[^/]*/" "^${clavitor_source_re}/\\.git(/|$)"
    "^${clavitor_source_re}/\\.wt/" "\\.swp$")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack_project.cmake)
include(CPack)
