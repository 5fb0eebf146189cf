# Shared settings of our own targets: the warnings (as errors with BINGO_WERROR, which the
# presets and CI turn on), the sanitizers of the asan preset, and helpers that add a library
# or a test with them.

add_library(bingo_options INTERFACE)
target_compile_options(bingo_options INTERFACE -Wall -Wextra -Wpedantic)
if(BINGO_WERROR)
  target_compile_options(bingo_options INTERFACE -Werror)
endif()
target_include_directories(bingo_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(bingo_options INTERFACE
  BINGO_VERSION="${PROJECT_VERSION}"
  BINGO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 warns about coroutine frames and Boost internals it cannot see through.
  target_compile_options(bingo_options INTERFACE -Wno-maybe-uninitialized)
  # At -O3, GCC 12 reports overlapping copies inside libstdc++'s string code that cannot
  # happen; the warning stays visible but does not stop the build.
  target_compile_options(bingo_options INTERFACE -Wno-error=restrict)
endif()

# Debug sections are written compressed, in objects and in programs: each of the many test
# programs carries the whole game layer's debug data, and a debug tree was 11 GB without it.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

if(BINGO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# bingo_library(NAME SOURCES... [LIBS ...]): a static library of our own code.
function(bingo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC bingo_options ${ARG_LIBS})
endfunction()

# bingo_tests(DIR LIBS ...): one test program per *_test.cpp in DIR, registered with CTest.
# Extra sources shared by the tests of a folder sit beside them without the _test suffix.
# DESKTOP_ONLY names the tests (file stems) of platform pieces that the web build leaves out.
function(bingo_tests)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;SUPPORT;DESKTOP_ONLY" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(stem ${src} NAME_WE)
    if(EMSCRIPTEN AND stem IN_LIST ARG_DESKTOP_ONLY)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${rel}")
    set(target "${prefix}_${stem}")
    add_executable(${target} ${src} ${ARG_SUPPORT})
    target_link_libraries(${target} PRIVATE bingo_options ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(EMSCRIPTEN)
      target_link_options(${target} PRIVATE ${BINGO_WEB_TEST_LINK_OPTIONS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${ARG_LABEL}" ENVIRONMENT "BINGO_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  endforeach()
endfunction()
