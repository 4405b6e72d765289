# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where a Linux desktop looks for it.
set(KORVA_APP_ID io.github.korva_editor.korva) # the AppStream id, which names the desktop file
set(KORVA_HOMEPAGE https://github.com/korva-editor/korva)
set(KORVA_MAINTAINER "The KORVA developers <korva-editor@users.noreply.github.com>"
    CACHE STRING "Who answers for the package: name and address")

# Manual pages go compressed as Debian wants them: gzip -9n leaves out the name and time,
# so the same page gives the same bytes.
set(korva_man_pages korva-instrument.1 korva-lib.1)
if(KORVA_GUI)
  list(APPEND korva_man_pages korva.1)
endif()
set(korva_man_dir ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${korva_man_dir})
set(korva_man_files)
foreach(page IN LISTS korva_man_pages)
  add_custom_command(OUTPUT ${korva_man_dir}/${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${page} ${page}
                     COMMAND gzip -9nf ${page}
                     WORKING_DIRECTORY ${korva_man_dir}
                     DEPENDS ${CMAKE_SOURCE_DIR}/data/${page} VERBATIM)
  list(APPEND korva_man_files ${korva_man_dir}/${page}.gz)
endforeach()
add_custom_target(korva-man ALL DEPENDS ${korva_man_files})

install(TARGETS korva-instrument korva-lib RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${korva_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence in Debian's machine-readable form; for the package, its changelog and the
# lintian tags that do not apply to it.
configure_file(data/debian/copyright ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(KORVA_DEBIAN_PACKAGE)
  configure_file(data/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
                     COMMAND gzip -9nkf changelog.Debian
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/doc
                     DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.Debian VERBATIM)
  add_custom_target(korva-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
  install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES data/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME korva)
endif()

if(KORVA_GUI)
  install(TARGETS korva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks beside the program first, then here.
  install(FILES help/KRV.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/korva)
  # The tone card files korva --user-folder puts into a new folder.
  install(FILES ${KORVA_TONE_CARDS} DESTINATION ${CMAKE_INSTALL_DATADIR}/korva)
  install(FILES data/${KORVA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/${KORVA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS KORVA_ICON_SIZES)
    install(FILES ${KORVA_ICON_DIR}/${size}x${size}/korva.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${KORVA_ICON_DIR}/scalable/korva.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
