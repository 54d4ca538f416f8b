# The installed game and its Debian package (scripts/package): `wardround` on PATH, the level and
# the fonts under share/wardround/, a menu entry, and an icon drawn by the game's own renderer.
set(WR_VERSION 1.0.0)

# Draws the icon with the game's UI renderer in a hidden window (SDL_VIDEODRIVER=offscreen works).
add_executable(wardround_icon src/tools/icon_main.cpp)
target_link_libraries(wardround_icon PRIVATE wr_sdl)

option(WR_PACKAGE "Draw the icon and add the install and Debian package rules" OFF)
if(NOT WR_PACKAGE)
  return()
endif()

include(GNUInstallDirs)
set(WR_ICON ${CMAKE_BINARY_DIR}/wardround.png)
add_custom_command(OUTPUT ${WR_ICON}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
          $<TARGET_FILE:wardround_icon> ${CMAKE_SOURCE_DIR}/content/fonts ${WR_ICON} 256
  DEPENDS wardround_icon VERBATIM)
add_custom_target(wardround_icon_png ALL DEPENDS ${WR_ICON})

install(TARGETS wardround RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for these at <exe>/../share/wardround/ (defaultLevelPath, fontDirFor).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/levels ${CMAKE_SOURCE_DIR}/content/fonts
        DESTINATION ${CMAKE_INSTALL_DATADIR}/wardround)
install(FILES ${WR_ATLAS} DESTINATION ${CMAKE_INSTALL_DATADIR}/wardround/fonts)
install(FILES cmake/wardround.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wardround)
set(CPACK_PACKAGE_VERSION ${WR_VERSION})
set(CPACK_PACKAGE_VENDOR "Ward Round")
set(CPACK_PACKAGE_CONTACT "Ward Round developers <wardround@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hospital management game for one player")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Ward Round puts you in charge of a small hospital. Patients walk in and lie"
  "down needing a pill or a syrup; fetch it from the dispensers, take their pay"
  "at the cash desk, and spend the money on more beds, a new wing, upgrades, a"
  "cashier and a helper who treats patients by itself. Progress is saved as you"
  "play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; GL ES needs an EGL vendor and a driver beside it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
