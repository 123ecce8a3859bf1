# Run as: cmake -DSITE=<site folder> -DBUILD=<build folder> [-DPROGRAM=xwf/xwf] -P
#   web_link_tidy.cmake
# After the web link: verbarium.js names its data package by an id that emscripten draws at
# random at every link; it becomes a digest of verbarium.data, so that the same sources
# give the same site, byte for byte. The symbol map (function names of the wasm, for stack
# traces and the ASYNCIFY_REMOVE check) leaves the site for the build folder. The program,
# its image and its script get a zstd twin each. PROGRAM names another program of the site
# (the page's xwf), whose data package gets the same id; it gets no twins.
if(NOT DEFINED PROGRAM)
  set(PROGRAM verbarium)
endif()
file(READ "${SITE}/${PROGRAM}.js" script)
file(SHA256 "${SITE}/${PROGRAM}.data" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id
       "${digest}")
string(REGEX MATCHALL "\"package_uuid\":\"[0-9a-f-]+\"" ids "${script}")
list(LENGTH ids count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${PROGRAM}.js names ${count} data packages; expected one")
endif()
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" script
       "${script}")
file(WRITE "${SITE}/${PROGRAM}.js.tidy" "${script}")
file(RENAME "${SITE}/${PROGRAM}.js.tidy" "${SITE}/${PROGRAM}.js")
if(NOT PROGRAM STREQUAL "verbarium")
  return()
endif()
if(EXISTS "${SITE}/verbarium.js.symbols")
  file(RENAME "${SITE}/verbarium.js.symbols" "${BUILD}/verbarium.symbols")
endif()

# The program, its image and its script also as zstd (-19: --ultra -22 and --long save a
# few dozen bytes more; a frame holds its content size and checksum, and the same input
# gives the same bytes every time), which the page unpacks itself (zstd_unpack.wasm): a
# host that sends files as they are then sends a third of them.
foreach(name verbarium.wasm verbarium.data verbarium.js)
  execute_process(COMMAND zstd -19 -q --no-progress -c "${SITE}/${name}"
                  OUTPUT_FILE "${SITE}/${name}.zst.part" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zstd could not pack ${name}")
  endif()
  file(RENAME "${SITE}/${name}.zst.part" "${SITE}/${name}.zst")
  file(REMOVE "${SITE}/${name}.gz")  # the twins of an older build
endforeach()
