# Installation and the Debian package: `cpack -G DEB` in the build folder.
#
# /usr/lib/kelvora/        the ten programs and their built-in media (snd/, image/)
# /usr/bin/kelvora         `kelvora [PROGRAM [FILE]]`, which starts them in that folder
# /usr/share/applications/ a menu entry per program, with the file types each opens
# /usr/share/mime/packages/kelvora.xml, /usr/share/icons/hicolor/: file types and icons
# /usr/share/man/man1/kelvora.1.gz, /usr/share/doc/kelvora/: the manual page and notes

set(KELVORA_INSTALL_DIR lib/kelvora)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS seatswap seatswap_edit dutydraw dutydraw_edit ballot ballot_edit ballot_results netballot_host
                netballot_client kelvora RUNTIME DESTINATION ${KELVORA_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KELVORA_INSTALL_DIR})
install(PROGRAMS ${packaging}/kelvora.sh DESTINATION bin RENAME kelvora)
file(GLOB desktop_entries CONFIGURE_DEPENDS ${packaging}/applications/*.desktop)
install(FILES ${desktop_entries} DESTINATION share/applications)
install(FILES ${packaging}/mime/kelvora.xml DESTINATION share/mime/packages)
install(DIRECTORY ${packaging}/icons/ DESTINATION share/icons)

# Debian wants the manual page and the change log compressed, without a time stamp.
set(compressed ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${compressed}/kelvora.1.gz ${compressed}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
                   COMMAND gzip -9nc ${packaging}/kelvora.1 > ${compressed}/kelvora.1.gz
                   COMMAND gzip -9nc ${packaging}/changelog > ${compressed}/changelog.gz
                   DEPENDS ${packaging}/kelvora.1 ${packaging}/changelog VERBATIM)
add_custom_target(kelvora_package_docs ALL DEPENDS ${compressed}/kelvora.1.gz ${compressed}/changelog.gz)
install(FILES ${compressed}/kelvora.1.gz DESTINATION share/man/man1)
install(FILES ${compressed}/changelog.gz ${packaging}/copyright DESTINATION share/doc/kelvora)

set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR Vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantrel <kelvora@vantrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom seat change, duty draw and vote programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvora is a suite of ten programs with which a teacher runs four classroom
activities on the classroom PC and its projector: seat change, duty draw, a vote
at the teacher's PC and a networked vote. Each activity has an editor that
prepares its file and a runner that plays it full screen with music and
animation; a launcher starts them all.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrel.invalid/kelvora2")
# The Qt libraries come from the scan of the programs; what the programs load at run time
# (media decoders, Qt's Korean texts, the Korean font) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, qt6-translations-l10n, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
