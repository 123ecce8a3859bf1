# The C libraries of the web build, from the prefix tools/web/build-libs makes: static
# WebAssembly libraries found through their pkg-config files, linked with the private
# dependencies too (libsndfile's codecs, FreeType's, libpng's and libzip's zlib).
set(VERBARIUM_WEB_PREFIX "${CMAKE_BINARY_DIR}/prefix" CACHE PATH
    "The prefix of the C libraries built for the web (tools/web/build-libs)")
if(NOT EXISTS "${VERBARIUM_WEB_PREFIX}/lib/pkgconfig")
  message(FATAL_ERROR "No web libraries in ${VERBARIUM_WEB_PREFIX}: run tools/web/build-libs")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${VERBARIUM_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
foreach(module SNDFILE:sndfile SOXR:soxr FREETYPE:freetype2 PNG:libpng16 LIBZIP:libzip)
  string(REPLACE ":" ";" pair "${module}")
  list(GET pair 0 name)
  list(GET pair 1 package)
  pkg_check_modules(${name} REQUIRED ${package})
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE ${${name}_STATIC_INCLUDE_DIRS})
  target_link_directories(PkgConfig::${name} INTERFACE ${${name}_STATIC_LIBRARY_DIRS})
  target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_STATIC_LIBRARIES})
endforeach()
