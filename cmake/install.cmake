# Install rules, the CMake package, the pkg-config file and the Debian
# packages. Two components: `runtime` (the front end, for people and hosts
# that run vesk) and `development` (headers, static libraries and package
# files, for programs that link the grammar).
include(CMakePackageConfigHelpers)

set(VESK_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vesk)

install(TARGETS vesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vesk RENAME copyright
        COMPONENT runtime)
# Where each shell looks for completions of installed programs.
install(FILES ${PROJECT_BINARY_DIR}/share/bash-completion/completions/vesk
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/share/zsh/vendor-completions/_vesk
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/share/fish/vendor_completions.d/vesk.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/share/man/man1/vesk.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

install(TARGETS vesk_argparse vesk_unicode vesk_cli EXPORT veskTargets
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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vesk-dev RENAME copyright
        COMPONENT development)

include(${PROJECT_SOURCE_DIR}/cmake/packaging.cmake)
