# Install rules, the CMake package, the pkg-config file, and the Debian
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

# The pkg-config file finds its prefix from where it lies, so the same file
# serves an install into any prefix and the Debian package.
file(RELATIVE_PATH VESK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/vesk.pc.in ${PROJECT_BINARY_DIR}/vesk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vesk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

include(${PROJECT_SOURCE_DIR}/cmake/packaging.cmake)
