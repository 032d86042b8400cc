include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vek)
install(TARGETS vek EXPORT vek)
install(DIRECTORY include/ TYPE INCLUDE)
install(EXPORT vek NAMESPACE vek:: FILE vekConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(vekConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vekConfigVersion.cmake DESTINATION ${package_dir})

# vek.pc finds the headers from its own place, so that `cmake --install --prefix` works.
file(RELATIVE_PATH pc_includedir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
set(pc_library $<TARGET_FILE_BASE_NAME:vek>)
configure_file(cmake/vek.pc.in vek.pc.in @ONLY)
file(GENERATE OUTPUT vek.pc INPUT ${PROJECT_BINARY_DIR}/vek.pc.in)
install(FILES ${PROJECT_BINARY_DIR}/vek.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
