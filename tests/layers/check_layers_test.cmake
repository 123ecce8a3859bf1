# Runs the include check on one-file trees: each case is a file, one line of it, and
# whether the check must pass. Run as: cmake -DCHECK=<check_layers.cmake> -DWORK=<folder>
# -P check_layers_test.cmake
set(cases
    # host libraries at home
    "pass|src/platform/backend/sdl/a.cpp|#include <SDL.h>"
    "pass|src/platform/gfx/a.cpp|#include <ft2build.h>"
    "pass|src/platform/gfx/a.cpp|#include FT_FREETYPE_H"
    "pass|src/platform/gfx/a.cpp|#include <fontconfig/fontconfig.h>"
    "pass|src/platform/gfx/a.cpp|#include <png.h>"
    "pass|src/platform/audio/a.cpp|#include <sndfile.h>"
    "pass|src/platform/audio/a.cpp|#include <soxr.h>"
    "pass|src/platform/backend/web/a.cpp|#include <emscripten/html5.h>"
    "pass|tools/xwf/a.cpp|#include <libxml/parser.h>"
    "pass|tools/xwf/a.cpp|#include <utf8proc.h>"
    "pass|tools/xwf/a.cpp|#include <espeak-ng/speak_lib.h>"
    "pass|tools/xwf/a.cpp|#include <sqlite3.h>"
    "pass|tools/xwf/a.cpp|#include <zstd.h>"
    "pass|tools/xwf/a.cpp|#include <zip.h>"
    # ... and away from it, in every include form
    "fail|src/platform/ui/a.cpp|#include <SDL.h>"
    "fail|src/platform/ui/a.cpp|#include \"SDL_keyboard.h\""
    "fail|src/shell/a.h|  #  include <SDL2/SDL.h>"
    "fail|src/controls/a.cpp|#include <ft2build.h>"
    "fail|src/platform/ui/a.cpp|\t#include FT_OUTLINE_H"
    "fail|src/platform/ui/a.cpp|#include <freetype/freetype.h>"
    "fail|src/platform/audio/a.cpp|# include <fontconfig/fontconfig.h>"
    "fail|src/platform/ui/a.cpp|#include <png.h>"
    "fail|src/platform/audio/a.cpp|#include <zlib.h>"
    "fail|src/sound/a.cpp|#include \"sndfile.h\""
    "fail|src/platform/gfx/a.cpp|#include <soxr.h>"
    "fail|src/platform/gfx/a.cpp|#include <emscripten.h>"
    "fail|src/platform/backend/sdl/a.cpp|#include <emscripten/emscripten.h>"
    "fail|src/platform/gfx/a.cpp|#include <libxml/tree.h>"
    "fail|src/worddata/a.cpp|#include <utf8proc.h>"
    "fail|src/platform/audio/a.cpp|#include <espeak-ng/speak_lib.h>"
    "fail|tools/picgen/a.cpp|#include <libxml/parser.h>"
    "fail|src/worddata/a.cpp|#include <zip.h>"
    "fail|tools/xwf/a.cpp|#include <SDL.h>"
    "fail|tools/xwf/a.h|#include <sndfile.h>"
    "fail|tools/soundgen/a.cpp|#include <png.h>"
    # the layers, in every include form
    "pass|src/shell/a.cpp|#include \"controls/drawing.h\""
    "pass|src/exercises/review/a.cpp|#include \"exercises/review/review_words.h\""
    "pass|src/context/a.cpp|#include <string>"
    "fail|src/platform/ui/a.cpp|#include \"shell/main_window.h\""
    "fail|src/worddata/a.cpp|  # include <controls/drawing.h>"
    "fail|src/controls/a.h|\t#include\t\"worddata/word_file.h\""
    "fail|src/exercises/review/a.cpp|#include \"exercises/typing/typing_exercise.h\""
    # a backend hands over through the backend contract, never into the handheld's chrome
    "fail|src/platform/backend/web/a.cpp|#include \"platform/shell/file_arrivals.h\""
    "fail|src/platform/backend/sdl/a.h|#  include <platform/shell/chrome.h>"
    "pass|src/platform/backend/web/a.cpp|#include \"platform/backend/backend.h\""
    "pass|src/platform/launcher/a.cpp|#include \"platform/shell/file_arrivals.h\""
    "pass|src/platform/shell/a.cpp|#include \"platform/backend/backend.h\""
    # the learner's data as a whole: above worddata, below the shell, with libzip
    "pass|src/device_data/a.cpp|#include \"worddata/scores.h\""
    "pass|src/device_data/a.cpp|#include <zip.h>"
    "pass|src/shell/a.cpp|#include \"device_data/backup.h\""
    "fail|src/device_data/a.cpp|#include \"controls/drawing.h\""
    "fail|src/worddata/a.cpp|#include \"device_data/backup.h\""
    "fail|src/platform/launcher/a.cpp|#include \"device_data/restore.h\""
    "fail|src/worddata/a.cpp|#include <zip.h>"
    # not an include
    "pass|src/platform/ui/a.cpp|// #include <SDL.h>"
    "pass|src/controls/a.cpp|const char* k = \"#include <SDL.h>\"")

set(failures "")
set(number 0)
foreach(case IN LISTS cases)
  math(EXPR number "${number} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 file)
  list(GET parts 2 line)
  string(REPLACE "\\t" "\t" line "${line}")
  set(tree "${WORK}/${number}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${file}" "// a case of the include check\n${line}\nint x;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DSTAMP=${tree}/stamp -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "pass" AND NOT result EQUAL 0)
    string(APPEND failures "  passed nothing of ${file}: ${line}\n${out}\n")
  elseif(expected STREQUAL "fail")
    if(result EQUAL 0)
      string(APPEND failures "  did not catch ${file}: ${line}\n")
    elseif(NOT out MATCHES "${file} includes")
      string(APPEND failures "  failed without naming ${file}: ${line}\n${out}\n")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "The include check went wrong:\n${failures}")
endif()
message(STATUS "${number} cases")
