# The browser build (emscripten): the libraries it takes from the machine, the web backends,
# the game's page and the unit tests that run under node. Included by CMakeLists.txt when the
# toolchain is emscripten; scripts/web/deps.sh prepares build/web-deps first.
set(DD_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "Box2D built for the browser (scripts/web/deps.sh)")
if(NOT EXISTS ${DD_WEB_DEPS}/box2d/lib/libbox2d.a)
  message(FATAL_ERROR "no Box2D for the browser in ${DD_WEB_DEPS}; run scripts/web/deps.sh first")
endif()

# Exceptions are part of the engine's contract; libc++ 13 still has coroutines as experimental.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# glm and toml++ from the machine, through a folder that holds just those two (all of
# /usr/include would shadow emscripten's own libc headers).
set(dd_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${dd_web_include})
foreach(h glm toml++)
  if(NOT EXISTS ${dd_web_include}/${h})
    file(CREATE_LINK /usr/include/${h} ${dd_web_include}/${h} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${dd_web_include})
add_library(dd_tomlpp INTERFACE)
target_include_directories(dd_tomlpp SYSTEM INTERFACE ${dd_web_include})
target_compile_definitions(dd_tomlpp INTERFACE TOML_HEADER_ONLY=1)
set(tomlpp_target dd_tomlpp)
add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${DD_WEB_DEPS}/box2d/lib/libbox2d.a)
target_include_directories(box2d::box2d SYSTEM INTERFACE ${DD_WEB_DEPS}/box2d/include)

# A web backend: its C++ folder and, when it has one, the JavaScript library its calls land in.
function(dd_web_backend target dir js)
  dd_library(${target} DIRS ${dir} DEPS ${ARGN})
  if(js)
    target_link_options(${target} INTERFACE "SHELL:--js-library ${CMAKE_SOURCE_DIR}/${dir}/${js}")
    set_property(GLOBAL APPEND PROPERTY DD_WEB_JS ${CMAKE_SOURCE_DIR}/${dir}/${js})
  endif()
endfunction()

macro(dd_web_backends)
  dd_web_backend(engine_render_web engine/render/web CanvasPainter.js engine_render)
  dd_web_backend(engine_input_web engine/input/web "" engine_input)
  dd_web_backend(engine_prefs_web engine/prefs/web IndexedDbPrefs.js engine_prefs)
  dd_web_backend(engine_platform_web engine/platform/web "" engine_platform)
  dd_web_backend(engine_audio_web engine/audio/web WebAudio.js engine_audio)
  target_link_libraries(deepdig_engine INTERFACE engine_render_web engine_input_web engine_prefs_web
                        engine_platform_web engine_audio_web)
endmacro()

# The game's page: the module, its page, fonts, manifest and service worker in build/web/site.
macro(dd_web_app)
  set(site ${CMAKE_BINARY_DIR}/site)
  file(GLOB web_app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
  add_executable(deepdig ${web_app_srcs} ${CMAKE_SOURCE_DIR}/app/AppOptions.cpp)
  target_compile_options(deepdig PRIVATE ${DEEPDIG_WARNINGS})
  target_compile_definitions(deepdig PRIVATE DEEPDIG_VERSION="${PROJECT_VERSION}")
  target_link_libraries(deepdig PRIVATE deepdig_tools)
  get_property(js GLOBAL PROPERTY DD_WEB_JS)
  set_target_properties(deepdig PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site} LINK_DEPENDS "${js}")
  target_link_options(deepdig PRIVATE -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
                      -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_malloc,_free
                      -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sINVOKE_RUN=1)
  # The page's own files, and DejaVu from the machine for the canvas's text.
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)
  set(page_out)
  foreach(f ${page_files})
    get_filename_component(n ${f} NAME)
    add_custom_command(OUTPUT ${site}/${n} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${site}/${n} DEPENDS ${f})
    list(APPEND page_out ${site}/${n})
  endforeach()
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    set(src /usr/share/fonts/truetype/dejavu/${font})
    add_custom_command(OUTPUT ${site}/fonts/${font} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${site}/fonts/${font}
                       DEPENDS ${src})
    list(APPEND page_out ${site}/fonts/${font})
  endforeach()
  add_custom_target(deepdig_page ALL DEPENDS ${page_out})
  add_dependencies(deepdig deepdig_page)

  if(DEEPDIG_TESTS)
    dd_web_tests()
  endif()
endmacro()

# One folder's tests as one module run under node. A function of its own, outside the macros:
# a macro would substitute its own ARGN into the body.
# EXCLUDE names files left out, SKIP tests (Suite.Name) that check what the browser does not
# have.
function(dd_web_test_dir dir lib)
  cmake_parse_arguments(A "" "" "EXCLUDE;SKIP" ${ARGN})
  file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(x ${A_EXCLUDE})
    list(FILTER s EXCLUDE REGEX "/${x}$")
  endforeach()
  if(NOT s)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  add_executable(${name} ${s} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  target_compile_options(${name} PRIVATE ${DEEPDIG_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE DEEPDIG_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             DEEPDIG_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${lib} gtest gmock)
  # The tests' own code builds and links at -O1: at -O3 each of them takes minutes, and the
  # libraries they test are the game's own, optimised as it ships.
  target_compile_options(${name} PRIVATE -O1)
  # Node, with the real file system for tests that read the repository's files.
  target_link_options(${name} PRIVATE -O1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304 -sENVIRONMENT=node
                      -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set(filter)
  if(A_SKIP)
    string(REPLACE ";" ":" skipped "${A_SKIP}")
    set(filter "--gtest_filter=-${skipped}")
  endif()
  add_test(NAME web_${name} COMMAND ${DD_NODE} --no-experimental-fetch ${CMAKE_CURRENT_BINARY_DIR}/${name}.js ${filter})
  set_tests_properties(web_${name} PROPERTIES TIMEOUT 900)
endfunction()

# The unit tests of every folder that needs nothing desktop-only, each run under node.
macro(dd_web_tests)
  enable_testing()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  find_program(DD_NODE node REQUIRED)
  dd_web_test_dir(engine/core engine_core)
  dd_web_test_dir(engine/routines engine_core)
  # The terminal is the page's console, not a file descriptor a test can capture.
  dd_web_test_dir(engine/platform engine_platform
                  SKIP LogTest.FileTakesEveryLineTerminalShowsEachWarningOnceAndNoInformation)
  dd_web_test_dir(engine/pool engine_pool)
  dd_web_test_dir(engine/physics engine_physics)
  dd_web_test_dir(engine/input engine_input)
  dd_web_test_dir(engine/ui engine_ui)
  dd_web_test_dir(engine/anim engine_anim)
  dd_web_test_dir(engine/particles engine_particles)
  dd_web_test_dir(engine/nav engine_nav)
  dd_web_test_dir(engine/audio engine_audio)
  dd_web_test_dir(engine/prefs engine_prefs EXCLUDE PreferencesSystemTest.cpp PreferencesTest.cpp
                  PrefsStoreTest.cpp SaveFileSafetyTest.cpp SignalFlushTest.cpp SqlitePrefsStoreTest.cpp
                  SqliteStoredValuesTest.cpp
                  # There is no user account database to find a home folder in.
                  SKIP SavePathTest.WithoutHomeFallsBackToTheUserAccount)
  dd_web_test_dir(game/foundations game_foundations)
  foreach(g player workers loot feedback world ui customers extras)
    dd_web_test_dir(game/${g} deepdig_game)
  endforeach()
  dd_web_test_dir(content deepdig_content EXCLUDE DemoSceneTest.cpp HudTestSceneTest.cpp)

  # The game's page in headless chromium as a phone (tests/web; its packages come from
  # scripts/web/deps.sh). Alone: it starts browsers and times real frames.
  add_test(NAME web_browser COMMAND ${DD_NODE} --test browser.test.mjs WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  set_tests_properties(web_browser PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE
                       ENVIRONMENT "DEEPDIG_WEB_SITE=${CMAKE_BINARY_DIR}/site")
endmacro()
