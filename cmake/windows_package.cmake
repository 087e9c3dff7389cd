# The Windows package: cpack -G ZIP makes polyvista-<version>-win64.zip with
# the three programs under bin\ and, with CR LF line breaks, a README.txt,
# the licence (LICENSE.txt) and the notices of the libraries linked into the
# programs (NOTICES.txt).

# install_text_file(SOURCE NAME): installs SOURCE as NAME at the top of the
# package with CR LF line breaks and @VERSION@ replaced.
function(install_text_file source name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "@VERSION@" "${PROJECT_VERSION}" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/${name} "${text}")
  install(FILES ${CMAKE_BINARY_DIR}/${name} DESTINATION .)
endfunction()
install_text_file(${CMAKE_SOURCE_DIR}/cmake/windows_readme.txt README.txt)
install_text_file(${CMAKE_SOURCE_DIR}/LICENSE LICENSE.txt)
install_text_file(${CMAKE_SOURCE_DIR}/cmake/windows_notices.txt NOTICES.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME polyvista)
set(CPACK_PACKAGE_FILE_NAME polyvista-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
