# `cpack -G DEB`: a Debian package of what the install rules put in place.
set(CPACK_PACKAGE_NAME korva)
set(CPACK_PACKAGE_VENDOR "The KORVA developers")
set(CPACK_PACKAGE_CONTACT "The KORVA developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korva)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the Qt, RtMidi and JACK libraries it links
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KORVA edits the timbres of Roland U-series instruments (U-20, U-220), reads\n\
 them from the instrument and sends them to it as Roland exclusive messages, and\n\
 keeps them in library files. It comes with korva-instrument, a virtual\n\
 instrument on a pseudo-terminal or a JACK or ALSA MIDI port.")
include(CPack)
