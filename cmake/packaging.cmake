# Debian packages, made with `cpack -G DEB` in the build folder (on Windows,
# a ZIP made with `cpack`): `vesk` for
# people (the front end) and `vesk-dev` for developers (headers, static
# libraries, the CMake package and the pkg-config modules).
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VENDOR "The vesk authors")
# CPackDeb puts the package summary before each component's description
# unless the summary is CPack's default; each description below begins with
# its own synopsis line, so the summary is left at that default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_CONTACT "${VESK_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
if(WIN32)
  # A ZIP of the front end: vesk.exe, LICENSE and the README.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME vesk-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};vesk;runtime;/")
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# The programs go in stripped, as Debian policy asks; the static libraries
# keep their symbols.
set(CPACK_STRIP_FILES ON)
# One package per group: each takes its component and that component's
# Debian-only files.
set(CPACK_COMPONENTS_ALL runtime runtime_debian development development_debian)
set(CPACK_COMPONENT_RUNTIME_GROUP front_end)
set(CPACK_COMPONENT_RUNTIME_DEBIAN_GROUP front_end)
set(CPACK_COMPONENT_DEVELOPMENT_GROUP library)
set(CPACK_COMPONENT_DEVELOPMENT_DEBIAN_GROUP library)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_FRONT_END_PACKAGE_NAME vesk)
set(CPACK_DEBIAN_FRONT_END_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FRONT_END_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FRONT_END_DESCRIPTION
    "parse-only front end of the vesk command line\nThe vesk front end parses a vesk command line and prints the record it\nparsed, the help, the version or the error. It performs no command.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME vesk-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "libstdc++-12-dev | libstdc++-dev")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SUGGESTS "cmake, pkg-config")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "command-line definition of vesk (C++20 static libraries and headers)\nThe grammar of vesk, its typed records, the parse entry\nvesk::cli::parse_command_line and the one-line rendering of records, with\nthe general argument-parser engine beneath them. Includes the CMake package\n(find_package(vesk)) and pkg-config modules (vesk-typed, vesk-terminal, vesk\nfor the grammar).")

include(CPack)
