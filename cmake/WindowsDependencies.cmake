# What the Windows build of the Qt-free core takes from this Debian machine, which holds
# these libraries for Linux only: GoogleTest built for the target from the sources Debian
# installs under /usr/src, and nlohmann-json's headers (header-only, the same on every
# platform) copied beside the build so no Linux include folder reaches the cross compiler.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest_main ALIAS gtest_main)
  add_library(GTest::gmock ALIAS gmock)
endif()

set(json_headers ${CMAKE_BINARY_DIR}/host-headers)
file(COPY /usr/include/nlohmann DESTINATION ${json_headers})
set(json_package ${CMAKE_BINARY_DIR}/host-packages/nlohmann_json)
file(COPY /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake DESTINATION ${json_package})
file(WRITE ${json_package}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_headers})\n"
  "endif()\n")
set(nlohmann_json_DIR ${json_package} CACHE PATH "" FORCE)
