# cmake --install: the shared library with its header, a CMake package (find_package(avatar_module), target
# avatar_module::avatar_module) and a pkg-config file (avatar_module), and the executable with its built-in
# resources in <prefix>/share/avatar-module/resources, where both find them from their own place.
include(CMakePackageConfigHelpers)
set(avm_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/avatar_module)

install(TARGETS avm_avatar_module EXPORT avatar_module_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/app/avatar_module.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS avatar-module RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/avatar-module/resources)

install(EXPORT avatar_module_targets NAMESPACE avatar_module:: FILE avatar_moduleTargets.cmake
  DESTINATION ${avm_cmake_dir})
file(WRITE ${PROJECT_BINARY_DIR}/avatar_moduleConfig.cmake.in
  "@PACKAGE_INIT@\ninclude(\"\${CMAKE_CURRENT_LIST_DIR}/avatar_moduleTargets.cmake\")\n")
configure_package_config_file(${PROJECT_BINARY_DIR}/avatar_moduleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/avatar_moduleConfig.cmake INSTALL_DESTINATION ${avm_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/avatar_moduleConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/avatar_moduleConfig.cmake ${PROJECT_BINARY_DIR}/avatar_moduleConfigVersion.cmake
  DESTINATION ${avm_cmake_dir})

file(RELATIVE_PATH avm_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" avm_pc_to_prefix "${avm_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/avatar_module.pc.in ${PROJECT_BINARY_DIR}/avatar_module.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/avatar_module.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
