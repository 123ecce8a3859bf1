# Run as: cmake -DSITE=... -DPAGE=... -DIMAGE=... -DPICTURES=... -P web_site_files.cmake
# Copies the page's files, the help page, the demo Word Files (with their list) and the
# icons into the site, then writes build.js (the site's version and the image's folders)
# and the service worker with the version in its cache's name and every file it keeps. All
# of it a function of the sources: two builds of the same sources give the same files.
file(MAKE_DIRECTORY "${SITE}/help" "${SITE}/demo" "${SITE}/icons")
file(GLOB page_files "${PAGE}/*")
foreach(file ${page_files})
  get_filename_component(name "${file}" NAME)
  if(NOT name STREQUAL "sw.js.in")
    file(COPY_FILE "${file}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
file(COPY_FILE "${IMAGE}/Program Files/Verbarium/help/help.htm" "${SITE}/help/help.htm"
     ONLY_IF_DIFFERENT)

# The demo Word Files (and no other: one that left the image leaves the site too).
file(GLOB demo_files "${IMAGE}/My Documents/VRBS/*.xwf")
list(SORT demo_files)
file(GLOB old_demo_files "${SITE}/demo/*.xwf")
set(names "")
set(kept_demo "")
foreach(file ${demo_files})
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${SITE}/demo/${name}" ONLY_IF_DIFFERENT)
  list(APPEND names "\"${name}\"")
  list(APPEND kept_demo "${SITE}/demo/${name}")
endforeach()
foreach(file ${old_demo_files})
  list(FIND kept_demo "${file}" at)
  if(at EQUAL -1)
    file(REMOVE "${file}")
  endif()
endforeach()
list(JOIN names ", " names)
file(CONFIGURE OUTPUT "${SITE}/demo/list.json" CONTENT "[${names}]\n")

foreach(size 48 64 128 256)
  file(COPY_FILE "${PICTURES}/icons/${size}x${size}/verbarium.png"
       "${SITE}/icons/verbarium-${size}.png" ONLY_IF_DIFFERENT)
endforeach()
# The web app's: the tile at 192 and 512, full bleed for the system's shapes, iOS's own.
foreach(name verbarium-192 verbarium-512 verbarium-maskable-192 verbarium-maskable-512
        apple-touch-icon)
  file(COPY_FILE "${PICTURES}/icons/web/${name}.png" "${SITE}/icons/${name}.png"
       ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE "${PICTURES}/icons/scalable/verbarium.svg" "${SITE}/icons/verbarium.svg"
     ONLY_IF_DIFFERENT)

# The version: a digest of every file of the site but the two written from it, so that the
# same sources give the same version and any change gives another.
file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files build.js sw.js)
list(SORT site_files)
set(digest "")
foreach(name ${site_files})
  file(SHA256 "${SITE}/${name}" one)
  string(APPEND digest "${name} ${one}\n")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 version)
# The image's folders, empty ones included (the packed image holds only files).
file(GLOB_RECURSE image_folders LIST_DIRECTORIES true RELATIVE "${IMAGE}" "${IMAGE}/Program Files/*")
list(SORT image_folders)
set(folders "\"Program Files\"")
foreach(folder ${image_folders})
  if(IS_DIRECTORY "${IMAGE}/${folder}")
    string(APPEND folders ", \"${folder}\"")
  endif()
endforeach()
# The sizes of what a start fetches, for its progress: the twins the page unpacks, and the
# files themselves for an engine that cannot (whatever the host compresses).
foreach(name wasm data js)
  file(SIZE "${SITE}/verbarium.${name}" ${name}_size)
  file(SIZE "${SITE}/verbarium.${name}.zst" ${name}_packed)
endforeach()
set(demo_size 0)
set(first_demo_size 0)  # the one a first visit fetches before its first frame
list(LENGTH kept_demo demo_count)
if(demo_count GREATER 0)
  list(GET kept_demo 0 first_demo)
  file(SIZE "${first_demo}" first_demo_size)
endif()
foreach(file ${kept_demo})
  file(SIZE "${file}" one)
  math(EXPR demo_size "${demo_size} + ${one}")
endforeach()
file(CONFIGURE OUTPUT "${SITE}/build.js" CONTENT
     "// Written by the build: the site's version, the image's folders and the sizes of what\n\
// a start fetches.\n\
self.VerbariumBuild = { version: \"${version}\",\n\
  imageFolders: [${folders}],\n\
  sizes: { wasm: ${wasm_size}, data: ${data_size}, js: ${js_size}, demo: ${demo_size},\n\
    firstDemo: ${first_demo_size} },\n\
  packedSizes: { wasm: ${wasm_packed}, data: ${data_packed}, js: ${js_packed} } };\n")
# What the service worker keeps (the demo Word Files it keeps once fetched).
# The program, its image and its script it fetches as their zstd twins and keeps unpacked
# (sw.js.in): a warm start, which the service worker serves, pays no unpacking.
# The page's xwf (its worker) is fetched when a list first comes in, and kept then.
set(kept index.html page.js page.css files.js lists.js unpack.js loading.js
    manifest.webmanifest verbarium.js verbarium.wasm verbarium.data help/help.htm
    icons/verbarium.svg icons/verbarium-192.png icons/apple-touch-icon.png build.js)
set(list "")
foreach(name ${kept})
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "The service worker would keep ${name}, which the site lacks")
  endif()
  list(APPEND list "'${name}'")
endforeach()
list(JOIN list ", " list)
set(VERSION "${version}")
set(FILES "${list}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
