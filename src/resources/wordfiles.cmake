# The demo Word Files: wordfiles/<topic>.csv becomes "My Documents/VRBS/<Topic>.xwf", each
# word pronounced by eSpeak NG's Spanish voice, stored as Ogg Opus (a few kB a word, so
# that the web version's first visit stays light). The display name is the file name, so
# the topics stay short enough for the Word File list.
if(TARGET xwf)
  file(GLOB WORD_LISTS CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/wordfiles/*.csv")
  foreach(list_file ${WORD_LISTS})
    get_filename_component(topic "${list_file}" NAME_WE)
    string(SUBSTRING "${topic}" 0 1 first)
    string(SUBSTRING "${topic}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(word_file "${IMAGE_WORDFILE_DIR}/${first}${rest}.xwf")
    add_custom_command(
      OUTPUT "${word_file}"
      COMMAND xwf build "${list_file}" -o "${word_file}" --tts es --opus
      DEPENDS xwf "${list_file}"
      COMMENT "Building the demo Word File ${first}${rest}.xwf"
      VERBATIM)
    list(APPEND DEVICE_IMAGE_OUTPUTS "${word_file}")
  endforeach()
endif()
