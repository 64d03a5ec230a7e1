/*
 * Maps each list kind to a table row holding its signature label, default extension, display-name
 * resource, owning tool and data kind, and answers lookups from that row. It also maps extensions
 * and grid kinds back to list kinds and tools, writes and checks the signature that opens a stored
 * list, and recognises stored files by that signature, by a 16-bit era title or by a batch
 * archive's comment. Every lookup goes through Info, which gives null past the table's end, so
 * each has a fallback for an unknown kind. It also backs up and deletes the companion files of a
 * word-list index.
 */
#include "settings/Wdef_result_kinds.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "environment/Logging_utilities.h"
#include "messages/Generalruntime1const.h"
#include "platform/Archive.h"
#include "platform/Streams.h"
#include "platform/Unicode_strings.h"

namespace Wdef {

using namespace My_types_mini;

namespace {

// One row of the kinds' table.
struct KindInfo {
  // Written into the file signature and compared on read, so it must stay byte for byte as stored
  // files carry it.
  std::string_view label;
  std::u16string_view ext;
  Message_catalogue::TResourceString display_name;  // kNoName: none
  tool_type tool;
  // When true, ToolTypeFromListType reports the running tool instead of tool.
  bool owned_by_running_tool;
  file_data_type data;
};

constexpr Message_catalogue::TResourceString kNoName{-1};
constexpr file_data_type kTool = file_data_type::vantrell_only_data;
constexpr file_data_type kGraphic = file_data_type::graphic_data;
constexpr file_data_type kText = file_data_type::text_data;

// Indexed by list_type ordinal, so row order must follow the enum. Several rows share ".lst", so
// an extension alone cannot name a kind: IsABatchZipFileForListType takes the first row with a
// matching extension.
constexpr KindInfo kKinds[kListTypes] = {
    {"Word List32", u".lst", Generalruntime1const::VTWordList, tt_lister, false, kTool},
    {"Key Word List32", u".kws", Generalruntime1const::VTKeyWordList, tt_keyness, false, kTool},
    {"KeyWords Database32", u".kdb", Generalruntime1const::VTKeyWordDatabase, tt_keyness, false,
     kTool},
    {"Detailed Consistency Relations List32", u".lst",
     Generalruntime1const::VTDetailedConsistencyRelationsList, tt_lister, false, kTool},
    {"Detailed Consistency List32", u".lst", Generalruntime1const::VTDetailedConsistencyList,
     tt_lister, false, kTool},
    {"Collocate List32", u".col", Generalruntime1const::VTCollocateList, tt_kwicer, false, kTool},
    {"KeyWords as WordList32", u".lst", Generalruntime1const::VTKeyWordsAsWordlist, tt_lister,
     false, kTool},
    {"KWDBase as WordList32", u".lst", Generalruntime1const::VTKeyWordDatabaseAsWordlist, tt_lister,
     false, kTool},
    {"Associates as WordList32", u".lst", Generalruntime1const::VTAssociatesAsWordList, tt_lister,
     false, kTool},
    {"Clumps as WordList32", u".lst", Generalruntime1const::VTClumpsAsWordList, tt_lister, false,
     kTool},
    {"Concordance32", u".cnc", Generalruntime1const::VTConcordanceList, tt_kwicer, false, kTool},
    {"KeyWords Plot32", u".kpl", Generalruntime1const::VTKeyWordsPlotList, tt_keyness, false,
     kGraphic},
    {"Concordance Plot32", u".cpl", Generalruntime1const::VTConcordancePlotList, tt_kwicer, false,
     kGraphic},
    {"Concordance Cluster List32", u".ccl", Generalruntime1const::VTConcordanceClusterList,
     tt_kwicer, false, kTool},
    {"Concordance Pattern List32", u".cpt", Generalruntime1const::VTConcordancePatternList,
     tt_kwicer, false, kTool},
    {"Associate List32", u".ass", Generalruntime1const::VTAssociateList, tt_keyness, false, kTool},
    {"Clump List32", u".clp", Generalruntime1const::VTClumpList, tt_keyness, false, kTool},
    {"Filename List32", u".fil", Generalruntime1const::VTFilenameList, tt_hub, false, kText},
    {"Link List32", u".klk", Generalruntime1const::VTLinkList, tt_keyness, false, kTool},
    {"Statistics List32", u".lst", Generalruntime1const::VTStatisticsList, tt_lister, false, kTool},
    {"Timeline List32", u".tml", Generalruntime1const::VTTimeLineList, tt_kwicer, false, kTool},
    {"Aligner List32", u".ali", Generalruntime1const::VTAlignerList, tt_parallel_viewer, false,
     kTool},
    {" Text List32", u".txt", Generalruntime1const::VTTextList, tt_parallel_viewer, false, kText},
    {"Wordlist Index List32", u".tokens", Generalruntime1const::VTWordListIndexList, tt_lister,
     false, kTool},
    {"KeyWords ClusterList32", u"", Generalruntime1const::VTKeyWordsClusterList, tt_keyness, false,
     kTool},
    {"", u"", kNoName, tt_hub, false, kTool},
    {"Notes", u"", Generalruntime1const::VTNotes, tt_hub, true, kText},
    {"source text", u"", Generalruntime1const::VTSourceText, tt_hub, false, kText},
    {"Mutual Information List32", u".mut", Generalruntime1const::VTMutualINformationList, tt_lister,
     false, kTool},
    {"Viewer List32", u".vwr", Generalruntime1const::VTViewerList, tt_parallel_viewer, false,
     kTool},
    {"VTConcGram List32", u".base_pairs", Generalruntime1const::VTConcgramList, tt_VTcogram, false,
     kTool},
    {"Markup List32", u"", Generalruntime1const::VTMarkupList, tt_hub, false, kTool},
    {"Section List32", u"", Generalruntime1const::VTSectionList, tt_hub, false, kTool},
    {"CharGram List32", u".cgr", Generalruntime1const::VTChargramList, tt_ngrammer, false, kTool},
    {"spare10", u"", kNoName, tt_hub, true, kTool},
    {"lt_boll", u"", kNoName, tt_hub, false, kTool},
    {"lt_boll2", u"", kNoName, tt_hub, false, kTool},
    {"lt_boll3", u"", kNoName, tt_hub, false, kTool},
    {"ly_boll4", u"", kNoName, tt_hub, false, kTool},
    {"lt_boll5", u"", kNoName, tt_hub, false, kTool},
    {"lt_bol6", u"", kNoName, tt_hub, false, kTool},
    {"lt_bol7", u"", kNoName, tt_hub, false, kTool},
    {"lt_bol8", u"", Generalruntime1const::VTSort, tt_hub, false, kTool},
};

// The 16-bit era titles of the kinds 0 to 23.
constexpr std::string_view kOldTitles[] = {
    "Word Lister",
    "Key Word List",
    "KeyWords Database (v. 2)",
    "Simple Consistency List",
    "Detailed Consistency List",
    "Collocate List",
    "KeyWords as WordList",
    "KWDBase as WordList",
    "Associates as WordList",
    "Clumps as WordList",
    "Concordancer",
    "KeyWords Plot",
    "Concordance Plot",
    "Concordance Cluster List",
    "Concordance Pattern List",
    "Associate List",
    "Clump List",
    "Filename List",
    "Link List",
    "Statistics List",
    "Ratio Stats List",
    "Aligner List",
    " Text List",
    "Wordlist Index List",
};

// Null past the table, so callers choose their own fallback for a kind without a row.
const KindInfo* Info(list_type t) {
  const auto i = static_cast<size_t>(t);
  return i < std::size(kKinds) ? &kKinds[i] : nullptr;
}

// No range check; every caller here loops over ordinals below kListTypes or up to lt_bol7.
list_type KindAt(int ordinal) { return static_cast<list_type>(ordinal); }

// Folds only A to Z, so ".LST" becomes ".lst" while other letters are left as they are.
std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  return lower;
}

}  // namespace

// ---- Kinds

const list_type_set SaveableListTypes = {
    list_type::lt_word_list,           list_type::lt_keyword_list,
    list_type::lt_KW_database_list,    list_type::lt_detailed_consistency_list,
    list_type::lt_concordance_list,    list_type::lt_statistics_list,
    list_type::lt_aligner_list,        list_type::lt_aligner_plaintext_list,
    list_type::lt_wordlist_index_list, list_type::lt_relationship_list,
    list_type::lt_viewer_list,         list_type::lt_concgram_list,
    list_type::lt_chargram_list,
};

const list_type_set LemmatisableListTypes = {
    list_type::lt_word_list,
    list_type::lt_keyword_list,
    list_type::lt_detailed_consistency_list,
    list_type::lt_collocate_list,
    list_type::lt_KW_plot_list,
    list_type::lt_concordance_plot_list,
    list_type::lt_concordance_cluster_list,
    list_type::lt_associate_list,
    list_type::lt_clump_list,
    list_type::lt_wordlist_index_list,
    list_type::lt_kw_cluster_list,
    list_type::lt_chargram_list,
};

// The range test relies on the four as-word-list kinds being consecutive in list_type.
bool IsLikeWordList(list_type t) {
  return (t >= list_type::lt_KWs_as_word_list && t <= list_type::lt_clumps_as_word_list) ||
         t == list_type::lt_wordlist_index_list;
}

bool IsOrIsLikeWordList(list_type t) { return t == list_type::lt_word_list || IsLikeWordList(t); }

// Empty for a kind without a row.
std::string_view list_signature32(list_type t) {
  const KindInfo* info = Info(t);
  return info ? info->label : std::string_view();
}

std::u16string list_type_as_string(list_type t) {
  const KindInfo* info = Info(t);
  return info ? Message_catalogue::LoadResString(info->display_name) : std::u16string();
}

std::u16string_view DefaultExtFromListType(list_type t) {
  const KindInfo* info = Info(t);
  return info ? info->ext : std::u16string_view();
}

// A kind without a row counts as the hub's.
tool_type ToolTypeFromListType(list_type t) {
  const KindInfo* info = Info(t);
  if (info == nullptr) return tt_hub;
  return info->owned_by_running_tool ? current_tool_var : info->tool;
}

// A kind without a row counts as data of the tool alone.
file_data_type ListTypeToFileDataType(list_type t) {
  const KindInfo* info = Info(t);
  return info ? info->data : file_data_type::vantrell_only_data;
}

// Drops a trailing "32": "Word List32" gives "Word List", while a label without it, or an empty
// one, is returned unchanged.
std::string_view ListSignature(list_type t) {
  std::string_view label = list_signature32(t);
  if (label.ends_with("32")) label.remove_suffix(2);
  return label;
}

// ---- Extensions

std::u16string CorrectedDefaultExt(std::u16string_view ext) {
  // ".lst" gives "lst"; a lone "." is kept, since the dot is stripped only when something follows
  // it.
  if (ext.size() > 1 && ext.front() == u'.') ext.remove_prefix(1);
  return std::u16string(ext);
}

std::u16string DotlessDefaultExtFromListType(list_type t) {
  return CorrectedDefaultExt(DefaultExtFromListType(t));
}

// The text-like formats have fixed extensions; any other format uses the list kind's own
// extension, which may be empty.
std::u16string_view DefaultExtFromSaveASFormat(TSave_as_format format, list_type t) {
  switch (format) {
    case TSave_as_format::as_txt:
      return u".txt";
    case TSave_as_format::as_xml:
      return u".xml";
    case TSave_as_format::as_Excel_spreadsheet:
      return u".xls";
    case TSave_as_format::as_RTF:
      return u".rtf";
    default:
      return DefaultExtFromListType(t);
  }
}

std::u16string_view DefaultExtFromToolType(tool_type tool) {
  // Unknown tools get ".dat".
  switch (tool) {
    case tt_lister:
      return u".lst";
    case tt_kwicer:
      return u".cnc";
    case tt_keyness:
      return u".kws";
    case tt_ngrammer:
      return u".cgr";
    case tt_VTcogram:
      return u".base_pairs";
    case tt_parallel_viewer:
      return u".vwr";
    case tt_near_pairs:
    case tt_file_tools:
      return u".txt";
    default:
      return u".dat";
  }
}

list_type ListTypeFromFileExt(std::u16string_view ext) {
  // The substring rule would take the empty text for an index extension.
  if (ext.empty()) return list_type::spare10;
  // Lower-casing first lets ".LST" match the lower-case rules.
  const std::u16string lower = AsciiLower(ext);
  struct Rule {
    std::u16string_view ext;
    list_type kind;
  };
  // Exact matches here take precedence over the substring tests below.
  static constexpr Rule kBefore[] = {
      {u".dcl", list_type::lt_detailed_consistency_list},
      {u".srt", list_type::lt_aligner_plaintext_list},
      {u".mut", list_type::lt_relationship_list},
      {u".lst", list_type::lt_word_list},
  };
  static constexpr Rule kAfter[] = {
      {u".cnc", list_type::lt_concordance_list}, {u".cgr", list_type::lt_chargram_list},
      {u".kws", list_type::lt_keyword_list},     {u".kdb", list_type::lt_KW_database_list},
      {u".vwr", list_type::lt_viewer_list},      {u".txt", list_type::lt_aligner_plaintext_list},
      {u".ali", list_type::lt_aligner_list},
  };
  for (const Rule& rule : kBefore)
    if (lower == rule.ext) return rule.kind;
  // find makes this a substring test: any ext that occurs anywhere inside
  // wordlist_index_file_extensions counts, including part of one of its entries.
  if (wordlist_index_file_extensions.find(lower) != std::u16string_view::npos)
    return list_type::lt_wordlist_index_list;
  if (concgram_file_extensions.find(lower) != std::u16string_view::npos)
    return list_type::lt_concgram_list;
  for (const Rule& rule : kAfter)
    if (lower == rule.ext) return rule.kind;
  // spare10 stands for no match here, as for the empty extension.
  return list_type::spare10;
}

// ".txt" maps to the parallel viewer here, while DefaultExtFromToolType also gives ".txt" for
// other tools, so the two mappings do not invert each other.
tool_type ToolTypeFromFileExt(std::u16string_view ext) {
  struct Rule {
    std::u16string_view ext;
    tool_type tool;
  };
  static constexpr Rule kRules[] = {
      {u".cnc", tt_kwicer},
      {u".base_pairs", tt_VTcogram},
      {u".base_index_cg", tt_VTcogram},
      {u".kws", tt_keyness},
      {u".kdb", tt_keyness},
      {u".lst", tt_lister},
      {u".tokens", tt_lister},
      {u".types", tt_lister},
      {u".dcl", tt_lister},
      {u".mut", tt_lister},
      {u".ali", tt_parallel_viewer},
      {u".txt", tt_parallel_viewer},
      {u".vwr", tt_parallel_viewer},
      {u".cgr", tt_ngrammer},
  };
  const std::u16string lower = AsciiLower(ext);
  for (const Rule& rule : kRules)
    if (lower == rule.ext) return rule.tool;
  // Unknown extensions, the empty one included, fall back to tt_tavvel.
  return tt_tavvel;
}

std::u16string VTFileExtensions() {
  const list_type_set skipped = {
      list_type::lt_collocate_list,
      list_type::lt_KW_plot_list,
      list_type::lt_concordance_plot_list,
      list_type::lt_concordance_cluster_list,
      list_type::lt_concordance_pattern_list,
      list_type::lt_associate_list,
      list_type::lt_clump_list,
      list_type::lt_filename_list,
      list_type::lt_link_list,
      list_type::lt_timeline_list,
      list_type::lt_aligner_plaintext_list,
      list_type::lt_kw_cluster_list,
  };
  std::u16string text;
  for (int i = 0; i < kListTypes; ++i) {
    const list_type t = KindAt(i);
    const std::u16string_view ext = DefaultExtFromListType(t);
    // Empty extensions fail the length test, and find drops repeats: the second row with ".lst"
    // finds it already in text and is skipped.
    if (skipped.Contains(t) || ext.size() < 2 || text.find(ext) != text.npos) continue;
    text += ext;
    text += u';';
  }
  // The list ends with these two and no trailing semicolon.
  text += u".types;.base_index_cg";
  return text;
}

list_type ListTypeFromGridAlternatives(grid_alternatives grid) {
  using enum grid_alternatives;
  switch (grid) {
    case grid_concordance:
      return list_type::lt_concordance_list;
    case grid_clusters:
      return list_type::lt_concordance_cluster_list;
    case grid_conc_plot:
      return list_type::lt_concordance_plot_list;
    case grid_patterns:
      return list_type::lt_concordance_pattern_list;
    case grid_collocates:
      return list_type::lt_collocate_list;
    case grid_detailed_consist:
    case grid_alph_order:
    case grid_freq_order:
    case grid_detailed_consist_relations:
      // The four word-list grids map to one kind.
      return list_type::lt_word_list;
    case grid_statistics:
      return list_type::lt_statistics_list;
    case grid_filenames:
      return list_type::lt_filename_list;
    case grid_timeline:
      return list_type::lt_timeline_list;
    case grid_keywords:
      return list_type::lt_keyword_list;
    case grid_KWDbase:
      return list_type::lt_KW_database_list;
    case grid_kwdb_associates:
      return list_type::lt_associate_list;
    case grid_kw_Clumps:
      return list_type::lt_clump_list;
    case grid_kw_plot:
      return list_type::lt_KW_plot_list;
    case grid_kw_plot_links:
      return list_type::lt_link_list;
    case grid_viewer_text:
      return list_type::lt_viewer_list;
    case grid_viewer_aligned:
      return list_type::lt_aligner_list;
    case grid_relations:
      return list_type::lt_relationship_list;
    case grid_chargrams:
      return list_type::lt_chargram_list;
    default:
      // Grids without a stored kind give lt_none_in_use.
      return list_type::lt_none_in_use;
  }
}

// ---- The file signature

int32_t CurrentSignature(tool_type tool) {
  // Three numbers are shared out among the tools, so a signature number alone does not name one
  // tool.
  switch (tool) {
    case tt_lister:
    case tt_keyness:
    case tt_hub:
    case tt_transcoder:
    case tt_VTcogram:
    case tt_near_pairs:
      return 37;
    case tt_parallel_viewer:
      return 38;
    default:
      return 36;
  }
}

bool DiskSignatureISOKForToolAndList(TCheckSignature& sig, tool_type tool, list_type t,
                                     Platform::TStream& stream, TWriteOrRead mode) {
  if (mode == TWriteOrRead::writing) {
    // Writing fills both fields and succeeds only when all kSignatureSize bytes were taken.
    sig.signature = CurrentSignature(tool);
    sig.type_of_data.Assign(list_signature32(t));
    return stream.Write(&sig, kSignatureSize) == kSignatureSize;
  }
  // Zeroing first means a short read leaves no bytes from an earlier use in sig.
  ZeroFill(sig);
  if (stream.Read(&sig, kSignatureSize) != kSignatureSize) return false;
  // Both the number and the label must match this tool and kind.
  return sig.signature == CurrentSignature(tool) && sig.type_of_data.View() == list_signature32(t);
}

list_type DiskFileType(const TCheckSignature& sig) {
  const std::string_view label = sig.type_of_data.View();
  // The first kind in ordinal order up to lt_bol7 whose label equals the stored one wins.
  for (int i = 0; i <= static_cast<int>(list_type::lt_bol7); ++i)
    if (label == list_signature32(KindAt(i))) return KindAt(i);
  // An older label, accepted as the key-word database kind.
  if (label == "KeyWords Database (v. 2)32") return list_type::lt_KW_database_list;
  return list_type::lt_none_in_use;
}

// ---- Recognising stored files

namespace {

std::filesystem::path PathOf(std::u16string_view name) {
  // std::filesystem takes the name as UTF-8.
  return std::filesystem::path(Platform::ToUtf8(name));
}

// Reads up to count bytes from the start of a regular file longer than
// min_size. False when the file is missing, not longer, or unreadable.
bool ReadFileHead(std::u16string_view name, size_t min_size, void* buffer, size_t count) {
  // The error_code overloads report a missing or unreadable file through error instead of
  // throwing.
  std::error_code error;
  const std::filesystem::path path = PathOf(name);
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto size = std::filesystem::file_size(path, error);
  // The file must be strictly longer than min_size: a file holding only a signature is refused.
  if (error || size <= min_size) return false;
  std::ifstream file(path, std::ios::binary);
  file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  // A short read leaves gcount below count and gives false.
  return static_cast<size_t>(file.gcount()) == count;
}

bool ReadFileSignature(std::u16string_view name, TCheckSignature& sig) {
  ZeroFill(sig);
  return ReadFileHead(name, kSignatureSize, &sig, kSignatureSize);
}

}  // namespace

// ListType is reset first, so every failure leaves lt_none_in_use. A matching number with an
// unknown label still gives true, with ListType lt_none_in_use.
bool IsAVantrell32BitFileForTool(TVTTestFileReadRec& rec, tool_type tool) {
  rec.ListType = list_type::lt_none_in_use;
  TCheckSignature sig;
  if (!ReadFileSignature(rec.filename, sig) || sig.signature != CurrentSignature(tool))
    return false;
  rec.ListType = DiskFileType(sig);
  return true;
}

bool IsAVantrell32BitFile(TVTTestFileReadRec& rec) {
  return IsAVantrell32BitFileForTool(rec, current_tool_var);
}

// True only for a signature from kFirst32BitSignature up to, but not including, the current
// number. With a current number of 37, a file stamped 37 sets ListType but gives false.
bool WasAVantrell32BitFile(TVTTestFileReadRec& rec) {
  rec.ListType = list_type::lt_none_in_use;
  TCheckSignature sig;
  if (!ReadFileSignature(rec.filename, sig)) return false;
  const int32_t current = CurrentSignature(current_tool_var);
  if (sig.signature < kFirst32BitSignature || sig.signature > current) return false;
  rec.ListType = DiskFileType(sig);
  return sig.signature < current;
}

tool_type WhichToolsVantrell32BitFile(TVTTestFileReadRec& rec) {
  rec.ListType = list_type::lt_none_in_use;
  TCheckSignature sig;
  if (!ReadFileSignature(rec.filename, sig)) return tt_no_tool_at_all;
  // Several tools share a number, so the first tool in enum order with it is returned: a file
  // stamped 37 is credited to whichever of those six tools comes first.
  for (int i = tt_lister; i <= tt_tavvel; ++i) {
    const auto tool = static_cast<tool_type>(i);
    if (CurrentSignature(tool) == sig.signature) {
      rec.ListType = DiskFileType(sig);
      return tool;
    }
  }
  return tt_no_tool_at_all;
}

// Only the kinds 0 to 23 have a title; every later kind gets an empty one.
std::string_view OldListTitle(list_type t) {
  const auto i = static_cast<size_t>(t);
  return i < std::size(kOldTitles) ? kOldTitles[i] : std::string_view();
}

bool IsAnOldVantrellFile(TVTTestFileReadRec& rec) {
  rec.ListType = list_type::lt_none_in_use;
  // The file must be longer than the 41 bytes read.
  constexpr size_t kHeadSize = 41;
  char head[kHeadSize] = {};
  if (!ReadFileHead(rec.filename, kHeadSize, head, kHeadSize)) return false;
  // The title follows its length byte, one byte later when a zero sits there;
  // it never reaches past the bytes read.
  const size_t start = head[1] == 0 ? 2 : 1;
  // The length byte is clipped to the bytes read: head[0] of 200 with a zero in head[1] gives
  // start 2 and length 39.
  const size_t length = std::min<size_t>(static_cast<uint8_t>(head[0]), kHeadSize - start);
  const std::string_view title(head + start, length);
  for (int i = 0; i < kListTypes; ++i) {
    const std::string_view known = OldListTitle(KindAt(i));
    // Empty titles are skipped, so only the kinds 0 to 23 can match.
    if (!known.empty() && title == known) {
      rec.ListType = KindAt(i);
      return true;
    }
  }
  return false;
}

// The archive's comment must be the marker followed by a default extension. True once the marker
// is found, even when no kind has that extension, which leaves ListType lt_none_in_use and the
// number 0.
bool IsABatchZipFileForListType(TVTStored_File_rec& rec) {
  static constexpr std::u16string_view kMarker = u"Vantrell Batch file ";
  rec.ListType = list_type::lt_none_in_use;
  rec.Number_within_Zipfile = 0;
  std::error_code error;
  if (!std::filesystem::is_regular_file(PathOf(rec.filename), error)) return false;
  Platform::TArchive archive(rec.filename);
  const int64_t entries = archive.EntryCount();
  const std::u16string comment = archive.Comment();
  // A comment that is only the marker is refused, so rest is never empty and rows without an
  // extension cannot match.
  if (entries < 1 || comment.size() <= kMarker.size() || !comment.starts_with(kMarker))
    return false;
  const std::u16string_view rest = std::u16string_view(comment).substr(kMarker.size());
  for (int i = 0; i < kListTypes; ++i) {
    if (rest == DefaultExtFromListType(KindAt(i))) {
      rec.ListType = KindAt(i);
      // The entry count is clipped to INT32_MAX to fit the record.
      rec.Number_within_Zipfile = static_cast<int32_t>(std::min<int64_t>(entries, INT32_MAX));
      break;
    }
  }
  return true;
}

// ---- Word-list index files

namespace {

constexpr std::u16string_view kIndexExtensions[] = {
    u".markup", u".types", u".tokens", u".base_pairs", u".base_index", u".base_index_cg", u".stats",
};

// The companion file of an index: name, less a companion extension (backup
// or not) that it already carries, followed by ext. Any other dot stays part
// of the base name ("my.corpus" gives "my.corpus.types").
std::u16string WithExtension(std::u16string_view name, std::u16string_view ext) {
  // Each extension is checked plain, then with "_bak", and only the first suffix found is removed:
  // "corpus.tokens_bak" with ".types" gives "corpus.types", while "a.types.tokens" keeps ".types".
  for (std::u16string_view own : kIndexExtensions) {
    const std::u16string backup = std::u16string(own) + u"_bak";
    if (name.ends_with(own)) {
      name.remove_suffix(own.size());
      break;
    }
    if (name.ends_with(backup)) {
      name.remove_suffix(backup.size());
      break;
    }
  }
  return std::u16string(name) + std::u16string(ext);
}

// Nothing is written unless a log is being kept.
void Log(std::u16string_view text) {
  if (Logging_utilities::keeping_log) Logging_utilities::AddToLogFile(text, true);
}

}  // namespace

// Copies each companion that exists to the same name plus "_bak", overwriting an earlier backup;
// copy failures are held in error and not reported.
void TryToBackupIndexFiles(std::u16string_view name) {
  Log(u"Trying to backup index files for " + std::u16string(name));
  for (std::u16string_view ext : kIndexExtensions) {
    const std::u16string source = WithExtension(name, ext);
    std::error_code error;
    if (!std::filesystem::exists(PathOf(source), error)) continue;
    const std::u16string backup = source + u"_bak";
    Log(u"Trying to copy " + source + u" to " + backup);
    std::filesystem::copy_file(PathOf(source), PathOf(backup),
                               std::filesystem::copy_options::overwrite_existing, error);
  }
}

// Only companions that exist are logged and removed. The names built here never end in "_bak", so
// backups are not deleted.
void TryToDeleteIndexFiles(std::u16string_view name) {
  for (std::u16string_view ext : kIndexExtensions) {
    const std::u16string file = WithExtension(name, ext);
    std::error_code error;
    if (!std::filesystem::exists(PathOf(file), error)) continue;
    Log(u"Trying to delete " + file);
    std::filesystem::remove(PathOf(file), error);
  }
}

}  // namespace Wdef
