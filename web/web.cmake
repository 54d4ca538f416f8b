# The game for the browser: WebAssembly + WebGL 2 through emscripten. Included from the top-level
# CMakeLists.txt when configured with emcmake; builds index.html/.js/.wasm/.data.
set(WR_WEB_INCLUDE ${CMAKE_BINARY_DIR}/sysinclude)
# Header-only libraries come from Debian's folders, without the rest of /usr/include (glibc).
file(MAKE_DIRECTORY ${WR_WEB_INCLUDE})
foreach(dir nlohmann stb recastnavigation)
  if(NOT EXISTS ${WR_WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WR_WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The engine without its Recast/Detour sources: the web links a Detour-free walker instead.
file(GLOB_RECURSE WR_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER WR_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(gfx|sdl|web)/")
list(FILTER WR_PLATFORM_SOURCES EXCLUDE REGEX
     "/src/platform/nav/(nav_surface|nav_crowd|nav_crowd_update|nav_mesh_build|nav_path_length)\\.cpp$")
# No threads in the page: prefs are written from the frame, without the desktop's writer thread.
list(FILTER WR_PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/prefs/prefs_writer\\.cpp$")
# The same drawing as the desktop; the browser's backend (src/platform/web/) stands where the
# desktop's SDL one does: canvas, events, clock, sound and storage.
file(GLOB WR_DRAW_SOURCES CONFIGURE_DEPENDS src/platform/gfx/*.cpp)
file(GLOB_RECURSE WR_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(wr_platform STATIC ${WR_PLATFORM_SOURCES} ${WR_DRAW_SOURCES} ${WR_WEB_SOURCES})
target_include_directories(wr_platform PUBLIC src)
target_include_directories(wr_platform SYSTEM PUBLIC ${WR_WEB_INCLUDE} ${WR_WEB_INCLUDE}/stb ${WR_WEB_INCLUDE}/recastnavigation)

file(GLOB_RECURSE WR_GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
add_library(wr_game STATIC ${WR_GAME_SOURCES})
target_link_libraries(wr_game PUBLIC wr_platform)

# The run tools drive the bot (src/app/bot/), which the browser does not carry.
file(GLOB WR_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER WR_APP_SOURCES EXCLUDE REGEX "/src/app/(main|window_runner|headless_runner|run_tools|web_main)\\.cpp$")
add_executable(wardround_web src/app/web_main.cpp ${WR_APP_SOURCES})
target_link_libraries(wardround_web PRIVATE wr_game)
set(WR_WEB_LINK
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMINIFY_HTML=0
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_wr_debug_state,_wr_debug_earn,_wr_audio_mix,_wr_audio_buffer,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,addRunDependency,removeRunDependency"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  # The level and the fonts go into index.data, at the same paths main reads them from.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@/content/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/fonts@/content/fonts")
target_link_options(wardround_web PRIVATE ${WR_WEB_LINK})
set_target_properties(wardround_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/shell.html")
