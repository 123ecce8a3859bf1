# The help page, copied as it is.
set(HELP_PAGE_OUTPUT "${IMAGE_PROGRAM_DIR}/help/help.htm")
add_custom_command(
  OUTPUT "${HELP_PAGE_OUTPUT}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/help/help.htm"
          "${HELP_PAGE_OUTPUT}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/help/help.htm"
  COMMENT "Copying the help page"
  VERBATIM)
list(APPEND DEVICE_IMAGE_OUTPUTS "${HELP_PAGE_OUTPUT}")
