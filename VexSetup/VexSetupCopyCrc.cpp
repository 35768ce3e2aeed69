// The CRC-32 of the kit's check (VexSetupCopy.h): zlib's crc32, the same
// value, computed many times faster where the processor multiplies without
// carries (PCLMULQDQ on 128 bits, x86 since 2010; VPCLMULQDQ on 256 bits
// with AVX2, since 2019). The copy adds every byte it reads to its CRC, so
// the check costs what the CRC costs: with zlib's table-driven crc32 about
// half of a copy at disk speed.
//
// The multiply folds: a CRC is the remainder of the data, as a polynomial
// over GF(2), divided by the CRC's polynomial P (0x104C11DB7, bit-reflected
// as zlib and gzip use it); a block of 128 bits n bits ahead of the rest
// of the data leaves the same remainder as the block times x^n mod P.
// Lanes of 128 bits step over the data, four of them 64 bytes at a time,
// or eight (four of 256 bits) 128 bytes at a time; they are folded into one
// at the end, which is reduced to 32 bits by a Barrett reduction. The
// constants, bit-reflected as the data is: Kn = reflect32(x^n mod P) << 1,
// for n = 8*128 +- 32 and 4*128 +- 32 (the lanes' steps), 128 +- 32 (one
// lane's) and 64 (the last fold); MU = reflect33(x^64 div P) and
// PR = reflect33(P).
#include "VexSetupCopy.h"
#include <zlib.h>
#include "Debug/Debug.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#include <cpuid.h>
#include <immintrin.h>
#define CRC_FOLD128 1
// 256-bit registers in 64-bit builds only: a 32-bit build has too few to
// keep the lanes out of the stack, whose 32-byte alignment GCC does not
// keep on Windows.
#ifdef __x86_64__
#define CRC_FOLD256 1
#endif
#endif

#ifdef CRC_FOLD128

// The ways this processor has: the multiply on 128 bits with SSE2; on 256
// bits with AVX2 when the system keeps the 256-bit registers (XGETBV).
static int CrcWaysOfProcessor()
{
    unsigned a, b, c, d;
    int ways = COPYCRC_ZLIB;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_PCLMUL) || !(d & bit_SSE2)) return ways;
    ways |= COPYCRC_FOLD128;
#ifdef CRC_FOLD256
    if (!(c & bit_OSXSAVE) || !(c & bit_AVX)) return ways;
    unsigned xcrlow, xcrhigh;
    __asm__("xgetbv" : "=a"(xcrlow), "=d"(xcrhigh) : "c"(0));
    if ((xcrlow & 6) != 6) return ways;   // the system saves neither the 128- nor the 256-bit state
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) && (c & bit_VPCLMULQDQ)) ways |= COPYCRC_FOLD256;
#endif
    return ways;
}

#define CRC_K12 0x1c6e41596LL, 0x154442bd4LL   // n = 4*128 - 32, 4*128 + 32
#define CRC_K34 0x0ccaa009eLL, 0x1751997d0LL   // n = 128 - 32, 128 + 32
#define CRC_K78 0x14a7fe880LL, 0x1e88ef372LL   // n = 8*128 - 32, 8*128 + 32
#define CRC_K5  0x163cd6124LL                  // n = 64
#define CRC_MU  0x1f7011641LL
#define CRC_PR  0x1db710641LL

#define CRC_FOLDTO(x, k, next)                                                                               \
    x = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next)

// Four lanes folded into one, the count blocks of rest into that, then the
// 128 bits reduced to the CRC (inverted back, as zlib gives it).
__attribute__((target("pclmul,sse2"))) static unsigned long CrcFinish(__m128i x0, __m128i x1, __m128i x2, __m128i x3,
                                                                       const __m128i *rest, size_t count)
{
    const __m128i k34 = _mm_set_epi64x(CRC_K34);
    const __m128i k5 = _mm_set_epi64x(0, CRC_K5);
    const __m128i mupr = _mm_set_epi64x(CRC_MU, CRC_PR);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    CRC_FOLDTO(x0, k34, x1);
    CRC_FOLDTO(x0, k34, x2);
    CRC_FOLDTO(x0, k34, x3);
    for (size_t i = 0; i < count; i++) CRC_FOLDTO(x0, k34, _mm_loadu_si128(rest + i));
    // 128 bits to 64, then to 32 with 32 zero bits appended, then Barrett.
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), _mm_clmulepi64_si128(k34, x0, 0x01));
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 4), _mm_clmulepi64_si128(_mm_and_si128(x0, low32), k5, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x0, low32), mupr, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), mupr, 0x00);
    x0 = _mm_xor_si128(x0, t);
    return (unsigned long)(unsigned)_mm_cvtsi128_si32(_mm_srli_si128(x0, 4)) ^ 0xFFFFFFFFul;
}

// The CRC of size bytes, a multiple of 16 and at least 64, continued from
// crc (zlib's, inverted here as zlib inverts it). A hot loop kept in one
// function: the lanes live in registers.
__attribute__((target("pclmul,sse2"))) static unsigned long CrcFold128(unsigned long crc, const unsigned char *p,
                                                                        size_t size)
{
    const __m128i k12 = _mm_set_epi64x(CRC_K12);
    const __m128i *block = (const __m128i *)p;
    __m128i x0 = _mm_xor_si128(_mm_loadu_si128(block), _mm_cvtsi32_si128((int)(crc ^ 0xFFFFFFFFul)));
    __m128i x1 = _mm_loadu_si128(block + 1), x2 = _mm_loadu_si128(block + 2), x3 = _mm_loadu_si128(block + 3);
    size_t blocks = size / 16, i = 4;
    for (; i + 4 <= blocks; i += 4) {
        CRC_FOLDTO(x0, k12, _mm_loadu_si128(block + i));
        CRC_FOLDTO(x1, k12, _mm_loadu_si128(block + i + 1));
        CRC_FOLDTO(x2, k12, _mm_loadu_si128(block + i + 2));
        CRC_FOLDTO(x3, k12, _mm_loadu_si128(block + i + 3));
    }
    return CrcFinish(x0, x1, x2, x3, block + i, blocks - i);
}
#endif

#ifdef CRC_FOLD256
#define CRC_FOLDTO256(y, k, next)                                                                         \
    y = _mm256_xor_si256(                                                                                 \
        _mm256_xor_si256(_mm256_clmulepi64_epi128(y, k, 0x00), _mm256_clmulepi64_epi128(y, k, 0x11)), next)

// As CrcFold128, with four lanes of 256 bits (eight of 128) and size at
// least 128: eight lanes folded to four, then finished alike.
__attribute__((target("avx2,vpclmulqdq,pclmul"))) static unsigned long CrcFold256(unsigned long crc,
                                                                                   const unsigned char *p, size_t size)
{
    const __m256i k78 = _mm256_set_epi64x(CRC_K78, CRC_K78);
    const __m128i k12 = _mm_set_epi64x(CRC_K12);
    const __m256i *block = (const __m256i *)p;
    __m256i y0 = _mm256_xor_si256(_mm256_loadu_si256(block), _mm256_set_epi32(0, 0, 0, 0, 0, 0, 0, (int)(crc ^ 0xFFFFFFFFul)));
    __m256i y1 = _mm256_loadu_si256(block + 1), y2 = _mm256_loadu_si256(block + 2), y3 = _mm256_loadu_si256(block + 3);
    size_t blocks = size / 32, i = 4;
    for (; i + 4 <= blocks; i += 4) {
        CRC_FOLDTO256(y0, k78, _mm256_loadu_si256(block + i));
        CRC_FOLDTO256(y1, k78, _mm256_loadu_si256(block + i + 1));
        CRC_FOLDTO256(y2, k78, _mm256_loadu_si256(block + i + 2));
        CRC_FOLDTO256(y3, k78, _mm256_loadu_si256(block + i + 3));
    }
    // The lanes in the data's order: the low and high halves of y0, y1, y2, y3.
    __m128i x0 = _mm256_castsi256_si128(y0), x1 = _mm256_extracti128_si256(y0, 1);
    __m128i x2 = _mm256_castsi256_si128(y1), x3 = _mm256_extracti128_si256(y1, 1);
    CRC_FOLDTO(x0, k12, _mm256_castsi256_si128(y2));
    CRC_FOLDTO(x1, k12, _mm256_extracti128_si256(y2, 1));
    CRC_FOLDTO(x2, k12, _mm256_castsi256_si128(y3));
    CRC_FOLDTO(x3, k12, _mm256_extracti128_si256(y3, 1));
    return CrcFinish(x0, x1, x2, x3, (const __m128i *)(block + i), (size - i * 32) / 16);
}
#endif

int CopyCrcWays()
{
#ifdef CRC_FOLD128
    static const int s_ways = CrcWaysOfProcessor();   // asked once, whichever thread asks first
    return s_ways;
#else
    return COPYCRC_ZLIB;
#endif
}

unsigned long CopyCrcBy(int way, unsigned long crc, const void *data, size_t size)
{
    GUARD_ENTER("CopyCrcBy")
    ASSERT(way & CopyCrcWays());
    const unsigned char *p = (const unsigned char *)data;
    size_t whole = size & ~(size_t)15;
#ifdef CRC_FOLD256
    if (way == COPYCRC_FOLD256 && whole >= 128) {
        crc = CrcFold256(crc, p, whole);
        p += whole, size -= whole;
    }
#endif
#ifdef CRC_FOLD128
    if (way == COPYCRC_FOLD128 && whole >= 64) {
        crc = CrcFold128(crc, p, whole);
        p += whole, size -= whole;
    }
#endif
    return crc32(crc, p, (uInt)size);
    GUARD_LEAVE
}

// The fastest way: the highest bit.
unsigned long CopyCrc(unsigned long crc, const void *data, size_t size)
{
    GUARD_ENTER("CopyCrc")
    int ways = CopyCrcWays(), way = COPYCRC_FOLD256;
    while (!(ways & way)) way >>= 1;
    return CopyCrcBy(way, crc, data, size);
    GUARD_LEAVE
}
