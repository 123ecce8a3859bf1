# The interface sounds res/0.wav, 1.wav, 2.wav, 6.wav and 7.wav, synthesised by soundgen.
set(INTERFACE_SOUNDS "")
foreach(n 0 1 2 6 7)
  list(APPEND INTERFACE_SOUNDS "${IMAGE_PROGRAM_DIR}/res/${n}.wav")
endforeach()
add_custom_command(
  OUTPUT ${INTERFACE_SOUNDS}
  COMMAND soundgen "${IMAGE_PROGRAM_DIR}/res"
  DEPENDS soundgen
  COMMENT "Synthesising the interface sounds"
  VERBATIM)
list(APPEND DEVICE_IMAGE_OUTPUTS ${INTERFACE_SOUNDS})
