# Installation: the programs in bin/, the supplied data and the manual in
# share/tallomere/ (a new per-user program folder receives them from there),
# the desktop entry, the icons and the AppStream metainfo; CPack makes a .deb.
include(GNUInstallDirs)
set(TALLOMERE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/tallomere)

install(TARGETS tallomere tallomere-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The plug-ins, where the program looks for them: <bin>/../lib/tallomere.
install(TARGETS tallomere_audio tallomere_print LIBRARY DESTINATION lib/tallomere)
install(FILES ${PROJECT_BINARY_DIR}/ekesdic.idx ${PROJECT_BINARY_DIR}/ekesdic.dat
        DESTINATION ${TALLOMERE_SHARE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${TALLOMERE_SHARE_DIR}/help)
# The desktop entry starts the program by its installed path, so the menu finds
# it also where bin/ is not on the session's PATH (an install into ~/.local).
# The prefix is known only when installing: the entry is written then, into the
# build folder, and installed from there like any other file.
set(desktop_entry ${PROJECT_BINARY_DIR}/desktop/tallomere.desktop)
install(
  CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/resources/desktop/tallomere.desktop\" entry)
  set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tallomere\")
  if(program MATCHES \" \")
    set(program \"\\\"\${program}\\\"\")
  endif()
  string(REPLACE \"Exec=tallomere\" \"Exec=\${program}\" entry \"\${entry}\")
  file(WRITE \"${desktop_entry}\" \"\${entry}\")")
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/io.kestrane.Tallomere.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon in the theme's sizes, drawn by the build.
# The program's windows draw the same icon (app/shell/program_icon.cpp).
add_executable(make_icons ${PROJECT_SOURCE_DIR}/resources/make_icons.cpp
                          ${PROJECT_SOURCE_DIR}/app/shell/program_icon.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_icons PRIVATE Qt6::Gui)
set(icon_stamp ${PROJECT_BINARY_DIR}/icons/hicolor/256x256/apps/tallomere.png)
add_custom_command(
  OUTPUT ${icon_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_icons>
          ${PROJECT_BINARY_DIR}/icons
  DEPENDS make_icons
  COMMENT "Drawing the program's icons")
add_custom_target(icons ALL DEPENDS ${icon_stamp})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallomere)
set(CPACK_PACKAGE_VENDOR Kestrane)
set(CPACK_PACKAGE_CONTACT "Kestrane <tallomere@kestrane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn the vocabulary of a foreign language")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the windows need besides the libraries dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, fonts-noto-cjk, qt6-qpa-plugins, libqt6multimedia6")
# The synthesizer is loaded when the first word without a voice is played, so
# dpkg-shlibdeps does not see it; without it such words stay silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1")
include(CPack)

# Installs into a staging folder, checks the layout and the desktop files,
# and starts the installed program headless; the same for the .deb.
add_test(NAME install COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-install.sh
                              ${PROJECT_BINARY_DIR})
set_tests_properties(install PROPERTIES LABELS shell RUN_SERIAL TRUE)
