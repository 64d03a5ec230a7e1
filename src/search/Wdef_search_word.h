// Records of one parsed search word, of the tag-markup characters that the
// parser and the finder honour, and of the segment statistics that the finder
// keeps while it scans a buffer.
//
// TSearch_word_format_rec holds strings and lives in memory only. TIgnore_tag_type
// and TSearchStatsRec are fixed-layout records that settings and result files
// store byte for byte (little-endian, no padding).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "environment/My_types.h"

namespace Wdef {

// The four case forms of a parsed search word.
enum sw_copy_type : uint8_t { unchanged_copy, upper_copy, lower_copy, title_copy };

// One search word, as typed and in working form (wildcards and markers as
// control characters U+0010 to U+001F). Default-constructed: all zero/empty.
struct TSearch_word_format_rec {
  std::u16string typed_in_text;          // one alternative as typed, without its context clause
  std::u16string search_text;            // working form
  std::array<std::u16string, 4> copies;  // indexed by sw_copy_type; equal lengths
  My_types::TMySearchFlags flags;
  int32_t n_to_find = 0;  // hits wanted; below 1 means no limit
  int32_t hits_found = 0;
  std::u16string sw_context_needed;  // text after " context:="
  int32_t spaces_in_sw = 0;
  uint8_t spareb[4] = {};
  bool ambiguous = false;  // parsing changed the text, or it holds a wildcard code
  bool auto_lemma_added = false;
  bool copies_converted = false;  // copies already hold code-page bytes (8-bit buffers)
  bool has_file_based_context_word = false;
  bool achou_suficiente = false;  // enough hits found
  bool contains_a_tag = false;    // working form holds paired tag markup
  int16_t Langnum = 0;
  int32_t SearchColumn = 0;
  int32_t temp_int = 0;
  uint8_t extras[52] = {};
  // The code page whose bytes the copies hold while copies_converted.
  uint32_t copies_code_page = 0;
};
using TSearch_word_format_rec_Array = std::vector<TSearch_word_format_rec>;
using pSearch_word_format_rec = TSearch_word_format_rec*;

// Tag-markup characters: up to six kinds, [tag_on][i] opens kind i and
// [tag_off][i] closes it; zero marks a character that is not defined.
// Stored as UTF-16 char[2][6] (24 bytes).
enum tag_on_off_type : uint8_t { tag_on, tag_off };
struct TIgnore_tag_type {
  static constexpr int kKinds = 6;
  char16_t chars[2][kKinds] = {};

  char16_t (&operator[](tag_on_off_type row))[kKinds] { return chars[row]; }
  const char16_t (&operator[](tag_on_off_type row) const)[kKinds] { return chars[row]; }
  friend bool operator==(const TIgnore_tag_type&, const TIgnore_tag_type&) = default;
};
static_assert(sizeof(TIgnore_tag_type) == 24);

// Segment statistics. number[k] counts the segments of kind k ended so far
// (word beginnings for word_stats); position[k] is the word position inside
// the current segment of kind k; out_of[k] copies position[k] when the
// finder returns. 60 bytes: three rows of five int32.
enum text_stats_type : uint8_t {
  word_stats,
  sentence_stats,
  paragraph_stats,
  heading_stats,
  section_stats,
};
constexpr int kTextStatsKinds = 5;
struct TSearchStatsRec {
  int32_t number[kTextStatsKinds] = {};
  int32_t position[kTextStatsKinds] = {};
  int32_t out_of[kTextStatsKinds] = {};
  friend bool operator==(const TSearchStatsRec&, const TSearchStatsRec&) = default;
};
static_assert(sizeof(TSearchStatsRec) == 60 && offsetof(TSearchStatsRec, position) == 20 &&
              offsetof(TSearchStatsRec, out_of) == 40);

// The four kinds of word-list file, and one flag per kind (4 bytes).
enum TLemmaMatchStopOptions : uint8_t { as_lemma, as_match, as_stop, as_relation };
constexpr int kLemmaMatchStopKinds = 4;
using TLemmaMatchStopArray = std::array<bool, kLemmaMatchStopKinds>;
static_assert(sizeof(TLemmaMatchStopArray) == 4);

}  // namespace Wdef
