# How the rows of cmake/Programs.cmake are read, checked and handed on. A row lives in
# global properties (KELVORA_PROGRAM_<folder>_<FIELD>), so every folder and the packaging
# read the same row; kelvora_program_field and kelvora_file_kind_field read one field.

set(KELVORA_PROGRAM_KINDS launcher runner editor viewer client)

# kelvora_program_row(folder caption kind icon opens version launcher MENU_NAME en ko
#                     MENU_GENERIC en ko MENU_COMMENT en ko MENU_KEYWORDS en ko)
function(kelvora_program_row folder caption kind icon opens version launcher)
  cmake_parse_arguments(ARG "" "" "MENU_NAME;MENU_GENERIC;MENU_COMMENT;MENU_KEYWORDS" ${ARGN})
  set(where "program table, row ${folder}")
  if(NOT folder MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${where}: a folder is lower case letters, digits and _")
  endif()
  get_property(programs GLOBAL PROPERTY KELVORA_PROGRAMS)
  if(folder IN_LIST programs)
    message(FATAL_ERROR "${where}: the folder has a row already")
  endif()
  if(NOT kind IN_LIST KELVORA_PROGRAM_KINDS)
    message(FATAL_ERROR "${where}: kind '${kind}' is none of ${KELVORA_PROGRAM_KINDS}")
  endif()
  # The caption becomes a C++ string literal.
  if(caption STREQUAL "" OR caption MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${where}: a caption is not empty and holds no \" or \\")
  endif()
  if(NOT icon MATCHES "^[a-z][a-z0-9-]*$")
    message(FATAL_ERROR "${where}: an icon name is lower case letters, digits and -")
  endif()
  if(NOT opens MATCHES "^(-|[a-z0-9]+(,[a-z0-9]+)*)$")
    message(FATAL_ERROR "${where}: opens is extensions joined by \",\", or -")
  endif()
  if(NOT version MATCHES "^[0-9]+\\.[0-9][0-9]$")
    message(FATAL_ERROR "${where}: a version reads like 2.07")
  endif()
  set(in_launcher FALSE)
  if(kind STREQUAL "runner" OR kind STREQUAL "editor" OR kind STREQUAL "viewer")
    set(in_launcher TRUE)
  endif()
  if(in_launcher AND NOT launcher MATCHES "^[1-9][0-9]*:[A-Z]$")
    message(FATAL_ERROR "${where}: a ${kind} has a launcher place and tray key such as 1:S")
  elseif(NOT in_launcher AND NOT launcher STREQUAL "-")
    message(FATAL_ERROR "${where}: the launcher does not start a ${kind}: its launcher column is -")
  endif()
  foreach(field MENU_NAME MENU_GENERIC MENU_COMMENT MENU_KEYWORDS)
    list(LENGTH ARG_${field} count)
    if(NOT count EQUAL 2)
      message(FATAL_ERROR "${where}: ${field} takes an English and a Korean text")
    endif()
  endforeach()

  set_property(GLOBAL APPEND PROPERTY KELVORA_PROGRAMS ${folder})
  set(prefix KELVORA_PROGRAM_${folder})
  set_property(GLOBAL PROPERTY ${prefix}_CAPTION "${caption}")
  set_property(GLOBAL PROPERTY ${prefix}_KIND ${kind})
  set_property(GLOBAL PROPERTY ${prefix}_ICON ${icon})
  if(opens STREQUAL "-")
    set(opens "")
  endif()
  string(REPLACE "," ";" opens "${opens}")
  set_property(GLOBAL PROPERTY ${prefix}_OPENS "${opens}")
  set_property(GLOBAL PROPERTY ${prefix}_VERSION ${version})
  set(place 0)
  set(key "")
  if(in_launcher)
    string(REPLACE ":" ";" launcher "${launcher}")
    list(GET launcher 0 place)
    list(GET launcher 1 key)
  endif()
  set_property(GLOBAL PROPERTY ${prefix}_LAUNCHER_PLACE ${place})
  set_property(GLOBAL PROPERTY ${prefix}_TRAY_KEY "${key}")
  foreach(field MENU_NAME MENU_GENERIC MENU_COMMENT MENU_KEYWORDS)
    set_property(GLOBAL PROPERTY ${prefix}_${field} "${ARG_${field}}")
  endforeach()
endfunction()

# kelvora_file_kind(extension type english korean)
function(kelvora_file_kind extension type english korean)
  if(NOT extension MATCHES "^[a-z0-9]+$" OR NOT type MATCHES "^application/[a-z0-9.+-]+$")
    message(FATAL_ERROR "file kind ${extension}: an extension of lower case letters and digits, a type application/...")
  endif()
  set_property(GLOBAL APPEND PROPERTY KELVORA_FILE_KINDS ${extension})
  set_property(GLOBAL PROPERTY KELVORA_FILE_KIND_${extension}_TYPE ${type})
  set_property(GLOBAL PROPERTY KELVORA_FILE_KIND_${extension}_NAME "${english};${korean}")
endfunction()

# kelvora_require_program_row(folder): stops the configuration when the folder has no row.
function(kelvora_require_program_row folder)
  get_property(programs GLOBAL PROPERTY KELVORA_PROGRAMS)
  if(NOT folder IN_LIST programs)
    message(FATAL_ERROR "${folder} has no row in cmake/Programs.cmake")
  endif()
endfunction()

# kelvora_program_field(out folder field): CAPTION, KIND, ICON, OPENS (a list), VERSION,
# LAUNCHER_PLACE (0 when not in the launcher), TRAY_KEY, MENU_NAME, MENU_GENERIC,
# MENU_COMMENT, MENU_KEYWORDS (each a list of the English and the Korean text).
function(kelvora_program_field out folder field)
  kelvora_require_program_row(${folder})
  get_property(value GLOBAL PROPERTY KELVORA_PROGRAM_${folder}_${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# kelvora_file_kind_field(out extension field): TYPE, NAME (English and Korean), ICON.
function(kelvora_file_kind_field out extension field)
  get_property(type GLOBAL PROPERTY KELVORA_FILE_KIND_${extension}_TYPE)
  if(field STREQUAL "ICON")
    string(REPLACE "/" "-" value "${type}")
  else()
    get_property(value GLOBAL PROPERTY KELVORA_FILE_KIND_${extension}_${field})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# What the rows say of one another: every file kind a program opens is known, and no two
# programs of one launcher group share a place or a tray key.
function(kelvora_check_program_table)
  get_property(programs GLOBAL PROPERTY KELVORA_PROGRAMS)
  get_property(kinds GLOBAL PROPERTY KELVORA_FILE_KINDS)
  set(taken "")
  foreach(folder ${programs})
    kelvora_program_field(opens ${folder} OPENS)
    foreach(extension ${opens})
      if(NOT extension IN_LIST kinds)
        message(FATAL_ERROR "program table, row ${folder}: no file kind ${extension}")
      endif()
    endforeach()
    kelvora_program_field(place ${folder} LAUNCHER_PLACE)
    if(place EQUAL 0)
      continue()
    endif()
    kelvora_program_field(kind ${folder} KIND)
    kelvora_program_field(key ${folder} TRAY_KEY)
    set(group editors)
    if(kind STREQUAL "runner")
      set(group activities)
    endif()
    foreach(claim "${group} place ${place}" "${group} key ${key}")
      if(claim IN_LIST taken)
        message(FATAL_ERROR "program table, row ${folder}: ${claim} is another program's")
      endif()
      list(APPEND taken "${claim}")
    endforeach()
  endforeach()
endfunction()

# kelvora_program_table_header(file): the rows the launcher shows, as a C++ header
# (kelvora/ProgramRow.h gives the row's type).
function(kelvora_program_table_header file)
  get_property(programs GLOBAL PROPERTY KELVORA_PROGRAMS)
  list(LENGTH programs count)
  set(rows "")
  foreach(folder ${programs})
    foreach(field CAPTION KIND VERSION LAUNCHER_PLACE TRAY_KEY)
      kelvora_program_field(${field} ${folder} ${field})
    endforeach()
    string(SUBSTRING ${KIND} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${KIND} 1 -1 rest)
    set(key "0")
    if(TRAY_KEY)
      set(key "'${TRAY_KEY}'")
    endif()
    string(APPEND rows "    {\"${folder}\", \"${CAPTION}\", ProgramKind::${first}${rest}, \"${VERSION}\", "
                       "${LAUNCHER_PLACE}, ${key}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} @ONLY CONTENT
"// Made by CMake from cmake/Programs.cmake; edit the rows there.
#pragma once

#include \"kelvora/ProgramRow.h\"

#include <array>

namespace kelvora {

inline constexpr std::array<ProgramRow, @count@> programTable {{
@rows@}};

} // namespace kelvora
")
endfunction()
