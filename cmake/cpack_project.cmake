# SPDX-License-Identifier: MIT
# Read by cpack for each package it makes. The source tarball (TGZ) holds the
# source tree at its top, not under the binary package's /usr.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
