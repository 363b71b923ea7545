/*
 * On x86-64 with GCC-style compilers, runs vzeroupper only when the processor reports AVX.
 * Elsewhere the call does nothing.
 */
#include "common/vector_registers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kavenda {

#if defined(__x86_64__) && defined(__GNUC__)

namespace {
// The target attribute lets this one function use the AVX instruction without building the whole
// file for AVX.
__attribute__((target("avx"))) void zeroUpperHalves()
{
    _mm256_zeroupper();
}
}  // namespace

void clearUpperVectorRegisters()
{
    // Checked at run time, so processors without AVX never execute the instruction.
    if (__builtin_cpu_supports("avx"))
        zeroUpperHalves();
}

#else

void clearUpperVectorRegisters() {}

#endif

}  // namespace kavenda
