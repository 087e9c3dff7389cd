# Read by cpack for a cross build's package: the Depends field, worked out
# from the built programs by packaging/cross_depends.sh.
execute_process(COMMAND ${CPACK_POLYVISTA_DEPENDS_COMMAND}
                OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_DEPENDS OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  message(FATAL_ERROR "the Depends of the package could not be worked out")
endif()
