# The Windows package: cpack -G ZIP makes polyvista-<version>-win64.zip with
# the three programs under bin\ and a README.txt with CR LF line breaks.
set(readme_source ${CMAKE_SOURCE_DIR}/cmake/windows_readme.txt)
set(readme_crlf ${CMAKE_BINARY_DIR}/README.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_source})
file(READ ${readme_source} readme_text)
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" readme_text "${readme_text}")
string(REPLACE "\n" "\r\n" readme_text "${readme_text}")
file(WRITE ${readme_crlf} "${readme_text}")
install(FILES ${readme_crlf} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME polyvista)
set(CPACK_PACKAGE_FILE_NAME polyvista-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
