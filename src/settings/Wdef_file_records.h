// Records of Wdef that describe the data a tool works on and shows: the text
// files chosen for a run with their statistics, the statistics of one text,
// the column headings of a result grid, and the word-type records of an
// index.
//
// Byte formats (little-endian, natural alignment, every gap a named field;
// Wdef_layout_checks.h asserts every offset):
//   TChosenFile_BaseRec, 72 bytes in memory, 64 stored (through the slot of
//     jump_to, whose bytes are carried along, never interpreted). The
//     stored FolderData is -(n + 1), so that it is negative and tells the
//     record apart from the older 49-byte form, whose first int32 is n >= 0.
//   TFileInfoExtraStatsRec, 40 bytes; version at offset 12 is 2 or more (the
//     older 16-byte form has a marker below 2 there).
//   Both are read and written by Convert_old_record_types, which knows the
//   older forms.
//   grid_head_type32, 204 bytes; hint and heading are in memory only.
//   one_text_stats_rec_old_base, 328 bytes.
//
// A type record is a uint32: bits 0-27 the word-type number, bit 28 the end
// of a punctuation run, 29 a sentence end, 30 a paragraph or heading end, 31
// a text end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/File_utils_text.h"
#include "platform/Date_time.h"
#include "platform/Enum_set.h"
#include "search/Wdef_search_word.h"
#include "settings/My_types_mini_colours.h"
#include "settings/Wdef_display.h"
#include "settings/Wdef_settings.h"
#include "settings/Wdef_storage.h"

namespace Wdef {

using File_utils::TFileContentsSet;

// ---- Chosen text files

enum class TFileWantedType : uint8_t { cf_unsure, cf_wanted, cf_unwanted };

struct TChosenFile_BaseRec {
  int32_t FolderData;  // index of the file's folder
  int32_t Zip_Num;     // number within its zip archive
  double Date;         // modification time, a date-time
  int64_t Size;
  int32_t Words;
  StoredBool encrypted;
  std::array<uint8_t, 3> spare_B;
  TFileWantedType Wanted;
  TFileContentsSet KindOfFile;
  std::array<uint8_t, 2> pad_34;
  int32_t version;
  double TextualDateAndTime;  // day number of a date inside the text; 0 none
  int32_t hits;
  std::array<uint8_t, 8> spare;
  InMemorySlot jump_to;        // the positions list lives beside the record
  InMemorySlot ShortFileName;  // in memory only
  std::array<uint8_t, 4> pad_68;
};
constexpr size_t kChosenFileStoredSize = 64;

// In memory only.
struct TChosenFileDetailsFullRec {
  TChosenFile_BaseRec basics{};
  std::u16string Path;
};

struct TFileInfoExtraStatsRec {
  int64_t total_bytes;
  int32_t zips_added;
  int32_t version;  // 2 or more in this form
  std::array<uint8_t, 24> spare;
};
constexpr int32_t kFirstExtraStatsVersion = 2;

// In memory only.
struct TFileHandledRec {
  int64_t Complete_File_size = 0;
  bool HTML_text = false;
  bool within_a_zip = false;
  bool This_text_is_unicode = false;
  bool ThisFileNotWanted = false;
  bool Had_to_convert_to_unicode = false;
  bool UTFSigned = false;
};

// ---- Statistics of one text

struct text_stats_rec {
  int32_t n;
  float mean;
  float std_dev;
};

using text_segments_stats_type = EnumArray<text_stats_type, text_stats_rec, kTextStatsKinds>;
constexpr int kWordLengthCounts = 51;  // words of length 0 to 50
using TStatsWordLengths = std::array<int32_t, kWordLengthCounts>;

struct one_text_stats_rec_old_base {
  text_segments_stats_type text_info;
  int32_t overall_token_count;
  int32_t stoplist_tokens_removed;
  int32_t stoplist_types_removed;
  int32_t numbers_removed;
  int32_t entries;
  int32_t tokenlimit;
  int32_t sum_of_running_words_used_in_list;
  std::array<uint8_t, 8> TextualDateAndTimeArr;  // a float64 day number, reserved
  StoredBool file_still_available;
  std::array<uint8_t, 3> spare4;
  uint32_t file_size;
  text_stats_rec type_token100;  // standardised type/token ratio per 100 words
  TStatsWordLengths word_lengths;
  int32_t filenum;
  int32_t foldernum;
};

// In memory only.
struct TOne_text_stats_rec {
  one_text_stats_rec_old_base base{};
  std::array<uint8_t, 32> spare{};
  std::u16string filename;
};
struct one_text_stats_rec_old {
  one_text_stats_rec_old_base base{};
  std::u16string filename;
};
// A zero-filled record with base copied over.
TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old& old);

// The segment counts of the current text (GlobalOneFilesStats, Wdef_settings.h):
// Clear zeroes all 15 counters and clears Global_in_heading; CopyAChunk adds
// each counter of a chunk's statistics, wrapping at 32 bits as the stored
// counters do.
void ClearGlobalOneTextStats();
void CopyAChunkTextStats(const TSearchStatsRec& stats);

// ---- Result-grid column headings

enum class editable_type : uint8_t { nao_pode, maiusc, minusc, tanto_faz };
enum class TtriBool : uint8_t { quem_sabe, falso, verdadeiro };
enum class TNewColumnType : uint8_t { tnc_parsed_float, tnc_extra_set, tnc_other };

// clang-format off
enum class TBaseDescriptivesSet : uint8_t {
  gc_total, gc_max, gc_min, gc_mean, gc_sd,
  gc_1, gc_2, gc_3, gc_4, gc_5, gc_6, gc_7, gc_8, gc_9, gc_10, gc_11, gc_12,
};
// clang-format on
constexpr int kBaseDescriptives = 17;
constexpr int kSegmentDescriptives = 12;  // gc_1 ... gc_12

struct TGridColumnDataRec32 {
  EnumArray<TBaseDescriptivesSet, float, kBaseDescriptives> descriptives;
};

// The caption of a descriptive: "Total", "Max", "Min", "Mean", "Sd.", and
// "n/12" for gc_n; empty for a value beyond the enumeration.
std::u16string TBaseDescriptivesStrings(TBaseDescriptivesSet d);

struct grid_head_type32 {
  TVTAlignment alignment;
  My_types_mini::Ttypeface_Set typefaces;
  editable_type editable;
  std::array<uint8_t, 1> pad_3;
  float minimum;
  uint8_t decimals;
  std::array<uint8_t, 3> pad_9;
  int32_t vestigial_TextColour;
  int32_t user_specified_background;
  StoredBool allow_case_change;
  StoredBool extra_computed;
  StoredBool numerical;
  StoredBool heading_visible;
  int16_t original_column;
  int16_t pixel_width96;  // width in pixels at 96 dots per inch
  TOutput_results_case output_case;
  StoredBool SpareB4;
  StoredBool may_have_old_data_unsafe;
  uint8_t previous_decimals;
  StoredBool wordwrap;
  StoredBool has_custom_heading;
  StoredBool percent_data;
  uint8_t version;  // the heading's layout version
  int32_t HelpContext;
  int32_t localization_number;
  TGridColumnDataRec32 column_data;
  TTimeLinePlotbase timeline_basis;
  StoredBool timelinerounded;
  TtriBool SortStateAscending;
  StoredBool has_custom_colours;
  TConcordance_span_type span;
  std::array<uint8_t, 3> spare_span;
  TNewColumnType extra_column_type;
  std::array<uint8_t, 3> spare_extra_col;
  StoredBool has_layout_changed_background;
  StoredBool has_layout_changed_foreground;
  StoredBool show_special_colour;
  std::array<uint8_t, 5> spareBools;
  int32_t show_as_percent_colour;
  int32_t special_colour;
  std::array<uint8_t, 56> spare;
  InMemorySlot hint;     // in memory only
  InMemorySlot heading;  // in memory only
};

using TGrid_header_array = std::vector<grid_head_type32>;
// Swaps two entries; an index outside the array changes nothing.
void ExchangeTwoHeadings(int32_t i, int32_t j, TGrid_header_array& headings);

// ---- Type records

using TTypeRec = uint32_t;
using TTypeRecArray = std::vector<TTypeRec>;
using TTypeRecArrayArray = std::vector<TTypeRecArray>;

constexpr uint32_t kTypeRecNumberMask = 0x0FFFFFFF;
constexpr uint32_t kTypeRecPunctEnd = 1u << 28;
constexpr uint32_t kTypeRecSentEnd = 1u << 29;
constexpr uint32_t kTypeRecParaHeadEnd = 1u << 30;
constexpr uint32_t kTypeRecTextEnd = 1u << 31;

constexpr uint32_t TypeRecWithoutTextMarker(TTypeRec t) { return t & kTypeRecNumberMask; }
constexpr bool TypeRecIsUnmarked(TTypeRec t) { return (t & ~kTypeRecNumberMask) == 0; }
constexpr bool TypeRecIsPunctEnd(TTypeRec t) { return (t & kTypeRecPunctEnd) != 0; }
constexpr bool TypeRecIsSentEnd(TTypeRec t) { return (t & kTypeRecSentEnd) != 0; }
constexpr bool TypeRecIsParaHeadEnd(TTypeRec t) { return (t & kTypeRecParaHeadEnd) != 0; }
constexpr bool TypeRecIsTextEnd(TTypeRec t) { return (t & kTypeRecTextEnd) != 0; }

}  // namespace Wdef
