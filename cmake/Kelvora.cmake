# Helpers shared by every folder's CMakeLists.

# kelvora_gtest(name [SERIAL] SOURCES... LIBS...): a GoogleTest program registered with
# CTest. SERIAL tests run alone: they bound the processor time of a read, which another
# test on the same core would stretch. Parameterised cases are listed by their names alone,
# without the printed parameter.
function(kelvora_gtest name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KELVORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # Under Wine every process start costs a second: the whole program runs as one test.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEDEBUG=-all" TIMEOUT 900)
  elseif(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# kelvora_qtest(name SOURCES... LIBS...): a QtTest program run on the offscreen platform.
function(kelvora_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE KELVORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
                                             KELVORA_PROGRAM_DIR="${KELVORA_PROGRAM_DIR}")
  if(name MATCHES "LayoutTest$")
    # Layout tests run once on each classroom screen (an old projector and a laptop),
    # with the sample files.
    target_compile_definitions(${name} PRIVATE KELVORA_SAMPLES="${CMAKE_SOURCE_DIR}/samples")
    foreach(screen 1024x768 1366x768)
      set(config ${CMAKE_SOURCE_DIR}/common/ui/tests/support/screen_${screen}.json)
      add_test(NAME ${name}_${screen} COMMAND ${name})
      set_tests_properties(${name}_${screen} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${config};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config" TIMEOUT 300)
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    # The teacher's own settings folder of a test is the build's, never the real one.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config" TIMEOUT 300)
  endif()
endfunction()

# kelvora_fuzzer(name SOURCE LIBS...): a libFuzzer target, built only with KELVORA_FUZZ
# (the sanitizers come from the top CMakeLists). Its seed corpus is corpus/<name> beside
# the source. CTest (label "fuzz") runs it for KELVORA_FUZZ_SECONDS on the seeds, keeping
# what it finds in fuzz/corpus/<name> of the build folder: a crash, a sanitizer report, a
# leak, an input running over 10 s or an allocation above 2 GiB fails the test, and the
# input is written to fuzz/crashes/.
set(KELVORA_FUZZ_SECONDS 5 CACHE STRING "How long CTest runs each fuzz target")
function(kelvora_fuzzer name source)
  if(NOT KELVORA_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  if(NOT TARGET kelvora_fuzzers)
    add_custom_target(kelvora_fuzzers)
  endif()
  add_dependencies(kelvora_fuzzers ${name})

  get_filename_component(dir ${source} DIRECTORY)
  set(seeds ${dir}/corpus/${name})
  set(work ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
  set(crashes ${CMAKE_BINARY_DIR}/fuzz/crashes)
  file(MAKE_DIRECTORY ${work} ${crashes})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${KELVORA_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                                -malloc_limit_mb=2048 -detect_leaks=1 -artifact_prefix=${crashes}/${name}-
                                ${work} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

# kelvora_fuzzers_in(folder LIBS...): a fuzz target for every folder/fuzz/*.cpp.
function(kelvora_fuzzers_in folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/fuzz/*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    kelvora_fuzzer(${name} ${src} ${ARGN})
  endforeach()
endfunction()

# kelvora_program(name [TEST_SUPPORT folder] [ENGINE_TEST_LIBS libs...] [LIBS libs...]):
# a program folder laid out the usual way. engine/ holds its Qt-free rules (library
# name_engine, GoogleTests in tests/engine/, fuzz targets of the engine's readers in
# fuzz/), the folder itself its windows (library
# name_windows) and main.cpp, and tests/*Test.cpp one QtTest program each. TEST_SUPPORT
# names a folder of helpers shared by those tests; ENGINE_TEST_LIBS what the engine tests
# link besides the engine; LIBS what the windows link besides the shared widgets.
# Includes name the program's folder: "seatswap_edit/engine/SeatThemes.h".
function(kelvora_program name)
  cmake_parse_arguments(ARG "" "TEST_SUPPORT" "ENGINE_TEST_LIBS;LIBS" ${ARGN})
  # A program folder has its row in the program table (cmake/Programs.cmake).
  kelvora_require_program_row(${name})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB engine_sources CONFIGURE_DEPENDS ${dir}/engine/*.cpp ${dir}/engine/*.h)
  if(engine_sources)
    add_library(${name}_engine STATIC ${engine_sources})
    set(scope PUBLIC)
  else()
    add_library(${name}_engine INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name}_engine ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_engine ${scope} kelvora_core)
  file(GLOB engine_tests CONFIGURE_DEPENDS ${dir}/tests/engine/*.cpp)
  if(engine_tests)
    kelvora_gtest(${name}_engine_tests SOURCES ${engine_tests} LIBS ${name}_engine ${ARG_ENGINE_TEST_LIBS})
  endif()
  kelvora_fuzzers_in(${dir} ${name}_engine)
  if(NOT KELVORA_GUI OR NOT EXISTS ${dir}/main.cpp)
    return()
  endif()

  file(GLOB window_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(REMOVE_ITEM window_sources ${dir}/main.cpp)
  add_library(${name}_windows STATIC ${window_sources})
  target_link_libraries(${name}_windows PUBLIC ${name}_engine kelvora_ui ${ARG_LIBS})
  add_executable(${name} ${dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_windows)

  set(support_sources "")
  if(ARG_TEST_SUPPORT)
    file(GLOB support_sources CONFIGURE_DEPENDS ${dir}/${ARG_TEST_SUPPORT}/*.cpp ${dir}/${ARG_TEST_SUPPORT}/*.h)
  endif()
  file(GLOB window_tests CONFIGURE_DEPENDS ${dir}/tests/*Test.cpp)
  foreach(src ${window_tests})
    get_filename_component(test ${src} NAME_WE)
    kelvora_qtest(${name}_${test} SOURCES ${src} ${support_sources} LIBS ${name}_windows)
  endforeach()
endfunction()

# kelvora_sat_solver(target): links CaDiCaL privately for the exact searches' fallback.
# Debian has it for Linux only: the Windows build of the core goes without it, and the
# search then reports what it cannot settle as undecided (KELVORA_NO_SAT_SOLVER).
function(kelvora_sat_solver target)
  if(CMAKE_CROSSCOMPILING)
    target_compile_definitions(${target} PUBLIC KELVORA_NO_SAT_SOLVER)
    return()
  endif()
  find_path(CADICAL_INCLUDE_DIR cadical.hpp REQUIRED)
  find_library(CADICAL_LIBRARY cadical REQUIRED)
  target_include_directories(${target} SYSTEM PRIVATE ${CADICAL_INCLUDE_DIR})
  target_link_libraries(${target} PRIVATE ${CADICAL_LIBRARY})
endfunction()
