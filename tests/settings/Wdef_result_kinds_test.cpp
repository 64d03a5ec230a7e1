/*
 * Checks the list-kind tables and the on-disk result-file recognition of Wdef, from the in-memory
 * lookups down to real files on disk. Table tests call the kind, extension, tool and grid lookups
 * directly. Signature tests write a header into a memory stream and read it back. The FilesTest
 * fixture writes signed or hand-built files into a per-test folder and checks each detector.
 * Several of these functions read the global current_tool_var, so tests that set it rely on
 * TearDown or on an explicit reset to put tt_hub back.
 */
#include "settings/Wdef_result_kinds.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "environment/Logging_utilities.h"
#include "platform/Archive.h"
#include "platform/Streams.h"
#include "platform/Unicode_strings.h"

namespace Wdef {
namespace {

namespace fs = std::filesystem;
using namespace My_types_mini;
using L = list_type;

// Converts UTF-16 paths to UTF-8 so std::fstream and std::filesystem calls can take them.
std::string Narrow(std::u16string_view text) { return Platform::ToUtf8(text); }

// A fresh folder per test, removed afterwards; the running tool restored.
class FilesTest : public ::testing::Test {
 protected:
  // Tests set the global current_tool_var to pick the running tool; resetting it here keeps a
  // changed tool from leaking into the next test.
  void TearDown() override { current_tool_var = tt_hub; }

  std::u16string Path(std::string_view name) const {
    return Platform::FromUtf8((dir_ / name).string());
  }
  // std::ofstream truncates by default, so the tests use this both to create files and to
  // overwrite a file after patching its header bytes.
  static void WriteFile(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(Narrow(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<uint8_t> ReadFile(const std::u16string& path) {
    std::ifstream file(Narrow(path), std::ios::binary);
    // Reads the whole file into a byte vector; a file that cannot be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }
  // A result file: the signature of tool and kind, then some data.
  std::u16string SignedFile(std::string_view name, tool_type tool, list_type t,
                            size_t data_bytes = 10) {
    // The header comes from the code under test in writing mode, so these files always carry
    // whatever layout the current code writes.
    Platform::TMemoryStream stream;
    TCheckSignature sig{};
    EXPECT_TRUE(DiskSignatureISOKForToolAndList(sig, tool, t, stream, TWriteOrRead::writing));
    std::vector<uint8_t> bytes(stream.Memory(), stream.Memory() + stream.Size());
    // Pads the header with data_bytes filler bytes; with the default of 10 a file is 57 + 10 = 67
    // bytes, above the 57-byte minimum that MissingShortAndFolderNamesAreNoResultFiles checks.
    bytes.resize(bytes.size() + data_bytes, 0xAB);
    const std::u16string path = Path(name);
    WriteFile(path, bytes);
    return path;
  }

  // folder_ must stay declared before dir_: members initialise in declaration order, and dir_ is
  // read from folder_.
  const vt7_test::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
};

// ---- The kinds' table

TEST(ListKinds, TableColumns) {
  // One row per kind, checked against all five per-kind lookups at once.
  struct Case {
    list_type t;
    std::string_view label;
    std::u16string_view ext, name;
    tool_type tool;
    file_data_type data;
  } cases[] = {
      {L::lt_word_list, "Word List32", u".lst", u"Word list", tt_lister,
       file_data_type::vantrell_only_data},
      {L::lt_concordance_list, "Concordance32", u".cnc", u"Concordance list", tt_kwicer,
       file_data_type::vantrell_only_data},
      {L::lt_KW_plot_list, "KeyWords Plot32", u".kpl", u"KeyWords Plot list", tt_keyness,
       file_data_type::graphic_data},
      {L::lt_filename_list, "Filename List32", u".fil", u"Filename List", tt_hub,
       file_data_type::text_data},
      {L::lt_aligner_plaintext_list, " Text List32", u".txt", u"Text List", tt_parallel_viewer,
       file_data_type::text_data},
      {L::lt_wordlist_index_list, "Wordlist Index List32", u".tokens", u"Wordlist Index List",
       tt_lister, file_data_type::vantrell_only_data},
      {L::lt_kw_cluster_list, "KeyWords ClusterList32", u"", u"KeyWords Cluster list", tt_keyness,
       file_data_type::vantrell_only_data},
      {L::lt_none_in_use, "", u"", u"", tt_hub, file_data_type::vantrell_only_data},
      {L::lt_source_text, "source text", u"", u"source text", tt_hub, file_data_type::text_data},
      {L::lt_concgram_list, "VTConcGram List32", u".base_pairs", u"VTConcgram List", tt_VTcogram,
       file_data_type::vantrell_only_data},
      {L::lt_chargram_list, "CharGram List32", u".cgr", u"Chargram List", tt_ngrammer,
       file_data_type::vantrell_only_data},
      {L::ly_boll4, "ly_boll4", u"", u"", tt_hub, file_data_type::vantrell_only_data},
      {L::lt_sorting, "lt_bol8", u"", u"Sort", tt_hub, file_data_type::vantrell_only_data},
  };
  for (const Case& c : cases) {
    // Adds the kind's numeric value to any failure message from this iteration.
    SCOPED_TRACE(int(c.t));
    EXPECT_EQ(list_signature32(c.t), c.label);
    EXPECT_EQ(DefaultExtFromListType(c.t), c.ext);
    EXPECT_EQ(list_type_as_string(c.t), c.name);
    EXPECT_EQ(ToolTypeFromListType(c.t), c.tool);
    EXPECT_EQ(ListTypeToFileDataType(c.t), c.data);
  }
}

// lt_notes and spare10 have no fixed tool and follow current_tool_var, while values past the table
// fall back to tt_hub, vantrell_only_data and an empty label.
TEST(ListKinds, RunningToolOwnsNotesAndValuesBeyondTheTableFallBack) {
  current_tool_var = tt_ngrammer;
  EXPECT_EQ(ToolTypeFromListType(L::lt_notes), tt_ngrammer);
  EXPECT_EQ(ToolTypeFromListType(L::spare10), tt_ngrammer);
  // Reset here because this plain TEST has no fixture TearDown to restore the tool.
  current_tool_var = tt_hub;
  const auto beyond = static_cast<list_type>(43);
  EXPECT_EQ(ToolTypeFromListType(beyond), tt_hub);
  EXPECT_EQ(ListTypeToFileDataType(beyond), file_data_type::vantrell_only_data);
  EXPECT_EQ(list_signature32(beyond), "");
  EXPECT_EQ(DefaultExtFromListType(static_cast<list_type>(255)), u"");
}

// ListSignature drops the trailing "32"; the aligner text label keeps its leading space, and an
// empty label stays empty.
TEST(ListKinds, SignatureWithoutItsTrailing32) {
  EXPECT_EQ(ListSignature(L::lt_word_list), "Word List");
  EXPECT_EQ(ListSignature(L::lt_aligner_plaintext_list), " Text List");
  EXPECT_EQ(ListSignature(L::lt_notes), "Notes");
  EXPECT_EQ(ListSignature(L::lt_none_in_use), "");
}

// Counts membership over every value below kListTypes, so adding a kind to either set changes
// these totals.
TEST(ListKinds, FixedSetsAndWordListLikeness) {
  int saveable = 0, lemmatisable = 0;
  for (int i = 0; i < kListTypes; ++i) {
    saveable += SaveableListTypes.Contains(list_type(i));
    lemmatisable += LemmatisableListTypes.Contains(list_type(i));
  }
  EXPECT_EQ(saveable, 13);
  EXPECT_EQ(lemmatisable, 12);
  EXPECT_TRUE(SaveableListTypes.Contains(L::lt_chargram_list));
  EXPECT_FALSE(SaveableListTypes.Contains(L::lt_collocate_list));
  EXPECT_TRUE(LemmatisableListTypes.Contains(L::lt_kw_cluster_list));
  EXPECT_FALSE(LemmatisableListTypes.Contains(L::lt_concordance_list));

  for (int i = 0; i < kListTypes; ++i) {
    const list_type t = list_type(i);
    // Kinds numbered 6 to 9, plus the wordlist index, are word-list-like; lt_word_list itself
    // counts only for IsOrIsLikeWordList.
    const bool like = (i >= 6 && i <= 9) || t == L::lt_wordlist_index_list;
    EXPECT_EQ(IsLikeWordList(t), like) << i;
    EXPECT_EQ(IsOrIsLikeWordList(t), like || t == L::lt_word_list) << i;
  }
}

// ---- Extensions

TEST(Extensions, ListKindFromExtension) {
  struct Case {
    std::u16string_view ext;
    list_type t;
  } cases[] = {
      {u".lst", L::lt_word_list},
      {u".LST", L::lt_word_list},
      {u".dcl", L::lt_detailed_consistency_list},
      {u".srt", L::lt_aligner_plaintext_list},
      {u".txt", L::lt_aligner_plaintext_list},
      {u".mut", L::lt_relationship_list},
      {u".STATS", L::lt_wordlist_index_list},
      {u".types", L::lt_wordlist_index_list},
      {u".tokens", L::lt_wordlist_index_list},
      {u".markup", L::lt_wordlist_index_list},
      {u".base_index", L::lt_concgram_list},
      {u".base_index_cg", L::lt_concgram_list},
      {u".cnc", L::lt_concordance_list},
      {u".cgr", L::lt_chargram_list},
      {u".kws", L::lt_keyword_list},
      {u".kdb", L::lt_KW_database_list},
      {u".vwr", L::lt_viewer_list},
      {u".ali", L::lt_aligner_list},
      {u".xyz", L::spare10},
      {u"", L::spare10},  // never an index
      {u".col", L::spare10},
  };
  // Matching ignores case (".LST", ".STATS"), several extensions share one kind, and anything
  // unrecognised, including the empty string and ".col", gives spare10.
  for (const Case& c : cases) EXPECT_EQ(ListTypeFromFileExt(c.ext), c.t) << Narrow(c.ext);
}

TEST(Extensions, ToolFromExtension) {
  struct Case {
    std::u16string_view ext;
    tool_type tool;
  } cases[] = {
      {u".cnc", tt_kwicer},          {u".CNC", tt_kwicer},
      {u".base_pairs", tt_VTcogram}, {u".base_index_cg", tt_VTcogram},
      {u".base_index", tt_tavvel},   {u".kws", tt_keyness},
      {u".kdb", tt_keyness},         {u".lst", tt_lister},
      {u".tokens", tt_lister},       {u".types", tt_lister},
      {u".dcl", tt_lister},          {u".mut", tt_lister},
      {u".ali", tt_parallel_viewer}, {u".txt", tt_parallel_viewer},
      {u".vwr", tt_parallel_viewer}, {u".cgr", tt_ngrammer},
      {u".stats", tt_tavvel},        {u"", tt_tavvel},
  };
  // Matching is on the whole extension: ".base_index" goes to tt_tavvel while ".base_index_cg"
  // goes to tt_VTcogram, and the empty extension also gives tt_tavvel.
  for (const Case& c : cases) EXPECT_EQ(ToolTypeFromFileExt(c.ext), c.tool) << Narrow(c.ext);
}

TEST(Extensions, DefaultsBySaveFormatAndTool) {
  using F = TSave_as_format;
  // An explicit save format sets the extension whatever the list kind; only as_default_for_list
  // uses the kind's own extension.
  EXPECT_EQ(DefaultExtFromSaveASFormat(F::as_txt, L::lt_word_list), u".txt");
  EXPECT_EQ(DefaultExtFromSaveASFormat(F::as_xml, L::lt_word_list), u".xml");
  EXPECT_EQ(DefaultExtFromSaveASFormat(F::as_Excel_spreadsheet, L::lt_word_list), u".xls");
  EXPECT_EQ(DefaultExtFromSaveASFormat(F::as_RTF, L::lt_word_list), u".rtf");
  EXPECT_EQ(DefaultExtFromSaveASFormat(F::as_default_for_list, L::lt_concordance_list), u".cnc");

  struct Case {
    tool_type tool;
    std::u16string_view ext;
  } cases[] = {
      {tt_lister, u".lst"},         {tt_kwicer, u".cnc"},          {tt_keyness, u".kws"},
      {tt_ngrammer, u".cgr"},       {tt_VTcogram, u".base_pairs"}, {tt_parallel_viewer, u".vwr"},
      {tt_near_pairs, u".txt"},     {tt_file_tools, u".txt"},      {tt_hub, u".dat"},
      {tt_no_tool_at_all, u".dat"},
  };
  // Tools without their own extension get ".dat", except tt_near_pairs and tt_file_tools, which
  // get ".txt".
  for (const Case& c : cases) EXPECT_EQ(DefaultExtFromToolType(c.tool), c.ext) << int(c.tool);

  // The leading dot is dropped only when something follows it: "." stays as it is, and an already
  // dotless name passes unchanged.
  EXPECT_EQ(CorrectedDefaultExt(u".cnc"), u"cnc");
  EXPECT_EQ(CorrectedDefaultExt(u"."), u".");
  EXPECT_EQ(CorrectedDefaultExt(u"cnc"), u"cnc");
  EXPECT_EQ(DotlessDefaultExtFromListType(L::lt_concgram_list), u"base_pairs");
  // A kind with no default extension gives an empty dotless extension.
  EXPECT_EQ(DotlessDefaultExtFromListType(L::lt_notes), u"");
}

TEST(Extensions, FileDialogList) {
  // Compared as one string, so the order and the ';' separators are part of what is checked.
  EXPECT_EQ(VTFileExtensions(),
            u".lst;.kws;.kdb;.cnc;.ali;.tokens;.mut;.vwr;.base_pairs;.cgr;.types;.base_index_cg");
}

TEST(Extensions, GridsToKinds) {
  using G = grid_alternatives;
  struct Case {
    G grid;
    list_type t;
  } cases[] = {
      {G::grid_concordance, L::lt_concordance_list},
      {G::grid_clusters, L::lt_concordance_cluster_list},
      {G::grid_conc_plot, L::lt_concordance_plot_list},
      {G::grid_patterns, L::lt_concordance_pattern_list},
      {G::grid_collocates, L::lt_collocate_list},
      {G::grid_detailed_consist, L::lt_word_list},
      {G::grid_alph_order, L::lt_word_list},
      {G::grid_freq_order, L::lt_word_list},
      {G::grid_detailed_consist_relations, L::lt_word_list},
      {G::grid_statistics, L::lt_statistics_list},
      {G::grid_filenames, L::lt_filename_list},
      {G::grid_timeline, L::lt_timeline_list},
      {G::grid_keywords, L::lt_keyword_list},
      {G::grid_KWDbase, L::lt_KW_database_list},
      {G::grid_kwdb_associates, L::lt_associate_list},
      {G::grid_kw_Clumps, L::lt_clump_list},
      {G::grid_kw_plot, L::lt_KW_plot_list},
      {G::grid_kw_plot_links, L::lt_link_list},
      {G::grid_viewer_text, L::lt_viewer_list},
      {G::grid_viewer_aligned, L::lt_aligner_list},
      {G::grid_relations, L::lt_relationship_list},
      {G::grid_chargrams, L::lt_chargram_list},
      {G::grid_kw_Clusters, L::lt_none_in_use},
      {G::grid_concgram, L::lt_none_in_use},
      {G::grid_breakdowns, L::lt_none_in_use},
      {G::spare_7, L::lt_none_in_use},
      {G::grid_none, L::lt_none_in_use},
  };
  // The four word-list grids all give lt_word_list, and grids without a kind of their own give
  // lt_none_in_use.
  for (const Case& c : cases) EXPECT_EQ(ListTypeFromGridAlternatives(c.grid), c.t) << int(c.grid);
}

// ---- The signature

TEST(Signature, FormatNumbersPerTool) {
  // Each entry is read at its tool's numeric value, so the order here must follow the tool
  // enumeration from tt_lister to tt_tavvel.
  const int32_t expected[] = {
      37, 36, 37, 36, 37, 36, 37, 37, 36, 36, 36,  // tt_lister ... tt_spare_convert16bit
      38, 36, 36, 37, 36, 36, 36, 36, 36, 36,      // tt_parallel_viewer ... tt_tavvel
  };
  for (int t = tt_lister; t <= tt_tavvel; ++t)
    EXPECT_EQ(CurrentSignature(tool_type(t)), expected[t]) << t;
  EXPECT_EQ(CurrentSignature(tt_no_tool_at_all), 36);
  // Tool values outside the table, and tt_no_tool_at_all, get the base number 36.
  EXPECT_EQ(CurrentSignature(tool_type(200)), 36);
}

TEST(Signature, WrittenByteForByte) {
  Platform::TMemoryStream stream;
  TCheckSignature sig{};
  sig.infosize = 0x01020304;
  sig.save_height = 480;
  sig.save_width = -1;
  sig.signature = 99;  // replaced by the tool's number
  ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_kwicer, L::lt_concordance_list, stream,
                                              TWriteOrRead::writing));
  // 57 bytes = four 4-byte integers (signature, infosize, height, width) + one length byte + a
  // 40-byte label area.
  ASSERT_EQ(stream.Size(), 57);
  // Little-endian fields: 36 is the kwicer number, 0x01020304 is stored as 04 03 02 01, 480
  // (0x1E0) as E0 01 00 00, -1 as four 0xFF, then 13, the length of "Concordance32".
  std::vector<uint8_t> expected = {36, 0, 0, 0,    4,    3,    2,    1, 0xE0,
                                   1,  0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 13};
  for (char c : std::string_view("Concordance32")) expected.push_back(uint8_t(c));
  // The label area past the 13 label bytes is zero-filled up to byte 57.
  expected.resize(57, 0);
  EXPECT_EQ(std::vector<uint8_t>(stream.Memory(), stream.Memory() + 57), expected);
  // Writing also stores the tool's number back into the passed header.
  EXPECT_EQ(sig.signature, 36);
}

// Reading accepts a header only when both the tool's number and the kind's label match what the
// reader asks for.
TEST(Signature, ReadBackForToolsAndKinds) {
  struct Case {
    tool_type written_by;
    list_type written_kind;
    tool_type read_as;
    list_type read_kind;
    bool ok;
  } cases[] = {
      {tt_kwicer, L::lt_concordance_list, tt_kwicer, L::lt_concordance_list, true},
      {tt_lister, L::lt_wordlist_index_list, tt_lister, L::lt_wordlist_index_list, true},
      {tt_parallel_viewer, L::lt_viewer_list, tt_parallel_viewer, L::lt_viewer_list, true},
      {tt_lister, L::lt_word_list, tt_keyness, L::lt_word_list, true},  // both write 37
      {tt_kwicer, L::lt_concordance_list, tt_lister, L::lt_concordance_list, false},
      {tt_kwicer, L::lt_concordance_list, tt_kwicer, L::lt_concordance_plot_list, false},
      {tt_lister, L::lt_detailed_consistency_relations_list, tt_lister,
       L::lt_detailed_consistency_list, false},
  };
  for (const Case& c : cases) {
    Platform::TMemoryStream stream;
    TCheckSignature sig{};
    ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, c.written_by, c.written_kind, stream,
                                                TWriteOrRead::writing));
    stream.SetPosition(0);
    TCheckSignature read{};
    EXPECT_EQ(DiskSignatureISOKForToolAndList(read, c.read_as, c.read_kind, stream,
                                              TWriteOrRead::reading),
              c.ok)
        << int(c.written_by) << " " << int(c.written_kind);
    // The kind is taken from the label even when the read is rejected, so the header is filled in
    // either way.
    EXPECT_EQ(DiskFileType(read), c.written_kind);
  }
}

TEST(Signature, ShortStreamsAndDamagedLabels) {
  Platform::TMemoryStream stream;
  TCheckSignature sig{};
  ASSERT_TRUE(DiskSignatureISOKForToolAndList(sig, tt_hub, L::lt_filename_list, stream,
                                              TWriteOrRead::writing));
  // Cutting the stream to 56 bytes, one short of the header, makes the read fail.
  stream.SetSize(56);
  stream.SetPosition(0);
  EXPECT_FALSE(DiskSignatureISOKForToolAndList(sig, tt_hub, L::lt_filename_list, stream,
                                               TWriteOrRead::reading));

  // A length byte beyond the capacity is clamped: the label then takes in the
  // zeros after it and matches no kind.
  TCheckSignature damaged{};
  damaged.type_of_data.Assign("Concordance32");
  damaged.type_of_data.length = 250;
  EXPECT_EQ(damaged.type_of_data.View().size(), 40u);
  EXPECT_EQ(DiskFileType(damaged), L::lt_none_in_use);

  // This second label also maps to lt_KW_database_list, so label matching accepts more than the
  // table's labels.
  TCheckSignature old_name{};
  old_name.type_of_data.Assign("KeyWords Database (v. 2)32");
  EXPECT_EQ(DiskFileType(old_name), L::lt_KW_database_list);
  TCheckSignature sorting{};  // the last kind is never recognised by label
  sorting.type_of_data.Assign("lt_bol8");
  EXPECT_EQ(DiskFileType(sorting), L::lt_none_in_use);
  // A zeroed header has an empty label, which matches no kind.
  TCheckSignature empty{};
  EXPECT_EQ(DiskFileType(empty), L::lt_none_in_use);
}

// ---- Recognising files

TEST_F(FilesTest, CurrentFormatForATool) {
  TVTTestFileReadRec rec;
  rec.filename = SignedFile("sections.dat", tt_kwicer, L::lt_sections_list);
  // On success the detector stores the file's kind in rec.ListType; on failure it resets ListType
  // to lt_none_in_use.
  EXPECT_TRUE(IsAVantrell32BitFileForTool(rec, tt_kwicer));
  EXPECT_EQ(rec.ListType, L::lt_sections_list);
  EXPECT_FALSE(IsAVantrell32BitFileForTool(rec, tt_lister));
  EXPECT_EQ(rec.ListType, L::lt_none_in_use);

  current_tool_var = tt_kwicer;
  // IsAVantrell32BitFile checks against current_tool_var, so the same file passes for tt_kwicer
  // and fails for tt_parallel_viewer.
  EXPECT_TRUE(IsAVantrell32BitFile(rec));
  current_tool_var = tt_parallel_viewer;
  EXPECT_FALSE(IsAVantrell32BitFile(rec));
}

TEST_F(FilesTest, MissingShortAndFolderNamesAreNoResultFiles) {
  TVTTestFileReadRec rec;
  // Preset so the test shows that a failed check overwrites ListType.
  rec.ListType = L::lt_word_list;
  rec.filename = Path("missing.cnc");
  EXPECT_FALSE(IsAVantrell32BitFileForTool(rec, tt_kwicer));
  EXPECT_EQ(rec.ListType, L::lt_none_in_use);

  rec.filename = SignedFile("exactly57.cnc", tt_kwicer, L::lt_concordance_list, 0);
  EXPECT_FALSE(IsAVantrell32BitFileForTool(rec, tt_kwicer));  // must be longer than 57
  EXPECT_EQ(WhichToolsVantrell32BitFile(rec), tt_no_tool_at_all);
  rec.filename = SignedFile("58.cnc", tt_kwicer, L::lt_concordance_list, 1);
  EXPECT_TRUE(IsAVantrell32BitFileForTool(rec, tt_kwicer));

  // A folder path fails every detector rather than being opened as a file.
  rec.filename = Platform::FromUtf8(dir_.string());
  EXPECT_FALSE(IsAVantrell32BitFileForTool(rec, tt_kwicer));
  EXPECT_FALSE(IsAnOldVantrellFile(rec));
  EXPECT_EQ(WhichToolsVantrell32BitFile(rec), tt_no_tool_at_all);
}

TEST_F(FilesTest, WhichToolWroteAFile) {
  struct Case {
    int32_t number;
    tool_type tool;
  } cases[] = {{36, tt_kwicer},
               {37, tt_lister},
               {38, tt_parallel_viewer},
               {35, tt_no_tool_at_all},
               {39, tt_no_tool_at_all}};
  for (const Case& c : cases) {
    TVTTestFileReadRec rec;
    // The file is always written by tt_lister; only the first 4 bytes, the signature number, are
    // patched, so the number alone decides the tool reported.
    rec.filename = SignedFile("file.lst", tt_lister, L::lt_statistics_list);
    std::vector<uint8_t> bytes = ReadFile(rec.filename);
    std::memcpy(bytes.data(), &c.number, 4);
    WriteFile(rec.filename, bytes);
    EXPECT_EQ(WhichToolsVantrell32BitFile(rec), c.tool) << c.number;
    // The kind still comes from the label, so it is reported whenever the number belongs to a
    // known tool.
    EXPECT_EQ(rec.ListType,
              c.tool == tt_no_tool_at_all ? L::lt_none_in_use : L::lt_statistics_list);
  }
}

TEST_F(FilesTest, OlderThirtyTwoBitFormats) {
  current_tool_var = tt_lister;  // its current number is 37
  struct Case {
    int32_t number;
    bool older;
    list_type t;
  } cases[] = {
      {35, true, L::lt_word_list},    {36, true, L::lt_word_list},
      {37, false, L::lt_word_list},  // current, not older: kind set all the same
      {34, false, L::lt_none_in_use}, {38, false, L::lt_none_in_use},
  };
  for (const Case& c : cases) {
    TVTTestFileReadRec rec;
    rec.filename = SignedFile("words.lst", tt_lister, L::lt_word_list);
    std::vector<uint8_t> bytes = ReadFile(rec.filename);
    std::memcpy(bytes.data(), &c.number, 4);
    WriteFile(rec.filename, bytes);
    EXPECT_EQ(WasAVantrell32BitFile(rec), c.older) << c.number;
    EXPECT_EQ(rec.ListType, c.t) << c.number;
  }
}

TEST_F(FilesTest, SixteenBitEraTitles) {
  auto old_file = [&](std::vector<uint8_t> head) {
    // Pads with spaces to 60 bytes so that length alone never fails the check.
    head.resize(60, 0x20);
    const std::u16string path = Path("old.dat");
    WriteFile(path, head);
    TVTTestFileReadRec rec;
    rec.filename = path;
    const bool ok = IsAnOldVantrellFile(rec);
    return std::make_pair(ok, rec.ListType);
  };
  auto titled = [](std::string_view title, bool gap) {
    // Old-format layout built here: a title-length byte, an optional zero byte, then the title.
    std::vector<uint8_t> head = {uint8_t(title.size())};
    if (gap) head.push_back(0);
    head.insert(head.end(), title.begin(), title.end());
    return head;
  };
  EXPECT_EQ(old_file(titled("Concordancer", false)), std::make_pair(true, L::lt_concordance_list));
  EXPECT_EQ(old_file(titled("Concordancer", true)), std::make_pair(true, L::lt_concordance_list));
  EXPECT_EQ(old_file(titled("Word Lister", false)), std::make_pair(true, L::lt_word_list));
  EXPECT_EQ(old_file(titled("Wordlist Index List", false)),
            std::make_pair(true, L::lt_wordlist_index_list));
  // The title must match in full; "Concordance" is only a prefix of "Concordancer" and is
  // rejected.
  EXPECT_EQ(old_file(titled("Concordance", false)), std::make_pair(false, L::lt_none_in_use));
  // A first byte of 0 is an empty title: no kind, although the kinds from 24
  // on have empty titles.
  EXPECT_EQ(old_file({0, 0, 0}), std::make_pair(false, L::lt_none_in_use));
  // A length beyond the bytes read stops at them.
  std::vector<uint8_t> long_title = titled(std::string(39, 'x'), true);
  // With the length set to 255, the read title runs past its 39 'x' bytes into the padding and
  // matches nothing.
  long_title[0] = 255;
  EXPECT_EQ(old_file(long_title), std::make_pair(false, L::lt_none_in_use));

  // 41 bytes are not enough: the file must be longer.
  const std::u16string path = Path("short.dat");
  std::vector<uint8_t> head = titled("Concordancer", false);
  // 41 bytes hold the whole title, but the file must be longer than that.
  head.resize(41, 0);
  WriteFile(path, head);
  TVTTestFileReadRec rec;
  rec.filename = path;
  EXPECT_FALSE(IsAnOldVantrellFile(rec));
}

// ---- Batch archives

std::vector<uint8_t> EmptyZipWithComment(std::string_view comment) {
  // The end-of-central-directory record alone: no entries.
  std::vector<uint8_t> bytes = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0,
                                0,    0,    0,    0,    0, 0, 0, 0, 0, 0};
  // The zip comment-length field is two bytes, low byte first, followed by the comment itself.
  bytes.push_back(uint8_t(comment.size()));
  bytes.push_back(uint8_t(comment.size() >> 8));
  bytes.insert(bytes.end(), comment.begin(), comment.end());
  return bytes;
}

TEST_F(FilesTest, BatchArchives) {
  auto batch = [&](std::u16string_view comment, int entries) {
    const std::u16string path = Path("batch.zip");
    // Removes the previous case's archive so each case starts from a fresh file.
    fs::remove(Narrow(path));
    Platform::TArchive archive;
    EXPECT_TRUE(archive.Create(path));
    for (int i = 0; i < entries; ++i)
      EXPECT_TRUE(archive.AddEntry(u"text" + std::u16string(1, u'0' + i) + u".cnc", "data"));
    EXPECT_TRUE(archive.SetComment(comment));
    EXPECT_TRUE(archive.Close());
    return path;
  };
  struct Case {
    std::u16string_view comment;
    int entries;
    bool batch;
    list_type t;
    int32_t number;
  } cases[] = {
      {u"Vantrell Batch file .cnc", 3, true, L::lt_concordance_list, 3},
      {u"Vantrell Batch file .lst", 1, true, L::lt_word_list, 1},
      {u"Vantrell Batch file .tokens", 2, true, L::lt_wordlist_index_list, 2},
      {u"Vantrell Batch file .xyz", 2, true, L::lt_none_in_use, 0},  // marker, unknown kind
      {u"Vantrell Batch file ", 2, false, L::lt_none_in_use, 0},     // marker only
      {u"vantrell batch file .cnc", 2, false, L::lt_none_in_use, 0},
      {u"", 2, false, L::lt_none_in_use, 0},
  };
  // Recognition needs the exact, case-sensitive marker followed by an extension; the extension
  // sets the kind, and on full success Number_within_Zipfile becomes the entry count.
  for (const Case& c : cases) {
    TVTStored_File_rec rec;
    rec.filename = batch(c.comment, c.entries);
    // Preset to 77 so the test shows that every case overwrites it, with 0 whenever no kind is
    // found.
    rec.Number_within_Zipfile = 77;
    EXPECT_EQ(IsABatchZipFileForListType(rec), c.batch) << Narrow(c.comment);
    EXPECT_EQ(rec.ListType, c.t) << Narrow(c.comment);
    EXPECT_EQ(rec.Number_within_Zipfile, c.number) << Narrow(c.comment);
  }

  TVTStored_File_rec rec;
  // A valid zip with the marker but no entries is still rejected.
  rec.filename = Path("empty.zip");  // the marker, but no entry
  WriteFile(rec.filename, EmptyZipWithComment("Vantrell Batch file .cnc"));
  EXPECT_FALSE(IsABatchZipFileForListType(rec));
  rec.filename = SignedFile("not_a_zip.cnc", tt_kwicer, L::lt_concordance_list);
  EXPECT_FALSE(IsABatchZipFileForListType(rec));
  rec.filename = Path("missing.zip");
  EXPECT_FALSE(IsABatchZipFileForListType(rec));
}

// ---- Index files

TEST_F(FilesTest, IndexBackupsCopyWhatExistsAndReplaceOldBackups) {
  const std::u16string base = Path("my.corpus");
  // Each companion holds the 2nd and 3rd characters of its extension, so every backup can be
  // traced to its source.
  for (std::string_view ext : {".types", ".tokens", ".markup", ".base_pairs"})
    WriteFile(base + Platform::FromUtf8(ext), {uint8_t(ext[1]), uint8_t(ext[2])});
  // Shows that an existing backup is replaced, not kept.
  WriteFile(base + u".types_bak", {0xEE});  // an older backup
  const std::u16string log = Path("log.txt");
  Logging_utilities::SetLogFilename(log);
  Logging_utilities::keeping_log = true;

  // Called with one companion's full name; the function works out the base and visits the other
  // companion extensions itself.
  TryToBackupIndexFiles(base + u".tokens");  // any companion names the index

  Logging_utilities::keeping_log = false;
  EXPECT_EQ(ReadFile(base + u".types_bak"), (std::vector<uint8_t>{'t', 'y'}));
  EXPECT_EQ(ReadFile(base + u".tokens_bak"), (std::vector<uint8_t>{'t', 'o'}));
  EXPECT_EQ(ReadFile(base + u".markup_bak"), (std::vector<uint8_t>{'m', 'a'}));
  EXPECT_EQ(ReadFile(base + u".base_pairs_bak"), (std::vector<uint8_t>{'b', 'a'}));
  // Companions that do not exist get no backup and no log line.
  EXPECT_FALSE(fs::exists(Narrow(base + u".stats_bak")));
  EXPECT_FALSE(fs::exists(Narrow(base + u".base_index_bak")));
  EXPECT_TRUE(fs::exists(Narrow(base + u".types")));  // originals stay

  std::vector<uint8_t> raw = ReadFile(log);
  // The log is read as UTF-16 code units in host byte order; integer division drops an odd
  // trailing byte.
  std::u16string logged((raw.size()) / 2, u'\0');
  std::memcpy(logged.data(), raw.data(), logged.size() * 2);
  EXPECT_NE(logged.find(u"Trying to backup index files for " + base + u".tokens"),
            std::u16string::npos);
  EXPECT_NE(logged.find(u"Trying to copy " + base + u".markup to " + base + u".markup_bak"),
            std::u16string::npos);
  EXPECT_EQ(logged.find(u".stats"), std::u16string::npos);
}

TEST_F(FilesTest, IndexDeletionRemovesEveryCompanionThatExists) {
  const std::u16string base = Path("index");
  for (std::string_view ext : {".types", ".tokens", ".stats", ".base_index_cg"})
    WriteFile(base + Platform::FromUtf8(ext), {1});
  WriteFile(base + u".types_bak", {1});
  WriteFile(base + u".other", {1});
  // Called with the base name alone; only the known companion extensions are deleted, so _bak
  // copies and unrelated files stay.
  TryToDeleteIndexFiles(base);
  for (std::string_view ext : {".types", ".tokens", ".stats", ".base_index_cg"})
    EXPECT_FALSE(fs::exists(Narrow(base + Platform::FromUtf8(ext)))) << ext;
  EXPECT_TRUE(fs::exists(Narrow(base + u".types_bak")));
  EXPECT_TRUE(fs::exists(Narrow(base + u".other")));
}

}  // namespace
}  // namespace Wdef
