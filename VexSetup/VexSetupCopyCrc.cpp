// The CRC-32 of the kit's check (VexSetupCopy.h): zlib's crc32, the same
// value, computed at several times its speed where the processor multiplies
// without carries (PCLMULQDQ, x86 since 2010). The copy adds every byte it
// reads to its CRC, so the check costs what the CRC costs: with zlib's
// table-driven crc32 about half of a copy at disk speed.
//
// The multiply folds: a CRC is the remainder of the data, as a polynomial
// over GF(2), divided by the CRC's polynomial P (0x104C11DB7, bit-reflected
// as zlib and gzip use it); a block of 128 bits at distance n bits ahead of
// the rest has the same remainder as the block multiplied by x^n mod P.
// Four 128-bit lanes step over 64 bytes at a time, folded into one at the
// end, which is reduced to 32 bits by a Barrett reduction. The constants,
// bit-reflected as the data is: Kn = reflect32(x^n mod P) << 1, for
// n = 4*128 +- 32 (the lanes' step), 128 +- 32 (one lane's) and 64 (the
// last fold); MU = reflect33(x^64 div P) and PR = reflect33(P).
#include "VexSetupCopy.h"
#include <zlib.h>
#include "Debug/Debug.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <cpuid.h>
#include <immintrin.h>

#define CRC_FOLD 1

// The carry-less multiply, and SSE2 for the rest.
static int CrcCanFold()
{
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return 0;
    return (c & bit_PCLMUL) && (d & bit_SSE2);
}

#define CRC_FOLDTO(x, k, next)                                                                   \
    x = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), \
                      next)

// The CRC of size bytes, a multiple of 16 and at least 64, continued from
// crc (not inverted, as zlib keeps it between calls; inverted here). A hot
// loop kept in one function: the lanes live in registers.
__attribute__((target("pclmul,sse2"))) static unsigned long CrcFold(unsigned long crc, const unsigned char *p,
                                                                     size_t size)
{
    const __m128i k12 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);   // n = 4*128 - 32, 4*128 + 32
    const __m128i k34 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);   // n = 128 - 32, 128 + 32
    const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124LL);                // n = 64
    const __m128i mupr = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL);  // MU, PR
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    const __m128i *block = (const __m128i *)p;
    __m128i x0 = _mm_xor_si128(_mm_loadu_si128(block), _mm_cvtsi32_si128((int)(crc ^ 0xFFFFFFFFul)));
    __m128i x1 = _mm_loadu_si128(block + 1), x2 = _mm_loadu_si128(block + 2), x3 = _mm_loadu_si128(block + 3);
    size_t blocks = size / 16;
    size_t i = 4;
    for (; i + 4 <= blocks; i += 4) {
        CRC_FOLDTO(x0, k12, _mm_loadu_si128(block + i));
        CRC_FOLDTO(x1, k12, _mm_loadu_si128(block + i + 1));
        CRC_FOLDTO(x2, k12, _mm_loadu_si128(block + i + 2));
        CRC_FOLDTO(x3, k12, _mm_loadu_si128(block + i + 3));
    }
    CRC_FOLDTO(x0, k34, x1);
    CRC_FOLDTO(x0, k34, x2);
    CRC_FOLDTO(x0, k34, x3);
    for (; i < blocks; i++) CRC_FOLDTO(x0, k34, _mm_loadu_si128(block + i));
    // 128 bits to 64, then to 32 with 32 zero bits appended, then Barrett.
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), _mm_clmulepi64_si128(k34, x0, 0x01));
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 4), _mm_clmulepi64_si128(_mm_and_si128(x0, low32), k5, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x0, low32), mupr, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), mupr, 0x00);
    x0 = _mm_xor_si128(x0, t);
    return (unsigned long)(unsigned)_mm_cvtsi128_si32(_mm_srli_si128(x0, 4)) ^ 0xFFFFFFFFul;
}
#endif

unsigned long CopyCrc(unsigned long crc, const void *data, size_t size)
{
    GUARD_ENTER("CopyCrc")
    const unsigned char *p = (const unsigned char *)data;
#ifdef CRC_FOLD
    static const int s_fold = CrcCanFold();   // asked once, whichever thread asks first
    if (s_fold && size >= 64) {
        size_t whole = size & ~(size_t)15;
        crc = CrcFold(crc, p, whole);
        p += whole;
        size -= whole;
    }
#endif
    return crc32(crc, p, (uInt)size);
    GUARD_LEAVE
}
