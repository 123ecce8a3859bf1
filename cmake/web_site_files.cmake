# Run as: cmake -DSITE=... -DPAGE=... -DIMAGE=... -DPICTURES=... -P web_site_files.cmake
# Copies the page's files, the help page, the demo Word Files (with their list) and the
# icons into the site, then writes build.js (the site's version, and the time the image's
# files carry, so that a device reinstalls the program's files only from a newer site) and
# the service worker with the version in its cache's name and every file it keeps.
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

file(GLOB demo_files "${IMAGE}/My Documents/VRBS/*.xwf")
set(names "")
foreach(file ${demo_files})
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${SITE}/demo/${name}" ONLY_IF_DIFFERENT)
  list(APPEND names "\"${name}\"")
endforeach()
list(JOIN names ", " names)
file(CONFIGURE OUTPUT "${SITE}/demo/list.json" CONTENT "[${names}]\n")

foreach(size 48 64 128 256)
  file(COPY_FILE "${PICTURES}/icons/${size}x${size}/verbarium.png"
       "${SITE}/icons/verbarium-${size}.png" ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE "${PICTURES}/icons/scalable/verbarium.svg" "${SITE}/icons/verbarium.svg"
     ONLY_IF_DIFFERENT)

# The version: what the site holds, so that an unchanged build keeps it.
set(kept index.html page.js page.css files.js manifest.webmanifest verbarium.js verbarium.wasm
    verbarium.data help/help.htm icons/verbarium.svg icons/verbarium-256.png)
set(digest "")
foreach(name ${kept})
  file(SHA256 "${SITE}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 version)
set(previous "")
if(EXISTS "${SITE}/build.js")
  file(READ "${SITE}/build.js" previous)
endif()
# The image's folders, empty ones included (the packed image holds only files).
file(GLOB_RECURSE image_folders LIST_DIRECTORIES true RELATIVE "${IMAGE}" "${IMAGE}/Program Files/*")
set(folders "\"Program Files\"")
foreach(folder ${image_folders})
  if(IS_DIRECTORY "${IMAGE}/${folder}")
    string(APPEND folders ", \"${folder}\"")
  endif()
endforeach()
if(NOT previous MATCHES "\"${version}\"" OR NOT previous MATCHES "imageFolders")
  string(TIMESTAMP now "%s" UTC)
  file(WRITE "${SITE}/build.js"
       "// Written by the build: the site's version, the time of its image's files and the\n"
       "// image's folders.\n"
       "self.VerbariumBuild = { version: \"${version}\", imageTime: ${now},\n"
       "  imageFolders: [${folders}] };\n")
endif()
list(APPEND kept build.js)
set(list "")
foreach(name ${kept})
  list(APPEND list "'${name}'")
endforeach()
list(JOIN list ", " list)
set(VERSION "${version}")
set(FILES "${list}")
configure_file("${PAGE}/sw.js.in" "${SITE}/sw.js" @ONLY)
