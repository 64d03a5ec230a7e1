/*
 * Helpers for the records of chosen files and texts. They convert an old one-text statistics
 * record, clear and accumulate the global counts of the current text, caption the descriptive
 * columns of a grid, and swap grid headings.
 */
#include "settings/Wdef_file_records.h"

#include <utility>

#include "messages/Generalruntime1const.h"
#include "platform/Format.h"

namespace Wdef {

// ---- Statistics of one text

TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old& old) {
  TOne_text_stats_rec rec;
  // Only base is copied; spare stays zero and filename stays empty.
  rec.base = old.base;
  return rec;
}

void ClearGlobalOneTextStats() {
  GlobalOneFilesStats = TSearchStatsRec{};
  Global_in_heading = false;
}

namespace {

// Adds at 32 bits with wrap-around, never a signed overflow.
void AddWrapping(int32_t& total, int32_t amount) {
  // Unsigned addition is defined modulo 2^32, so 0x7FFFFFFF + 1 gives INT32_MIN without undefined
  // behaviour.
  total = static_cast<int32_t>(static_cast<uint32_t>(total) + static_cast<uint32_t>(amount));
}

}  // namespace

void CopyAChunkTextStats(const TSearchStatsRec& stats) {
  for (int k = 0; k < kTextStatsKinds; ++k) {
    AddWrapping(GlobalOneFilesStats.number[k], stats.number[k]);
    AddWrapping(GlobalOneFilesStats.position[k], stats.position[k]);
    AddWrapping(GlobalOneFilesStats.out_of[k], stats.out_of[k]);
  }
}

// ---- Grid headings

std::u16string TBaseDescriptivesStrings(TBaseDescriptivesSet d) {
  using namespace Generalruntime1const;
  using Message_catalogue::LoadResString;
  static constexpr Message_catalogue::TResourceString kNamed[] = {VTTotal, VTMax, VTMin, VTMean,
                                                                  VTSd};
  const int ordinal = static_cast<int>(d);
  // The first five ordinals, gc_total to gc_sd, have their own catalogue captions.
  if (ordinal < static_cast<int>(std::size(kNamed))) return LoadResString(kNamed[ordinal]);
  if (ordinal >= kBaseDescriptives) return {};
  // gc_1 has ordinal 5, so segment is the ordinal minus 4. For example, gc_3 (ordinal 7) gives
  // segment 3, shown as "3/12".
  const int segment = ordinal - static_cast<int>(TBaseDescriptivesSet::gc_1) + 1;
  return Platform::Format(LoadResString(VTSegmentN), {segment, kSegmentDescriptives});
}

void ExchangeTwoHeadings(int32_t i, int32_t j, TGrid_header_array& headings) {
  const auto n = static_cast<int64_t>(headings.size());
  // Comparing at 64 bits avoids mixing signed indices with the unsigned size.
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  std::swap(headings[static_cast<size_t>(i)], headings[static_cast<size_t>(j)]);
}

}  // namespace Wdef
