# Install rules, the CMake package, the pkg-config modules, and the Debian
# packages (the ZIP on Windows). Two components: `runtime` (the front end, for people and hosts
# that run vesk) and `development` (headers, static libraries and package
# files, for programs that link the grammar).
include(CMakePackageConfigHelpers)

set(VESK_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk)

install(TARGETS vesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
if(WIN32)
  # Beside vesk.exe in the ZIP, the licence and the README.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT runtime)
else()
  set(VESK_PACKAGE_MAINTAINER "The vesk authors <vesk@example.org>"
      CACHE STRING "Maintainer of the Debian packages, as `Name <address>`")
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

  # Each package's documents, as Debian policy asks: a machine-readable
  # copyright file and the Debian changelog, compressed. The changelog's date
  # is the configure time, or SOURCE_DATE_EPOCH where set, so two builds of one
  # commit give the same packages.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n+(.*)" _ "${license}")
  set(VESK_COPYRIGHT "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" license_text)
  # Each line indented by one space, an empty line written as ` .`.
  string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REPLACE "\n" "\n " license_text "${license_text}")
  set(VESK_LICENSE_TEXT " ${license_text}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/package/copyright @ONLY)
  string(TIMESTAMP VESK_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/package/changelog.Debian @ONLY)

  # Compressed as Debian policy asks: at the highest level and without the
  # name and time of the file, so the result depends on the content alone.
  find_program(VESK_GZIP gzip REQUIRED)
  set(compressed_documents ${PROJECT_BINARY_DIR}/package/changelog.Debian.gz ${PROJECT_BINARY_DIR}/package/vesk.1.gz)
  add_custom_command(OUTPUT ${compressed_documents}
                     COMMAND ${VESK_GZIP} -9n -c ${PROJECT_BINARY_DIR}/package/changelog.Debian
                             > ${PROJECT_BINARY_DIR}/package/changelog.Debian.gz
                     COMMAND ${VESK_GZIP} -9n -c ${PROJECT_BINARY_DIR}/share/man/man1/vesk.1
                             > ${PROJECT_BINARY_DIR}/package/vesk.1.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.Debian ${PROJECT_BINARY_DIR}/share/man/man1/vesk.1
                     VERBATIM)
  add_custom_target(vesk_compressed_documents ALL DEPENDS ${compressed_documents})
  add_dependencies(vesk_compressed_documents vesk_generated_docs)

  # The Debian changelog and lintian's overrides belong to the Debian
  # packages alone: they are components of their own, which a plain
  # `cmake --install` leaves out and the packages take in.
  foreach(package_component IN ITEMS "vesk|runtime" "vesk-dev|development")
    string(REPLACE "|" ";" package_component "${package_component}")
    list(GET package_component 0 package)
    list(GET package_component 1 component)
    install(FILES ${PROJECT_BINARY_DIR}/package/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
            COMPONENT ${component})
    install(FILES ${PROJECT_BINARY_DIR}/package/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
            COMPONENT ${component}_debian EXCLUDE_FROM_ALL)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides.in
                   ${PROJECT_BINARY_DIR}/package/${package}.lintian-overrides @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/package/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package} COMPONENT ${component}_debian
            EXCLUDE_FROM_ALL)
  endforeach()
  # Each shell's completion script, where that shell looks for completions
  # of installed programs: the build wrote share/ in that layout. (The
  # manual page is installed compressed, below.)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/ DESTINATION ${CMAKE_INSTALL_DATADIR} COMPONENT runtime
          PATTERN man EXCLUDE PATTERN completions.stamp EXCLUDE)
  install(FILES ${PROJECT_BINARY_DIR}/package/vesk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()

install(TARGETS vesk_argparse vesk_typed vesk_terminal vesk_unicode vesk_cli EXPORT veskTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/vesk ${PROJECT_BINARY_DIR}/include/vesk
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
        FILES_MATCHING PATTERN "*.hpp")
install(EXPORT veskTargets NAMESPACE vesk:: DESTINATION ${VESK_CMAKE_PACKAGE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/veskConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/veskConfig.cmake
                              INSTALL_DESTINATION ${VESK_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/veskConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/veskConfig.cmake ${PROJECT_BINARY_DIR}/veskConfigVersion.cmake
        DESTINATION ${VESK_CMAKE_PACKAGE_DIR} COMPONENT development)

# One pkg-config module per library, each requiring what its CMake target
# links, so that a program takes only the layers it uses: `vesk-typed` or
# `vesk-terminal` for a program's own command line, `vesk` for vesk's
# grammar. Each finds its prefix from where it lies, so the same files serve
# an install into any prefix and the Debian package.
file(RELATIVE_PATH VESK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(pc_version " = ${PROJECT_VERSION}")
# Each requires only the module just below it: the engine brings the Unicode
# helpers after it, and naming them again would list `-lvesk_unicode` twice.
set(pc_modules
    "vesk-unicode|vesk_unicode||Which characters vesk's messages escape"
    "vesk-argparse|vesk_argparse|vesk-unicode${pc_version}|The argument-parser engine of vesk, general and knowing nothing of vesk"
    "vesk-typed|vesk_typed|vesk-argparse${pc_version}|Command lines declared as C++ records and parsed into them"
    "vesk-terminal|vesk_terminal|vesk-typed${pc_version}|The typed layer and the call that runs a program's command line on a terminal"
    "vesk|vesk_cli|vesk-typed${pc_version}|${PROJECT_DESCRIPTION}")
foreach(pc_entry IN LISTS pc_modules)
  string(REPLACE "|" ";" pc_entry "${pc_entry}")
  list(GET pc_entry 0 pc_module)
  list(GET pc_entry 1 pc_library)
  list(GET pc_entry 2 pc_requires)
  list(GET pc_entry 3 pc_description)
  # The headers and the language level, once, from the module every other requires.
  set(pc_cflags "")
  set(pc_libs_extra "")
  if(pc_module STREQUAL "vesk-argparse")
    set(pc_libs_extra " -pthread")  # completion runs a program's function on a thread of its own
  endif()
  if(pc_module STREQUAL "vesk-unicode")
    set(pc_cflags "-I\${includedir} -std=c++20")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/vesk.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc_module}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc_module}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT development)
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/packaging.cmake)
