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
// `bytes`, one bit each, the first byte lowest.
unsigned lineEndBits(const char* bytes) {
  const __m128i returns = _mm_set1_epi8(kCarriageReturn);
  const __m128i feeds = _mm_set1_epi8(kLineFeed);
  const __m128i block =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, returns),
                                    _mm_cmpeq_epi8(block, feeds));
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
  // The eighty or so bytes of a card line take five steps; the bytes
  // short of sixteen at the end of the data, one at a time.
  for (; end - from >= 16; from += 16) {
    if (const unsigned bits = lineEndBits(from); bits != 0) {
      return from + std::countr_zero(bits);
    }
  }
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
