// The kinds of saved result (list_type), what each is called, where it is
// saved and which tool owns it; the 57-byte signature that heads every saved
// result file; recognising a file's kind from its extension, its signature,
// its 16-bit era title or its batch-archive comment; and the backups and
// deletions of a word-list index's companion files.
//
// Signature, byte-packed (57 bytes): int32 format number of the writing tool
// at 0, int32 infosize at 4, int32 save_height at 8, int32 save_width at 12,
// then the kind's label as an 8-bit short string of capacity 40 at 16.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "environment/My_types_mini.h"
#include "platform/Enum_set.h"
#include "settings/Wdef_storage.h"

namespace Platform {
class TStream;
}

namespace Wdef {

using My_types_mini::tool_type;

// ---- Kinds of saved result

enum class list_type : uint8_t {
  lt_word_list,
  lt_keyword_list,
  lt_KW_database_list,
  lt_detailed_consistency_relations_list,
  lt_detailed_consistency_list,
  lt_collocate_list,
  lt_KWs_as_word_list,
  lt_KWDB_as_word_list,
  lt_associates_as_word_list,
  lt_clumps_as_word_list,
  lt_concordance_list,
  lt_KW_plot_list,
  lt_concordance_plot_list,
  lt_concordance_cluster_list,
  lt_concordance_pattern_list,
  lt_associate_list,
  lt_clump_list,
  lt_filename_list,
  lt_link_list,
  lt_statistics_list,
  lt_timeline_list,
  lt_aligner_list,
  lt_aligner_plaintext_list,
  lt_wordlist_index_list,
  lt_kw_cluster_list,
  lt_none_in_use,
  lt_notes,
  lt_source_text,
  lt_relationship_list,
  lt_viewer_list,
  lt_concgram_list,
  lt_markup_list,
  lt_sections_list,
  lt_chargram_list,
  spare10,
  lt_boll,
  lt_boll2,
  lt_boll3,
  ly_boll4,
  lt_boll5,
  lt_bol6,
  lt_bol7,
  lt_sorting,
};
constexpr int kListTypes = 43;
using list_type_set = Platform::EnumSet<list_type, 6>;

enum class file_data_type : uint8_t { vantrell_only_data, graphic_data, text_data };

extern const list_type_set SaveableListTypes;
extern const list_type_set LemmatisableListTypes;

// lt_KWs_as_word_list ... lt_clumps_as_word_list and lt_wordlist_index_list;
// IsOrIsLikeWordList adds lt_word_list.
bool IsLikeWordList(list_type t);
bool IsOrIsLikeWordList(list_type t);

// The columns of the kinds' table. A value beyond the table gives an empty
// text, tt_hub and tool data.
std::string_view list_signature32(list_type t);  // the label stored in the file header
std::u16string list_type_as_string(list_type t);
std::u16string_view DefaultExtFromListType(list_type t);  // empty where the kind has none
// Notes and spare10 belong to the tool that is running.
tool_type ToolTypeFromListType(list_type t);
file_data_type ListTypeToFileDataType(list_type t);
// The label without its trailing "32".
std::string_view ListSignature(list_type t);

// ---- Extensions

// Text longer than one character loses a leading ".".
std::u16string CorrectedDefaultExt(std::u16string_view ext);
std::u16string DotlessDefaultExtFromListType(list_type t);

enum class TSave_as_format : uint8_t {
  as_txt,
  as_xml,
  as_Excel_spreadsheet,
  as_RTF,
  as_default_for_list,
};
std::u16string_view DefaultExtFromSaveASFormat(TSave_as_format format, list_type t);
std::u16string_view DefaultExtFromToolType(tool_type tool);

// Compared in lower case; spare10 for an extension of no kind, the empty one
// included.
list_type ListTypeFromFileExt(std::u16string_view ext);
// Compared in lower case; tt_tavvel for an extension of no tool.
tool_type ToolTypeFromFileExt(std::u16string_view ext);

// ".lst;.kws;.kdb;.cnc;.ali;.tokens;.mut;.vwr;.base_pairs;.cgr;.types;.base_index_cg":
// the extensions the file dialogs offer.
std::u16string VTFileExtensions();

enum class grid_alternatives : uint8_t {
  grid_concordance,
  grid_clusters,
  grid_conc_plot,
  grid_patterns,
  grid_collocates,
  grid_detailed_consist,
  grid_alph_order,
  grid_freq_order,
  grid_statistics,
  grid_filenames,
  grid_timeline,
  grid_keywords,
  grid_KWDbase,
  grid_kwdb_associates,
  grid_kw_Clusters,
  grid_kw_Clumps,
  grid_kw_plot,
  grid_kw_plot_links,
  grid_viewer_text,
  grid_viewer_aligned,
  grid_concgram,
  grid_relations,
  grid_detailed_consist_relations,
  grid_breakdowns,
  grid_chargrams,
  spare_6,
  spare_7,
  spare_8,
  spare_9,
  grid_none,
};
// The kind a grid saves as; lt_none_in_use for grids that save none.
list_type ListTypeFromGridAlternatives(grid_alternatives grid);

// ---- The file signature

using current_WT_data_list_type = ShortString<40>;

// Byte-packed: its numbers are Unaligned, so that the record is 57 bytes.
struct TCheckSignature {
  Unaligned<int32_t> signature;  // the format number of the tool that wrote the file
  Unaligned<int32_t> infosize;
  Unaligned<int32_t> save_height;
  Unaligned<int32_t> save_width;
  current_WT_data_list_type type_of_data;  // the kind's label
};
constexpr size_t kSignatureSize = 57;

// Format numbers: 37 for the lister, key-word tool, controller, transcoder,
// concgram tool and near-pairs tool, 38 for the parallel viewer, 36 for every
// other tool (tt_no_tool_at_all and values beyond the enumeration included).
int32_t CurrentSignature(tool_type tool);
// Files whose number is at least this one come from a 32-bit release.
constexpr int32_t kFirst32BitSignature = 35;

enum class TWriteOrRead : uint8_t { writing, reading };

// Writing: puts the tool's format number and the label of t into sig (the
// other fields as the caller set them) and writes the 57 bytes; true when
// all were written. Reading: reads 57 bytes into sig; true when all arrived,
// the number is the tool's and the label is t's.
bool DiskSignatureISOKForToolAndList(TCheckSignature& sig, tool_type tool, list_type t,
                                     Platform::TStream& stream, TWriteOrRead mode);
// The kind whose label the signature carries; lt_none_in_use for none.
list_type DiskFileType(const TCheckSignature& sig);

// ---- Recognising stored files

// A stored result file and what recognition found out about it (in memory).
struct TVTTestFileReadRec {
  std::u16string filename;
  list_type ListType = list_type::lt_none_in_use;
};
struct TVTStored_File_rec : TVTTestFileReadRec {
  bool OldModified = false;
  int32_t Number_within_Zipfile = 0;
};

// Each sets ListType to lt_none_in_use first and gives false for a missing,
// short or unreadable file.
//
// The signature carries the tool's current format number; ListType from it.
bool IsAVantrell32BitFileForTool(TVTTestFileReadRec& rec, tool_type tool);
bool IsAVantrell32BitFile(TVTTestFileReadRec& rec);  // for the running tool
// A 32-bit file of an older format than the running tool's. ListType is set
// from the signature for the current format too, with the result false.
bool WasAVantrell32BitFile(TVTTestFileReadRec& rec);
// The first tool whose current format number the file carries (ListType from
// the signature); tt_no_tool_at_all when none.
tool_type WhichToolsVantrell32BitFile(TVTTestFileReadRec& rec);
// A 16-bit era file, recognised by its leading title.
bool IsAnOldVantrellFile(TVTTestFileReadRec& rec);
// A zip archive with at least one entry whose comment is "Vantrell Batch file "
// followed by text: true when the marker is there. When the text is a kind's
// default extension, ListType is that kind and Number_within_Zipfile the
// number of entries; Number_within_Zipfile is 0 otherwise.
bool IsABatchZipFileForListType(TVTStored_File_rec& rec);

// The 16-bit era title of a kind (ordinals 0 to 23; empty for the others).
std::string_view OldListTitle(list_type t);

// ---- Word-list index files

// The companion files' extensions, as one text each.
constexpr std::u16string_view wordlist_index_file_extensions = u".types.tokens.stats.markup";
constexpr std::u16string_view concgram_file_extensions = u".base_pairs.base_index.base_index_cg";

enum class TIndexChoices : uint8_t { index_delete, index_backup, index_proceed };
enum class TIndexFileOpeningMode : uint8_t { ifom_create, ifom_read_and_add, ifom_read_only };

// For each companion extension (".markup", ".types", ".tokens",
// ".base_pairs", ".base_index", ".base_index_cg", ".stats") whose file
// exists: copies it to the same name with "_bak" added to the extension,
// replacing an older backup. name is the index's base name, or any of its
// companion files. Logged when the log is on; failures are ignored.
void TryToBackupIndexFiles(std::u16string_view name);
// Deletes each companion file that exists, the same way.
void TryToDeleteIndexFiles(std::u16string_view name);

// ---- Small enumerations of saving and batches

enum class TShellOrTool : uint8_t { t_controller, t_Tool };
enum class TBatchMode : uint8_t {
  simple_list,
  one_batchfile_holding_individual_data,
  folder_batchfiles_holding_individual_data,
  folder_batchfiles_holding_folderfuls_of_data,
};

}  // namespace Wdef
