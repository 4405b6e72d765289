# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB`: a Debian package of what the install rules put in place.
set(CPACK_PACKAGE_NAME korva)
set(CPACK_PACKAGE_VENDOR "The KORVA developers")
set(CPACK_PACKAGE_CONTACT "${KORVA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timbre editor and librarian for Roland U-series instruments")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korva)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1) # the first entry of data/debian/changelog
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the Qt, RtMidi, JACK and SQLite libraries it links
# DejaVu Sans Mono, in which the dialogs draw names; without it another fixed-pitch face stands in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# One line after another; CPack indents them as Debian writes them.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "KORVA edits the timbres of Roland U-series instruments (U-20, U-220), reads"
       "them from the instrument and sends them to it as Roland exclusive messages, and"
       "keeps them in library files. It comes with korva-instrument, a virtual"
       "instrument on a pseudo-terminal or a JACK or ALSA MIDI port, and korva-lib,"
       "which lists and converts libraries and .syx files from the command line.")
include(CPack)
