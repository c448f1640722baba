#include "support/line_end_search.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace decktag {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

#if defined(__SSE2__)
// The carriage returns and line feeds among the sixteen bytes at
// `bytes`, as bytes of all ones.
__m128i lineEndHits(const char* bytes) {
  const __m128i returns = _mm_set1_epi8(kCarriageReturn);
  const __m128i feeds = _mm_set1_epi8(kLineFeed);
  const __m128i block =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return _mm_or_si128(_mm_cmpeq_epi8(block, returns),
                      _mm_cmpeq_epi8(block, feeds));
}

// The hits as one bit each, the first byte lowest.
unsigned hitBits(__m128i hits) {
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

}  // namespace

const char* findLineEndBytewise(const char* from, const char* end) {
  for (; from != end; ++from) {
    if (*from == kCarriageReturn || *from == kLineFeed) return from;
  }
  return end;
}

#if defined(__SSE2__)
const char* findLineEnd(const char* from, const char* end) {
  // Thirty-two bytes a step: the eighty or so bytes of a card line take
  // three. The steps are counted beforehand, which keeps each one
  // short, and a step tests its two halves' hits together: where the
  // first half has none, the second half's are the hits of both.
  for (auto steps = (end - from) / 32; steps != 0; --steps, from += 32) {
    const __m128i first = lineEndHits(from);
    const __m128i both = _mm_or_si128(first, lineEndHits(from + 16));
    if (hitBits(both) != 0) {
      const unsigned bits = hitBits(first) | hitBits(both) << 16;
      return from + std::countr_zero(bits);
    }
  }
  if (end - from >= 16) {
    if (const unsigned bits = hitBits(lineEndHits(from)); bits != 0) {
      return from + std::countr_zero(bits);
    }
    from += 16;
  }
  // The bytes short of sixteen at the end of the data.
  return findLineEndBytewise(from, end);
}

bool lineEndSearchIsWide() { return true; }
#else
const char* findLineEnd(const char* from, const char* end) {
  return findLineEndBytewise(from, end);
}

bool lineEndSearchIsWide() { return false; }
#endif

}  // namespace decktag
