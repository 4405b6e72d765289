# SPDX-License-Identifier: GPL-3.0-or-later
# With KORVA_DEBIAN_PACKAGE (the package preset) the program is compiled and linked with
# the flags a Debian package is built with, every hardening feature on: fortified
# functions, stack protector, read-only relocations bound at start.
option(KORVA_DEBIAN_PACKAGE
       "Build for the Debian package: the flags of dpkg-buildflags, its changelog and overrides"
       OFF)
if(KORVA_DEBIAN_PACKAGE)
  find_program(KORVA_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${KORVA_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE korva_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${korva_CPPFLAGS} ${korva_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${korva_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${korva_LDFLAGS}")
endif()
