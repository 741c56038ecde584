# Installation and the Debian package: `cpack -G DEB` in the build folder.
#
# /usr/lib/kelvora/        the ten programs and their built-in media (snd/, image/)
# /usr/bin/kelvora         `kelvora [PROGRAM [FILE]]`, which starts them in that folder
# /usr/share/applications/ a menu entry per program, with the file types each opens
# /usr/share/mime/packages/kelvora.xml, /usr/share/icons/hicolor/: file types and icons
# /usr/share/man/man1/kelvora.1.gz, /usr/share/doc/kelvora/: the manual page and notes
# /usr/share/lintian/overrides/kelvora: the lintian tags the package keeps, with reasons
# The programs, menu entries, file kinds and the command's list come from the program
# table (cmake/Programs.cmake).

set(KELVORA_INSTALL_DIR lib/kelvora)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
# What the program table makes for the package, and for its check (programs.txt,
# file-kinds.txt).
set(generated ${CMAKE_BINARY_DIR}/packaging)

# kelvora_menu_entry(folder file): the program's menu entry.
function(kelvora_menu_entry folder file)
  foreach(field KIND ICON OPENS MENU_NAME MENU_GENERIC MENU_COMMENT MENU_KEYWORDS)
    kelvora_program_field(${field} ${folder} ${field})
  endforeach()
  set(exec "kelvora")
  if(NOT KIND STREQUAL "launcher")
    string(APPEND exec " ${folder}")
  endif()
  set(types "")
  foreach(extension ${OPENS})
    kelvora_file_kind_field(type ${extension} TYPE)
    string(APPEND types "${type};")
  endforeach()
  if(OPENS)
    string(APPEND exec " %f")
  endif()
  set(entry "[Desktop Entry]\nType=Application\nVersion=1.4\n")
  set(keys Name GenericName Comment)
  set(fields MENU_NAME MENU_GENERIC MENU_COMMENT)
  foreach(key field IN ZIP_LISTS keys fields)
    list(GET ${field} 0 english)
    list(GET ${field} 1 korean)
    string(APPEND entry "${key}=${english}\n${key}[ko]=${korean}\n")
  endforeach()
  string(APPEND entry "Exec=${exec}\nTryExec=kelvora\nIcon=${ICON}\nTerminal=false\nCategories=Education;\n")
  if(types)
    string(APPEND entry "MimeType=${types}\n")
  endif()
  list(GET MENU_KEYWORDS 0 english)
  list(GET MENU_KEYWORDS 1 korean)
  string(REPLACE " " ";" english "${english}")
  string(REPLACE " " ";" korean "${korean}")
  string(APPEND entry "Keywords=${english};\nKeywords[ko]=${korean};\nStartupNotify=true\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${entry}" @ONLY)
endfunction()

# The shared MIME description of the file kinds, and the kinds for the package check.
function(kelvora_file_kinds_files mime list)
  get_property(kinds GLOBAL PROPERTY KELVORA_FILE_KINDS)
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
  string(APPEND xml "<!-- The file kinds of the Kelvora suite: CP949 text files known by their extension. -->\n")
  string(APPEND xml "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n")
  set(lines "")
  foreach(extension ${kinds})
    foreach(field TYPE NAME ICON)
      kelvora_file_kind_field(${field} ${extension} ${field})
    endforeach()
    list(GET NAME 0 english)
    list(GET NAME 1 korean)
    string(APPEND xml "  <mime-type type=\"${TYPE}\">\n    <comment>${english}</comment>\n"
                      "    <comment xml:lang=\"ko\">${korean}</comment>\n    <icon name=\"${ICON}\"/>\n"
                      "    <glob pattern=\"*.${extension}\"/>\n  </mime-type>\n")
    string(APPEND lines "${extension} ${TYPE}\n")
  endforeach()
  string(APPEND xml "</mime-info>\n")
  file(CONFIGURE OUTPUT ${mime} CONTENT "${xml}" @ONLY)
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}" @ONLY)
endfunction()

# An icon of every size for each program and file kind: a new row needs its pictures
# (scripts/make-icons.sh draws them).
file(GLOB icon_sizes LIST_DIRECTORIES true ${packaging}/icons/hicolor/*)
get_property(file_kinds GLOBAL PROPERTY KELVORA_FILE_KINDS)
set(icons "")
foreach(folder ${KELVORA_PROGRAMS})
  kelvora_program_field(icon ${folder} ICON)
  list(APPEND icons apps/${icon})
endforeach()
foreach(extension ${file_kinds})
  kelvora_file_kind_field(icon ${extension} ICON)
  list(APPEND icons mimetypes/${icon})
endforeach()
foreach(size ${icon_sizes})
  foreach(icon ${icons})
    if(NOT EXISTS ${size}/${icon}.png)
      message(FATAL_ERROR "program table: no icon ${size}/${icon}.png")
    endif()
  endforeach()
endforeach()

# The manual page tells of every program in its own words.
file(READ ${packaging}/kelvora.1 manual)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/kelvora.1)
foreach(folder ${KELVORA_PROGRAMS})
  if(NOT manual MATCHES "[ \n]${folder}[ \n]")
    message(FATAL_ERROR "program table: packaging/kelvora.1 does not name ${folder}")
  endif()
endforeach()

# The programs, the `kelvora` command that knows them, and their menu entries.
install(TARGETS ${KELVORA_PROGRAMS} RUNTIME DESTINATION ${KELVORA_INSTALL_DIR})
# Debian's packages leave out the compiler's notes that the linker keeps (.comment).
foreach(program ${KELVORA_PROGRAMS})
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KELVORA_INSTALL_DIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KELVORA_INSTALL_DIR})
list(JOIN KELVORA_PROGRAMS " " KELVORA_PROGRAM_LIST)
configure_file(${packaging}/kelvora.sh.in ${generated}/kelvora.sh @ONLY)
install(PROGRAMS ${generated}/kelvora.sh DESTINATION bin RENAME kelvora)
set(program_lines "")
foreach(folder ${KELVORA_PROGRAMS})
  kelvora_program_field(kind ${folder} KIND)
  kelvora_program_field(icon ${folder} ICON)
  kelvora_program_field(opens ${folder} OPENS)
  kelvora_menu_entry(${folder} ${generated}/applications/${icon}.desktop)
  install(FILES ${generated}/applications/${icon}.desktop DESTINATION share/applications)
  list(JOIN opens "," opens)
  if(NOT opens)
    set(opens "-")
  endif()
  string(APPEND program_lines "${folder} ${kind} ${icon} ${opens}\n")
endforeach()
file(CONFIGURE OUTPUT ${generated}/programs.txt CONTENT "${program_lines}" @ONLY)
kelvora_file_kinds_files(${generated}/mime/kelvora.xml ${generated}/file-kinds.txt)
install(FILES ${generated}/mime/kelvora.xml DESTINATION share/mime/packages)
install(DIRECTORY ${packaging}/icons/ DESTINATION share/icons)
# The tags lintian --pedantic gives that the package keeps, each with its reason.
install(FILES ${packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME kelvora)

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom seat change, duty draw, vote and group draw programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvora is a suite of twelve programs with which a teacher runs five classroom
activities on the classroom PC and its projector: seat change, duty draw, a
vote at the teacher's PC, a networked vote and group draw, which also picks
one student or a speaking order. Each activity has an editor
that prepares its file and a runner that plays it full screen with music and
animation; a launcher starts them all.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrel.invalid/kelvora2")
# The Qt libraries come from the scan of the programs; what the programs load at run time
# (media decoders, Qt's Korean texts, the Korean font, Qt's platform plugin for a Wayland
# session) is named here. The ALSA output gives sound on a PC without a sound server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, qt6-translations-l10n, fonts-nanum, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, gstreamer1.0-alsa")
include(CPack)
