// Span positions of a concordance line: the words left and right of the
// search word, as concordance sorts, collocation spans and grid columns name
// them (one byte each when stored); and the parameters and events of a
// progress report.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/Basic_types.h"
#include "platform/Enum_set.h"
#include "platform/Geometry.h"

namespace Wdef_mini {

// span_L50 (ordinal 0) counting down to span_L01 (49), span_Centre (50), then
// span_R01 (51) up to span_R51 (101).
// clang-format off
enum class TConcordance_span_type : uint8_t {
  span_L50, span_L49, span_L48, span_L47, span_L46, span_L45, span_L44, span_L43, span_L42,
  span_L41, span_L40, span_L39, span_L38, span_L37, span_L36, span_L35, span_L34, span_L33,
  span_L32, span_L31, span_L30, span_L29, span_L28, span_L27, span_L26, span_L25, span_L24,
  span_L23, span_L22, span_L21, span_L20, span_L19, span_L18, span_L17, span_L16, span_L15,
  span_L14, span_L13, span_L12, span_L11, span_L10, span_L09, span_L08, span_L07, span_L06,
  span_L05, span_L04, span_L03, span_L02, span_L01, span_Centre, span_R01, span_R02, span_R03,
  span_R04, span_R05, span_R06, span_R07, span_R08, span_R09, span_R10, span_R11, span_R12,
  span_R13, span_R14, span_R15, span_R16, span_R17, span_R18, span_R19, span_R20, span_R21,
  span_R22, span_R23, span_R24, span_R25, span_R26, span_R27, span_R28, span_R29, span_R30,
  span_R31, span_R32, span_R33, span_R34, span_R35, span_R36, span_R37, span_R38, span_R39,
  span_R40, span_R41, span_R42, span_R43, span_R44, span_R45, span_R46, span_R47, span_R48,
  span_R49, span_R50, span_R51,
};
// clang-format on
constexpr int kSpanCentre = 50;
constexpr int kSpanLast = 101;

// The positions a concordance sort can name: five words either side.
using TFixedSortSpanRange = TConcordance_span_type;
constexpr TConcordance_span_type kFixedSortSpanFirst = TConcordance_span_type::span_L05;
constexpr TConcordance_span_type kFixedSortSpanLast = TConcordance_span_type::span_R05;

struct Tdouble_colloc_span_type {
  TConcordance_span_type leftmost;
  TConcordance_span_type rightmost;
};
static_assert(sizeof(Tdouble_colloc_span_type) == 2);

// ---- Progress reports

// What a report asks of the progress display.
enum class tprogress_types : uint8_t {
  progress_percent_this,
  progress_percent_overall,
  progress_mensagem_curta,
  progress_mensagem_longa,
  progress_show,
  progress_speed,
  progress_set_total_words,
  progress_memory,
  progress_clear_all,
  progress_clear_bars,
  progress_error,
  progress_fatal_error,
};
// Twelve requests need two bytes; the record keeps its other offsets.
using tProgress_set = Platform::EnumSet<tprogress_types, 2>;
using tProgressPercentsClass = std::array<int32_t, 2>;        // this item, overall
using TProgressStringType = Basic_types::twohundredwidechar;  // at most 200 characters

// 832 bytes, in memory only (handed to the events below, never stored).
struct tProgressParams {
  tprogress_types main;
  tProgress_set other_requests;
  std::array<uint8_t, 1> pad_3;
  tProgressPercentsClass percents;
  Platform::TPoint Centre;  // where a progress window is centred
  int32_t total_words;
  int32_t running_words;
  TProgressStringType mensagem_curta;
  TProgressStringType mensagem_longa;
};

using TSimpleProgressEvent = std::function<void(const tProgressParams& params)>;
using TProgressOverallEvent = std::function<void(int32_t percent_this, int32_t percent_overall)>;
using TProgressNOutOfXEvent = std::function<void(int32_t n, int32_t out_of)>;
using TProgressWideStringAndNOutOfXEvent =
    std::function<void(std::u16string_view text, int32_t n, int32_t out_of)>;
using TProgressCurrentWordEvent = std::function<void(std::u16string_view word)>;
using TGetCentreOfMainFormEvent = std::function<Platform::TPoint()>;

}  // namespace Wdef_mini
