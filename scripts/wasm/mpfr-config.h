/* MPFR's configure results for WebAssembly (wasm32, emscripten without
   threads, GMP with 32-bit limbs and no assembly): those of Linux on x86-64
   where the two agree; long double is IEEE quad precision there, and there
   are no decimal or __float128 types. GMP's internal functions are not
   used. */
#define HAVE_STDIO_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_LITTLE_ENDIAN 1
#define HAVE_CLOCK_GETTIME 1
#define HAVE_LOCALE_H 1
#define HAVE_WCHAR_H 1
#define HAVE_STDARG 1
#define HAVE_STRUCT_LCONV_DECIMAL_POINT 1
#define HAVE_STRUCT_LCONV_THOUSANDS_SEP 1
#define HAVE_ALLOCA_H 1
#define HAVE_ALLOCA 1
#define HAVE_UINTPTR_T 1
#define HAVE_VA_COPY 1
#define HAVE_SETLOCALE 1
#define HAVE_GETTIMEOFDAY 1
#define HAVE_SIGNAL 1
#define HAVE_SIGACTION 1
#define HAVE_LONG_LONG 1
#define HAVE_INTMAX_T 1
#define MPFR_HAVE_INTMAX_MAX 1
#define MPFR_HAVE_NORETURN 1
#define MPFR_HAVE_BUILTIN_UNREACHABLE 1
#define MPFR_HAVE_CONSTRUCTOR_ATTR 1
#define MPFR_HAVE_FESETROUND 1
#define HAVE_SUBNORM_DBL 1
#define HAVE_SUBNORM_FLT 1
#define HAVE_SIGNEDZ 1
#define HAVE_ROUND 1
#define HAVE_TRUNC 1
#define HAVE_FLOOR 1
#define HAVE_CEIL 1
#define HAVE_NEARBYINT 1
#define HAVE_DOUBLE_IEEE_LITTLE_ENDIAN 1
#define HAVE_LDOUBLE_IEEE_QUAD_LITTLE 1
#define MPFR_USE_THREAD_SAFE 1
#define MPFR_USE_C11_THREAD_SAFE 1
#define MPFR_USE_STATIC_ASSERT 1
#define HAVE_ATTRIBUTE_MODE 1
#define PRINTF_L 1
#define PRINTF_T 1
#define PRINTF_GROUPFLAG 1
#define MPFR_LONG_WITHIN_LIMB 1
