# The browser build (preset `web`, Debian's emscripten): what its toolchain needs beyond the
# desktop build's settings. The platform pieces each folder leaves out or adds are chosen in
# that folder's CMakeLists.txt under `if(EMSCRIPTEN)`; a folder's web/ subfolder holds its
# browser pieces. What the browser program implements behind the desktop's declarations:
#   engine:        Engine::Run/RunFrames (the animation-frame loop), SettingsStore,
#                  a SecretStore or none, HttpFetch, Texture::DecodePng/EncodePng,
#                  AppInfo's device id file (it cannot be kept under node or in the page)
#   net/socketio:  socketio::DefaultDependencies (a Transport over the browser's WebSocket,
#                  Timers)
#   render:        a Painter over the canvas and its input (SdlFrontEnd's part)
#   platform:      PhotoPicker (the page's file chooser), the audio output
#   app:           the program itself in src/app/web/

# em++ runs node scripts at link time that need Debian's module folder, which this machine's
# node does not search; the launcher sets it for every link, whatever shell runs the build.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions are caught as on the desktop (the JSON reader and the routines rely on it).
# -fwasm-exceptions rather than -fexceptions: the module's own exception instructions cost
# nothing until something throws, where the script-side kind sends every call that may throw
# through a script trampoline. The page's browser and the tests' node both run them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# The sysroot hides /usr/include, and adding all of it breaks the build: header-only
# libraries are reached through a folder that holds only a link to theirs.
set(BINGO_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${BINGO_WEB_INCLUDE})
if(NOT EXISTS ${BINGO_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${BINGO_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(bingo_web_nlohmann INTERFACE)
target_include_directories(bingo_web_nlohmann SYSTEM INTERFACE ${BINGO_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS bingo_web_nlohmann)
# find_package(nlohmann_json) in the folders finds that target (redirects are looked at first).
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake "")
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake
  "set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")

# Where `make web` puts the page, its script, the module and the fonts.
set(BINGO_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Output folder of the web build")

# Test programs run under node (the preset's cross-compiling emulator): they see the real
# files and the environment of the test run, and their exit status is the test's result.
set(BINGO_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${PROJECT_SOURCE_DIR}/cmake/web-test-env.js)

# GoogleTest from Debian's sources; it names its targets as find_package does on the desktop
# (GTest::gtest, GTest::gmock, ...).
function(bingo_web_googletest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
