# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
#         -DPOLYVISTA_ARM64_ROOT=<unpacked ARM64 libraries>
# scripts/build-arm64.sh unpacks Debian's ARM64 library packages (libpng,
# zlib, GoogleTest, GMP, MPFR, SDL's headers) into POLYVISTA_ARM64_ROOT
# without installing them, and writes POLYVISTA_ARM64_ROOT/run, which runs
# an ARM64 program under qemu-aarch64 with those libraries. The C library
# and the C++ run time are the cross compiler's own (/usr/aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ARM64_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ARM64_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ARM64_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ARM64_TRIPLET})

# The try-compile projects of CMake's checks read the same toolchain file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES POLYVISTA_ARM64_ROOT)
if(NOT POLYVISTA_ARM64_ROOT)
  message(FATAL_ERROR "POLYVISTA_ARM64_ROOT must name the unpacked ARM64 libraries "
                      "(scripts/build-arm64.sh)")
endif()

set(CMAKE_FIND_ROOT_PATH ${POLYVISTA_ARM64_ROOT} /usr/${ARM64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# gmp.h lives in the multiarch folder; the linker follows libpng's own
# dependency on zlib through the unpacked folders.
include_directories(SYSTEM ${POLYVISTA_ARM64_ROOT}/usr/include/${ARM64_TRIPLET})
string(CONCAT CMAKE_EXE_LINKER_FLAGS_INIT
  "-Wl,-rpath-link,${POLYVISTA_ARM64_ROOT}/usr/lib/${ARM64_TRIPLET}"
  " -Wl,-rpath-link,${POLYVISTA_ARM64_ROOT}/lib/${ARM64_TRIPLET}")

set(CMAKE_CROSSCOMPILING_EMULATOR ${POLYVISTA_ARM64_ROOT}/run)
