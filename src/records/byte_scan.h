#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ANSWERBOOK_SSE2 1
#endif

namespace answerbook::records {

// Scans that every byte of every record file goes through: sixteen bytes at
// a time where the processor has SSE2 (every x86-64 has), one at a time
// elsewhere, with the same result.

// The first CR or LF from `from` on, or the end.
inline std::size_t findLineBreak(std::string_view s, std::size_t from) {
  std::size_t i = from;
#ifdef ANSWERBOOK_SSE2
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= s.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  while (i < s.size() && s[i] != '\r' && s[i] != '\n') ++i;
  return i;
}

// The first byte above 127 from `from` on, or the end.
inline std::size_t findHighByte(std::string_view s, std::size_t from) {
  std::size_t i = from;
#ifdef ANSWERBOOK_SSE2
  for (; i + 16 <= s.size(); i += 16) {
    const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i)));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// Finds the bytes an output must look at: a control character (below 32;
// with `breaksPlain` not CR, LF or tab), DEL, a byte above 127, or one of
// `marked` (at most five ASCII characters). Made once for each output.
class SpecialBytes {
 public:
  SpecialBytes(std::string_view marked, bool breaksPlain) : marked_(marked), breaksPlain_(breaksPlain) {
#ifdef ANSWERBOOK_SSE2
    for (std::size_t k = 0; k < 5; ++k) marks_[k] = _mm_set1_epi8(k < marked.size() ? marked[k] : '\x7F');
    marks_used_ = marked.size() < 5 ? marked.size() : 5;
    const char none = '\x7F';
    cr_ = _mm_set1_epi8(breaksPlain ? '\r' : none);
    lf_ = _mm_set1_epi8(breaksPlain ? '\n' : none);
    tab_ = _mm_set1_epi8(breaksPlain ? '\t' : none);
#endif
  }

  // The first such byte from `from` on, or the end.
  std::size_t find(std::string_view s, std::size_t from) const {
    std::size_t i = from;
#ifdef ANSWERBOOK_SSE2
    const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F);
    const std::size_t marks = marks_used_;
    for (; i + 16 <= s.size(); i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
      // Signed, the bytes above 127 are below 32 too.
      const __m128i plain =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr_), _mm_cmpeq_epi8(v, lf_)), _mm_cmpeq_epi8(v, tab_));
      __m128i hit = _mm_or_si128(_mm_andnot_si128(plain, _mm_cmplt_epi8(v, space)), _mm_cmpeq_epi8(v, del));
      for (std::size_t k = 0; k < marks; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, marks_[k]));
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < s.size(); ++i) {
      const auto b = static_cast<unsigned char>(s[i]);
      const bool plainBreak = breaksPlain_ && (b == '\r' || b == '\n' || b == '\t');
      if ((b < 0x20 && !plainBreak) || b >= 0x7F || marked_.find(static_cast<char>(b)) != std::string_view::npos) {
        return i;
      }
    }
    return i;
  }

 private:
  std::string_view marked_;
  bool breaksPlain_;
#ifdef ANSWERBOOK_SSE2
  __m128i marks_[5];
  std::size_t marks_used_ = 0;
  __m128i cr_, lf_, tab_;
#endif
};

}  // namespace answerbook::records
