# The web build's site, build-web/site: the program (verbarium.js and .wasm), its image
# (resource libraries, interface sounds and the two fonts, packed in verbarium.data), the
# page around it, the help page, the demo Word Files (fetched at a device's first start
# only), the icons, the web app manifest and the service worker that keeps it all offline.
set(SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(WEB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/src/platform/backend/web")
set(NATIVE_PICTURES "${VERBARIUM_NATIVE_BUILD}/src/resources/pictures")
if(NOT EXISTS "${VERBARIUM_IMAGE_DIR}/Program Files/Verbarium")
  message(FATAL_ERROR "No device image in ${VERBARIUM_IMAGE_DIR}: build the desktop build first")
endif()

# The two faces the program names: Tahoma (Wine's) and Arial (Liberation Sans), each
# regular and bold, in the image's fonts folder.
set(WEB_FONT_FILES
    /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf)

# Emscripten's link runs its JavaScript tools on the node of the PATH; where that is not
# Debian's own, Debian's node modules (acorn, ...) are found through NODE_PATH.
set(WEB_NODE_PATH "$ENV{NODE_PATH}")
if(WEB_NODE_PATH STREQUAL "")
  set(WEB_NODE_PATH "/usr/share/nodejs")
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env NODE_PATH=${WEB_NODE_PATH} ${PROJECT_SOURCE_DIR}/tools/web/link-quietly")

add_executable(verbarium src/main.cpp)
target_link_libraries(verbarium PRIVATE vb_program)
set_target_properties(verbarium PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SITE_DIR}")
# One option per file, in a fixed order (a folder would be packed in the order the disk
# lists it), and one each (CMake would fold repeated words together); the paths hold
# spaces. The link depends on every file it packs, so that a changed help page or picture
# makes a new verbarium.data.
file(GLOB_RECURSE IMAGE_PROGRAM_FILES CONFIGURE_DEPENDS RELATIVE "${VERBARIUM_IMAGE_DIR}"
     "${VERBARIUM_IMAGE_DIR}/Program Files/*")
list(SORT IMAGE_PROGRAM_FILES)
set(PRELOADS "")
set(PRELOADED_FILES "")
foreach(file ${IMAGE_PROGRAM_FILES})
  list(APPEND PRELOADS "SHELL:--preload-file '${VERBARIUM_IMAGE_DIR}/${file}@/image/${file}'")
  list(APPEND PRELOADED_FILES "${VERBARIUM_IMAGE_DIR}/${file}")
endforeach()
foreach(font ${WEB_FONT_FILES})
  get_filename_component(name "${font}" NAME)
  list(APPEND PRELOADS "SHELL:--preload-file ${font}@/image/fonts/${name}")
  list(APPEND PRELOADED_FILES "${font}")
endforeach()
set_property(TARGET verbarium APPEND PROPERTY LINK_DEPENDS ${PRELOADED_FILES})
# The C libraries' functions, which never wait, get no unwinding code (a third of the wasm).
set(ASYNCIFY_REMOVE_LIST "${CMAKE_BINARY_DIR}/asyncify_remove.txt")
file(GLOB WEB_C_LIBRARIES "${VERBARIUM_WEB_PREFIX}/lib/*.a")
# Those of the page's xwf alone, which the program does not link (their names would make
# the optimiser's command line too long).
list(FILTER WEB_C_LIBRARIES EXCLUDE REGEX "/lib(xml2|utf8proc|espeak-ng|sqlite3|zstd)\\.a$")
find_program(EMNM emnm REQUIRED)
add_custom_command(OUTPUT "${ASYNCIFY_REMOVE_LIST}"
  COMMAND ${CMAKE_COMMAND} -DNM=${EMNM} -DOUTPUT=${ASYNCIFY_REMOVE_LIST}
          "-DLIBRARIES=${WEB_C_LIBRARIES}" -P ${PROJECT_SOURCE_DIR}/cmake/web_asyncify_remove.cmake
  DEPENDS ${WEB_C_LIBRARIES} ${PROJECT_SOURCE_DIR}/cmake/web_asyncify_remove.cmake
  COMMENT "Listing the C libraries' functions for ASYNCIFY_REMOVE"
  VERBATIM)
add_custom_target(web_asyncify_remove DEPENDS "${ASYNCIFY_REMOVE_LIST}")
add_dependencies(verbarium web_asyncify_remove)
set_property(TARGET verbarium APPEND PROPERTY LINK_DEPENDS "${ASYNCIFY_REMOVE_LIST}")
target_link_options(verbarium PRIVATE
  # The program's waits give the thread back to the browser; nested waits run deep.
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_REMOVE=@${ASYNCIFY_REMOVE_LIST}"
  "--emit-symbol-map"
  "SHELL:-s ASYNCIFY_IMPORTS=['vb_page_wait','vb_page_sync_storage','emscripten_sleep']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=262144"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=33554432"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s INVOKE_RUN=0"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','callMain']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_vb_audio_pull','_malloc','_free']"
  "-lidbfs.js"
  "SHELL:--js-library ${WEB_SOURCE_DIR}/page_calls.js"
  ${PRELOADS})
set_property(TARGET verbarium APPEND PROPERTY LINK_DEPENDS "${WEB_SOURCE_DIR}/page_calls.js")
# After the link: the data package's id made a digest of its content (emscripten draws it
# at random, so that every link made a new version of the site), the symbol map moved out
# of the site, and the list above checked against it.
# A changed tidy step (the twins it makes) relinks, so that a build folder of before has them.
set_property(TARGET verbarium APPEND PROPERTY LINK_DEPENDS
             "${PROJECT_SOURCE_DIR}/cmake/web_link_tidy.cmake")
add_custom_command(TARGET verbarium POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_link_tidy.cmake
  COMMAND node ${PROJECT_SOURCE_DIR}/tools/web/check-asyncify-list
          ${CMAKE_BINARY_DIR}/verbarium.symbols ${ASYNCIFY_REMOVE_LIST}
  VERBATIM)

# The page's unpacker of the zstd twins (loading.js): zstd's decoder alone, a standalone
# module without emscripten's runtime (its one import is told of a grown memory), made
# small rather than fast (-Oz; the library itself is built at -O2, which unpacks the
# program in a few milliseconds).
add_executable(zstd_unpack "${WEB_SOURCE_DIR}/unpack/zstd_unpack.c")
target_link_libraries(zstd_unpack PRIVATE PkgConfig::ZSTD)
target_compile_options(zstd_unpack PRIVATE -Oz)
set_target_properties(zstd_unpack PROPERTIES SUFFIX ".wasm" RUNTIME_OUTPUT_DIRECTORY "${SITE_DIR}")
target_link_options(zstd_unpack PRIVATE -Oz --no-entry
  "SHELL:-s STANDALONE_WASM=1"
  "SHELL:-s FILESYSTEM=0"
  "SHELL:-s MALLOC=emmalloc"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=1048576"
  "SHELL:-s TOTAL_STACK=65536")

# The rest of the site: copied, and the service worker told what to keep.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS "${WEB_SOURCE_DIR}/site/*")
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE_DIR} -DPAGE=${WEB_SOURCE_DIR}/site
          -DIMAGE=${VERBARIUM_IMAGE_DIR} -DPICTURES=${NATIVE_PICTURES}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_site_files.cmake
  DEPENDS verbarium zstd_unpack ${WEB_PAGE_FILES} ${PROJECT_SOURCE_DIR}/cmake/web_site_files.cmake
  COMMENT "Putting the site together in ${SITE_DIR}"
  VERBATIM)
