// Choosing a corpus's texts: files, folders with their masks and
// subfolders, archives' members, standard input, and paths that cannot be
// read.
#include "files/Corpus_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/Temp_folder.h"
#include "platform/Archive.h"
#include "platform/Unicode_strings.h"

namespace {

using Corpus_input::TCorpusOptions;
using Corpus_input::TInputFile;
using Corpus_input::TTextKind;
using Platform::FromUtf8;

// Gathers the chooser's messages so tests can count and read them. The sink's two callbacks
// capture this, so a copy of a Problems would still fill the original's vectors.
struct Problems {
  std::vector<std::u16string> warnings, errors;
  Corpus_input::TProblemSink sink{[this](const std::u16string& m) { warnings.push_back(m); },
                                  [this](const std::u16string& m) { errors.push_back(m); }};
};

// Names relative to the folder, in the order chosen.
std::vector<std::u16string> Names(const std::vector<TInputFile>& inputs,
                                  const vt7_test::TempFolder& folder) {
  std::vector<std::u16string> names;
  // The root ends in a slash so that stripping it leaves "a.txt" rather than "/a.txt". Names that
  // do not start with the folder, such as "(standard input)", are kept whole.
  const std::u16string root = folder.Path16() + u"/";
  for (const TInputFile& input : inputs) {
    std::u16string name = input.name;
    if (name.starts_with(root)) name.erase(0, root.size());
    names.push_back(name);
  }
  return names;
}

class CorpusInput : public testing::Test {
 protected:
  // The tree holds top-level files, one of which (c.dat) the default masks leave out. It also has
  // a two-level subfolder, a folder to exclude, and an archive in sub with a nested .txt member
  // and a .bin member.
  void SetUp() override {
    folder_.Write("a.txt", "alpha");
    folder_.Write("b.html", "<p>beta</p>");
    folder_.Write("c.dat", "not chosen");
    folder_.Write("sub/d.txt", "delta");
    folder_.Write("sub/deeper/e.xml", "<t>e</t>");
    folder_.Write("skip/f.txt", "skipped folder");
    Platform::TArchive zip;
    ASSERT_TRUE(zip.Create(folder_.Path16("sub/g.zip")));
    ASSERT_TRUE(zip.AddEntry(u"inner/h.txt", "eta", 0));
    ASSERT_TRUE(zip.AddEntry(u"i.bin", "iota", 0));
    ASSERT_TRUE(zip.Close());
  }
  vt7_test::TempFolder folder_;
  Problems problems_;
};

// Names are sorted before comparing, so this part of the test does not depend on the order in
// which the walk yields files.
TEST_F(CorpusInput, FoldersAreWalkedWithMasksSubfoldersAndArchives) {
  TCorpusOptions options;
  options.excluded_folders = u"skip";
  auto inputs = Corpus_input::ChooseInputs({folder_.Path16()}, options, problems_.sink);
  auto names = Names(inputs, folder_);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"a.txt", u"b.html", u"sub/d.txt",
                                                u"sub/deeper/e.xml", u"sub/g.zip/inner/h.txt"}));
  // An archive member has member index 0, the archive's own path, and the size of its content
  // ("eta" is 3 bytes). A plain file has member -1, and its UTF-8 path equals its name.
  for (const TInputFile& input : inputs) {
    if (input.name.ends_with(u"h.txt")) {
      EXPECT_EQ(input.member, 0);
      EXPECT_EQ(input.path, folder_.Path("sub/g.zip"));
      EXPECT_EQ(input.size, 3);
    } else {
      EXPECT_EQ(input.member, -1);
      EXPECT_EQ(FromUtf8(input.path), input.name);
    }
    if (input.name.ends_with(u"b.html")) {
      EXPECT_EQ(input.kind, TTextKind::kHtml);
    }
    if (input.name.ends_with(u"e.xml")) {
      EXPECT_EQ(input.kind, TTextKind::kXml);
    }
  }
  // Leaving out c.dat, i.bin and the excluded folder raises no error.
  EXPECT_TRUE(problems_.errors.empty());

  // With subfolders off and the mask "*.dat", only c.dat is taken, although the first pass dropped
  // it. Nothing under sub is taken.
  options.subfolders = false;
  options.file_masks = u"*.dat";
  inputs = Corpus_input::ChooseInputs({folder_.Path16()}, options, problems_.sink);
  EXPECT_EQ(Names(inputs, folder_), std::vector<std::u16string>{u"c.dat"});
}

TEST_F(CorpusInput, FilesArchivesStandardInputAndMissingPathsInOrder) {
  TCorpusOptions options;
  options.zip_masks = u"*";
  // With zip_masks set to "*", the archive named directly gives every member, including i.bin,
  // which the folder walk dropped. Inputs keep the order in which they were named.
  const auto inputs = Corpus_input::ChooseInputs(
      {folder_.Path16("c.dat"), folder_.Path16("sub/g.zip"), u"-", folder_.Path16("missing.txt")},
      options, problems_.sink);
  // A file named is taken whatever the masks say.
  EXPECT_EQ(Names(inputs, folder_),
            (std::vector<std::u16string>{u"c.dat", u"sub/g.zip/inner/h.txt", u"sub/g.zip/i.bin",
                                         u"(standard input)"}));
  // The entry for "-" is flagged as standard input. missing.txt adds no entry, only one error that
  // starts with its path and ": ".
  EXPECT_TRUE(inputs[3].standard_input);
  // c.dat holds "not chosen", which is ten bytes.
  EXPECT_EQ(inputs[0].size, 10);
  EXPECT_GT(inputs[0].date, 40000.0);  // days since 1899
  ASSERT_EQ(problems_.errors.size(), 1u);
  EXPECT_TRUE(problems_.errors[0].starts_with(folder_.Path16("missing.txt") + u": "));
}

TEST_F(CorpusInput, ADamagedArchiveIsAnErrorAndAnEmptySinkIsQuiet) {
  // The file is named .zip but its content cannot be opened as an archive.
  folder_.Write("bad.zip", "PK not an archive");
  const auto inputs =
      Corpus_input::ChooseInputs({folder_.Path16("bad.zip")}, TCorpusOptions{}, problems_.sink);
  // A damaged archive gives no inputs and exactly one error.
  EXPECT_TRUE(inputs.empty());
  EXPECT_EQ(problems_.errors.size(), 1u);
  // Nobody listening: nothing raises.
  EXPECT_TRUE(Corpus_input::ChooseInputs({folder_.Path16("bad.zip"), folder_.Path16("none")},
                                         TCorpusOptions{}, {})
                  .empty());
}

// Extensions match without regard to case, .xhtml counts as HTML, and a name with no extension is
// plain.
TEST(CorpusInputKinds, KindOfName) {
  EXPECT_EQ(Corpus_input::KindOf(u"a.HTM"), TTextKind::kHtml);
  EXPECT_EQ(Corpus_input::KindOf(u"a.xhtml"), TTextKind::kHtml);
  EXPECT_EQ(Corpus_input::KindOf(u"a.Xml"), TTextKind::kXml);
  EXPECT_EQ(Corpus_input::KindOf(u"a.docx"), TTextKind::kDocx);
  EXPECT_EQ(Corpus_input::KindOf(u"a.txt"), TTextKind::kPlain);
  EXPECT_EQ(Corpus_input::KindOf(u"noext"), TTextKind::kPlain);
}

}  // namespace
