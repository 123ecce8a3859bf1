# The resource libraries ag.dll and picmain.dll: picgen draws every picture into
# ${PICTURES_WORK_DIR}/<library>/<number>.png (and the contact sheet and assembly preview
# beside them), then respack packs each folder into its library.
set(PICTURES_WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/pictures")
set(CONTROL_PICTURE_LIBRARY "${IMAGE_PROGRAM_DIR}/ag.dll")
set(PICTURE_LIBRARY "${IMAGE_PROGRAM_DIR}/picmain.dll")
# The program's icon for the desktop's icon theme: one file per size and a scalable one
# (icons/<N>x<N>/verbarium.png, icons/scalable/verbarium.svg), with icon_sheet.png to look at.
set(PROGRAM_ICON_SIZES 16 24 32 48 64 128 256)
set(PROGRAM_ICONS "${PICTURES_WORK_DIR}/icons/scalable/verbarium.svg")
foreach(size ${PROGRAM_ICON_SIZES})
  list(APPEND PROGRAM_ICONS "${PICTURES_WORK_DIR}/icons/${size}x${size}/verbarium.png")
endforeach()
# The web app's (the web build's site takes them from here): the tile at 192 and 512, the
# same full bleed for the system's own shapes, and iOS's home-screen icon.
foreach(name verbarium-192 verbarium-512 verbarium-maskable-192 verbarium-maskable-512
        apple-touch-icon)
  list(APPEND PROGRAM_ICONS "${PICTURES_WORK_DIR}/icons/web/${name}.png")
endforeach()
add_custom_command(
  OUTPUT "${CONTROL_PICTURE_LIBRARY}" "${PICTURE_LIBRARY}"
         "${PICTURES_WORK_DIR}/contact_sheet.png" "${PICTURES_WORK_DIR}/assembly_preview.png"
         "${PICTURES_WORK_DIR}/icon_sheet.png" ${PROGRAM_ICONS}
  COMMAND picgen "${PICTURES_WORK_DIR}"
  COMMAND respack "${CONTROL_PICTURE_LIBRARY}" "${PICTURES_WORK_DIR}/ag"
  COMMAND respack "${PICTURE_LIBRARY}" "${PICTURES_WORK_DIR}/picmain"
  DEPENDS picgen respack
  COMMENT "Drawing and packing the pictures (ag.dll, picmain.dll)"
  VERBATIM)
list(APPEND DEVICE_IMAGE_OUTPUTS "${CONTROL_PICTURE_LIBRARY}" "${PICTURE_LIBRARY}" ${PROGRAM_ICONS})
foreach(size ${PROGRAM_ICON_SIZES})
  install(FILES "${PICTURES_WORK_DIR}/icons/${size}x${size}/verbarium.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${PICTURES_WORK_DIR}/icons/scalable/verbarium.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
