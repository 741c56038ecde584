# Debian's hardening, as dpkg-buildflags gives it to a package: fortified string and memory
# functions, the stack protector, format checks, and relocations made read-only and bound
# at start. Every program, library and test gets it, so the package is built by the same
# compile as the tests. The fuzzers' sanitizers bring checks of their own and stay apart;
# the flags are those of Linux, so the Windows build of the core keeps mingw's own.
option(KELVORA_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(KELVORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(KELVORA_HARDENING AND KELVORA_DPKG_BUILDFLAGS AND NOT KELVORA_FUZZ AND NOT CMAKE_CROSSCOMPILING)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${KELVORA_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information, and paths stay whole (the
    # compiler cache is shared between folders).
    list(FILTER flags EXCLUDE REGEX "^-(O|g|f(file|debug|macro)-prefix-map=)")
    set(hardening_${kind} ${flags})
  endforeach()
  # Fortified functions need the optimiser: a Debug build warns in every file without it.
  add_compile_options(${hardening_CXXFLAGS} "$<$<NOT:$<CONFIG:Debug>>:${hardening_CPPFLAGS}>")
  add_link_options(${hardening_LDFLAGS})
endif()
