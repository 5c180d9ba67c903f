# The control library as a package other programs build on: the platform and the controls as shared
# libraries with a versioned SONAME, their headers under include/dovrane/ with their folders, a CMake
# package (find_package(Dovrane), targets Dovrane::platform and Dovrane::controls) and pkg-config files.
#
# The in-tree layers stay static; every test and tool links them. Their objects are compiled
# position-independent once, and the two shared libraries are linked from those same objects, so
# nothing is compiled twice. -fno-semantic-interposition keeps the calls inside a layer as direct (and
# as inlinable) as they are without -fPIC.
#
# Install components: "library" (the shared objects a program runs with) and "development" (headers,
# the linker's names, the CMake package, pkg-config).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DOVRANE_LIBRARY_VERSION 1.0.0)
set(DOVRANE_LIBRARY_SOVERSION 1)
set(dovrane_platform_layers dovrane_runtime dovrane_graphics dovrane_windows dovrane_forms)

set_target_properties(${dovrane_platform_layers} dovrane_controls PROPERTIES POSITION_INDEPENDENT_CODE ON)
foreach(layer IN LISTS dovrane_platform_layers ITEMS dovrane_controls)
  target_compile_options(${layer} PRIVATE -fno-semantic-interposition)
endforeach()

set(dovrane_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/dovrane)
set(dovrane_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Dovrane)

set(platform_objects)
foreach(layer IN LISTS dovrane_platform_layers)
  list(APPEND platform_objects $<TARGET_OBJECTS:${layer}>)
endforeach()
add_library(dovrane_platform_shared SHARED ${platform_objects})
target_link_libraries(dovrane_platform_shared PUBLIC Qt6::Widgets PRIVATE Qt6::DBus ${CMAKE_DL_LIBS})
# The headers are C++20.
target_compile_features(dovrane_platform_shared PUBLIC cxx_std_20)

add_library(dovrane_controls_shared SHARED $<TARGET_OBJECTS:dovrane_controls>)
target_link_libraries(dovrane_controls_shared PUBLIC dovrane_platform_shared)

foreach(name IN ITEMS platform controls)
  set(target dovrane_${name}_shared)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${dovrane_include_dir}>)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME dovrane-${name}
    EXPORT_NAME ${name}
    VERSION ${DOVRANE_LIBRARY_VERSION}
    SOVERSION ${DOVRANE_LIBRARY_SOVERSION}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  add_library(Dovrane::${name} ALIAS ${target})
  # A symbol the library needs and does not bring would only show in the program that links it.
  if(NOT DOVRANE_SANITIZE)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endforeach()

install(TARGETS dovrane_platform_shared dovrane_controls_shared EXPORT DovraneTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)

# Every header of the platform and the controls: a header includes only these and Qt's.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/controls
  DESTINATION ${dovrane_include_dir} COMPONENT development FILES_MATCHING PATTERN "*.h")

install(EXPORT DovraneTargets NAMESPACE Dovrane:: DESTINATION ${dovrane_cmake_dir} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/DovraneConfig.cmake.in
  ${CMAKE_BINARY_DIR}/DovraneConfig.cmake INSTALL_DESTINATION ${dovrane_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/DovraneConfigVersion.cmake
  VERSION ${DOVRANE_LIBRARY_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/DovraneConfig.cmake ${CMAKE_BINARY_DIR}/DovraneConfigVersion.cmake
  DESTINATION ${dovrane_cmake_dir} COMPONENT development)

# The pkg-config files find their prefix from where they lie, so the package may be installed under any
# prefix (cmake --install --prefix) and still be found.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(DOVRANE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(DOVRANE_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  file(RELATIVE_PATH up /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(DOVRANE_PC_PREFIX "\${pcfiledir}/${up}")
  set(DOVRANE_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(DOVRANE_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/dovrane")
else()
  set(DOVRANE_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/dovrane")
endif()
foreach(name IN ITEMS platform controls)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/dovrane-${name}.pc.in ${CMAKE_BINARY_DIR}/dovrane-${name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/dovrane-${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT development)
endforeach()

# The API reference from the installed headers: build/docs/api/html/index.html. Any warning fails it.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  configure_file(${CMAKE_SOURCE_DIR}/docs/api/Doxyfile.in ${CMAKE_BINARY_DIR}/docs/Doxyfile @ONLY)
  add_custom_target(docs COMMAND Doxygen::doxygen ${CMAKE_BINARY_DIR}/docs/Doxyfile
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} COMMENT "The API reference in ${CMAKE_BINARY_DIR}/docs/api/html" VERBATIM)
endif()
