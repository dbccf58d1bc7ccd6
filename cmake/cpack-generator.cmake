# Read by cpack once for each generator, which CPACK_GENERATOR then names.
# The .deb installs its own list of components (see CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_LOSSLESS_DEB_PROJECTS}")
endif()
