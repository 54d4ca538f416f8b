# The game for the browser: WebAssembly + WebGL 2 through emscripten. Included from the top-level
# CMakeLists.txt when configured with emcmake; builds index.html/.js/.wasm/.data.
set(WR_WEB_INCLUDE ${CMAKE_BINARY_DIR}/sysinclude)
# Header-only libraries come from Debian's folders, without the rest of /usr/include (glibc).
file(MAKE_DIRECTORY ${WR_WEB_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${WR_WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WR_WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The same Recast/Detour as the desktop, from third_party/.
include(cmake/recastnavigation.cmake)

# The engine as on the desktop.
file(GLOB_RECURSE WR_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER WR_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(gfx|sdl|web)/")
# No threads in the page: prefs are written from the frame, without the desktop's writer thread.
list(FILTER WR_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/prefs/prefs_writer\\.cpp$")
# The same drawing as the desktop; the browser's backend (src/platform/web/) stands where the
# desktop's SDL one does: canvas, events, clock, sound and storage.
file(GLOB WR_DRAW_SOURCES CONFIGURE_DEPENDS src/platform/gfx/*.cpp)
file(GLOB_RECURSE WR_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(wr_platform STATIC ${WR_PLATFORM_SOURCES} ${WR_DRAW_SOURCES} ${WR_WEB_SOURCES})
# Size first: the download is what a phone waits for, and most of the game's code runs a few
# times a frame at most. What runs for every object, agent, collider or drawn thing each frame
# (the engine's core, its animation, steering, physics and UI, Detour's queries and crowd, the
# drawing) keeps the build type's speed, and so does building the navigation mesh (Recast),
# which the first frame waits for and a purchase does again.
set(WR_WEB_SMALL -Oz)
target_compile_options(wr_platform PRIVATE ${WR_WEB_SMALL})
file(GLOB WR_WEB_HOT_SOURCES CONFIGURE_DEPENDS src/platform/nav/*.cpp src/platform/physics/*.cpp
     src/platform/gfx/*.cpp src/platform/core/*.cpp src/platform/engine/*.cpp src/platform/math/*.cpp
     src/platform/ui/*.cpp src/platform/anim/*.cpp)
set_source_files_properties(${WR_WEB_HOT_SOURCES} PROPERTIES COMPILE_OPTIONS -O3)
target_include_directories(wr_platform PUBLIC src)
target_include_directories(wr_platform SYSTEM PUBLIC ${WR_WEB_INCLUDE} ${WR_WEB_INCLUDE}/stb)
target_link_libraries(wr_platform PUBLIC nav::DetourCrowd nav::Detour nav::Recast)

file(GLOB_RECURSE WR_GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
add_library(wr_game STATIC ${WR_GAME_SOURCES})
target_compile_options(wr_game PRIVATE ${WR_WEB_SMALL})
target_link_libraries(wr_game PUBLIC wr_platform)

# The run tools drive the bot (src/app/bot/), which the page does not carry.
file(GLOB WR_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WR_APP_SOURCES EXCLUDE REGEX "/src/app/(main|window_runner|headless_runner|run_tools|web_[a-z_]+)\\.cpp$")
add_library(wr_web_app STATIC ${WR_APP_SOURCES})
target_compile_options(wr_web_app PRIVATE ${WR_WEB_SMALL})
target_link_libraries(wr_web_app PUBLIC wr_game)
file(GLOB WR_BOT_SOURCES CONFIGURE_DEPENDS src/app/bot/*.cpp)
add_library(wr_web_bot STATIC ${WR_BOT_SOURCES} src/app/run_tools.cpp)
target_compile_options(wr_web_bot PRIVATE ${WR_WEB_SMALL})
target_link_libraries(wr_web_bot PUBLIC wr_web_app)
# The glyph atlas, baked once here by a small tool for this machine (the desktop's
# wardround_atlas, built with the host's compiler) and packed beside the fonts.
find_program(WR_HOST_CXX NAMES c++ g++ clang++ PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WR_ATLAS_TOOL ${CMAKE_BINARY_DIR}/host/wardround_atlas)
set(WR_ATLAS_TOOL_SOURCES ${CMAKE_SOURCE_DIR}/src/tools/atlas_main.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/gfx/font_atlas.cpp ${CMAKE_SOURCE_DIR}/src/platform/gfx/font_atlas_file.cpp)
add_custom_command(OUTPUT ${WR_ATLAS_TOOL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${WR_HOST_CXX} -std=c++20 -O2 -ffp-contract=off -I${CMAKE_SOURCE_DIR}/src -isystem /usr/include/stb
          ${WR_ATLAS_TOOL_SOURCES} -o ${WR_ATLAS_TOOL}
  DEPENDS ${WR_ATLAS_TOOL_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/gfx/font_atlas.h VERBATIM)
set(WR_ATLAS ${CMAKE_BINARY_DIR}/atlas/WardRoundRounded.atlas)
file(GLOB WR_FONTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/fonts/*.ttf)
add_custom_command(OUTPUT ${WR_ATLAS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/atlas
  COMMAND ${WR_ATLAS_TOOL} ${CMAKE_SOURCE_DIR}/content/fonts ${WR_ATLAS}
  DEPENDS ${WR_ATLAS_TOOL} ${WR_FONTS} VERBATIM)
add_custom_target(wardround_atlas_file DEPENDS ${WR_ATLAS})

add_executable(wardround_web src/app/web_main.cpp)
target_compile_options(wardround_web PRIVATE ${WR_WEB_SMALL})
target_link_libraries(wardround_web PRIVATE wr_web_app)
set(WR_WEB_LINK
  ${WR_WEB_SMALL}
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMINIFY_HTML=0
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_wr_debug_state,_wr_debug_earn,_wr_debug_stand_on_next_hospital,_wr_frame_times,_wr_audio_mix,_wr_audio_buffer,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,addRunDependency,removeRunDependency"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  # The level and the fonts go into index.data, at the same paths main reads them from.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@/content/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/fonts@/content/fonts"
  "SHELL:--preload-file ${WR_ATLAS}@/content/fonts/WardRoundRounded.atlas")
target_link_options(wardround_web PRIVATE ${WR_WEB_LINK})
# A changed level or font relinks, so index.data never holds the last build's content.
file(GLOB WR_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/* ${CMAKE_SOURCE_DIR}/content/fonts/*)
set(WR_WEB_LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/shell.html;${WR_WEB_CONTENT};${WR_ATLAS}")
add_dependencies(wardround_web wardround_atlas_file)
set_target_properties(wardround_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      LINK_DEPENDS "${WR_WEB_LINK_DEPENDS}")

# The page with the bot playing it, for `./web.sh bench` only (build-web/bench/; players never
# download the bot).
add_executable(wardround_web_bench src/app/web_main.cpp)
target_compile_options(wardround_web_bench PRIVATE ${WR_WEB_SMALL})
target_compile_definitions(wardround_web_bench PRIVATE WR_WEB_AUTOPLAY=1)
target_link_libraries(wardround_web_bench PRIVATE wr_web_bot)
target_link_options(wardround_web_bench PRIVATE ${WR_WEB_LINK})
add_dependencies(wardround_web_bench wardround_atlas_file)
set_target_properties(wardround_web_bench PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
                      LINK_DEPENDS "${WR_WEB_LINK_DEPENDS}")

# The page with names in its wasm (a name section) for `./web.sh profile`: the same objects,
# linked apart into build-web/profile/.
add_executable(wardround_web_profile src/app/web_main.cpp)
target_compile_options(wardround_web_profile PRIVATE ${WR_WEB_SMALL})
target_link_libraries(wardround_web_profile PRIVATE wr_web_app)
target_link_options(wardround_web_profile PRIVATE ${WR_WEB_LINK} --profiling-funcs)
add_dependencies(wardround_web_profile wardround_atlas_file)
set_target_properties(wardround_web_profile PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/profile
                      LINK_DEPENDS "${WR_WEB_LINK_DEPENDS}")

# The same game without a window, run by node: `./web.sh headless` takes the desktop's headless
# flags and prints the same state hash line. Files are the machine's own (NODERAWFS), read from
# and written to where the flags say.
add_executable(wardround_node src/app/web_headless_main.cpp src/app/headless_runner.cpp)
target_link_libraries(wardround_node PRIVATE wr_web_bot)
target_link_options(wardround_node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node_env.js")
set_target_properties(wardround_node PROPERTIES OUTPUT_NAME wardround SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node_env.js")
