# What `cmake --install` puts where a Linux desktop looks for it.
install(TARGETS korva-instrument korva-lib RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/korva-instrument.1 data/korva-lib.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(KORVA_GUI)
  install(TARGETS korva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The help viewer looks beside the program first, then here.
  install(FILES help/KRV.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/korva)
  # The tone card files korva --user-folder puts into a new folder.
  install(FILES ${KORVA_TONE_CARDS} DESTINATION ${CMAKE_INSTALL_DATADIR}/korva)
  install(FILES data/korva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/io.github.korva_editor.korva.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${KORVA_ICON_PNG}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME korva.png)
  install(FILES data/korva.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
