# Recast, Detour and DetourCrowd from third_party/ (upstream e75adf86, as Debian packages it), for
# the desktop and the browser alike: the same navigation, to the bit, in both builds. Detour's
# maths comes from the game's deterministic functions (its DetourMath.h is replaced), so the
# library sees the game's src/ folder.
set(WR_RECAST_DIR ${CMAKE_SOURCE_DIR}/third_party/recastnavigation)
foreach(lib Recast Detour DetourCrowd)
  file(GLOB ${lib}_SOURCES CONFIGURE_DEPENDS ${WR_RECAST_DIR}/${lib}/Source/*.cpp)
  add_library(${lib} STATIC ${${lib}_SOURCES})
  target_include_directories(${lib} SYSTEM PUBLIC ${WR_RECAST_DIR}/${lib}/Include)
  target_include_directories(${lib} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${lib} PRIVATE -w)  # upstream's code, kept as it is
  add_library(nav::${lib} ALIAS ${lib})
endforeach()
target_link_libraries(Detour PUBLIC Recast)
target_link_libraries(DetourCrowd PUBLIC Detour)
# DetourCommon.h includes the maths header, so Detour's users need src/ too.
target_include_directories(Detour INTERFACE ${CMAKE_SOURCE_DIR}/src)
