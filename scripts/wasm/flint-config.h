/* FLINT's generated configuration for WebAssembly (wasm32, emscripten
   without threads), as its configure would write it there. */
#define FLINT_USES_BLAS 0
#define FLINT_USES_TLS 1
#define FLINT_USES_FENV 1
#define FLINT_USES_PTHREAD 1
#define FLINT_BIG_ENDIAN 0
#define FLINT_USES_GC 0
#define FLINT_USES_CPUSET 0
#define FLINT_REENTRANT 0
#define FLINT_WANT_ASSERT 0
#define FLINT_DLL
