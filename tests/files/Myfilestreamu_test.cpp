/*
 * Tests the length-prefixed stream formats and archive helpers in Myfilestreamu, plus the
 * checksummed file stream in File_utils. Strings are written as an int32 count followed by UTF-16
 * units or bytes, pchars use an int32 count for wide text and a 16-bit count for 8-bit text, and
 * short strings use one count byte. Each reader throws "file read error : <function>" when a count
 * is negative, too large or runs past the stream. FullStream caps the bytes a write accepts to
 * provoke short writes, and ReadError turns a thrown Platform::Exception into its message.
 */
#include "files/Myfilestreamu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../support/File_size_limit.h"
#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"
#include "core/Bare_assemb.h"
#include "files/File_utils_checksum.h"
#include "platform/Archive.h"
#include "platform/File_system.h"
#include "platform/Unicode_strings.h"

namespace Myfilestreamu {
namespace {

using Platform::TMemoryStream;
using vt7_test::TempFolder;
using vt7_test::Utf16LE;

// Copies the whole stream, whatever its current position.
std::string Bytes(TMemoryStream& s) {
  return std::string(reinterpret_cast<const char*>(s.Memory()), static_cast<size_t>(s.Size()));
}

std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->WriteBuffer(bytes.data(), bytes.size());
  // Rewinds so a reader starts at the count.
  s->SetPosition(0);
  return s;
}

// The four bytes of v in host order, matching how the expected counts are laid out.
std::string Int32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// A stream that takes at most `room` bytes, to show short writes.
class FullStream : public TMemoryStream {
 public:
  explicit FullStream(size_t room) : room_(room) {}
  // Takes at most the room left and returns what it took, so callers see a short count rather than
  // an exception.
  size_t Write(const void* buffer, size_t count) override {
    const size_t n = std::min(count, room_);
    room_ -= n;
    return TMemoryStream::Write(buffer, n);
  }

 private:
  size_t room_;
};

// The message a refused read raises.
std::string ReadError(const std::function<void()>& read) {
  // Only Platform::Exception is caught; anything else reaches gtest as a test failure.
  try {
    read();
  } catch (const Platform::Exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(LengthPrefixed, RoundTripsBothWidths) {
  TMemoryStream s;
  // A null pointer is written as a zero count with no characters.
  EXPECT_TRUE(WriteUnknownLengthPointer(s, nullptr, true));
  EXPECT_EQ(Bytes(s), std::string(4, '\0'));
  EXPECT_TRUE(WriteUnknownLengthPointer(s, u"h\u00E9llo", true));
  EXPECT_TRUE(WriteUnknownLengthPointer(s, "bytes", false));
  // The negative length is written as a zero count with no characters.
  EXPECT_TRUE(WriteKnownLengthPointer(s, "abc", false, -3));  // written as 0
  EXPECT_EQ(Bytes(s), Int32(0) + Int32(5) + Utf16LE(u"h\u00E9llo") + Int32(5) + "bytes" + Int32(0));
  s.SetPosition(0);
  // A zero count still yields a terminated buffer, so wide[0] is '\0'.
  TPointerBuffer empty = ReadUnknownLengthPointer(s, true);
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.wide[0], u'\0');
  TPointerBuffer wide = ReadUnknownLengthPointer(s, true);
  EXPECT_EQ(std::u16string(wide.wide.get()), u"h\u00E9llo");
  // temp_pointer_chars_allocated holds the character count of the last read, 5 for "héllo".
  EXPECT_EQ(temp_pointer_chars_allocated, 5);
  TPointerBuffer ansi = ReadUnknownLengthPointer(s, false);
  EXPECT_EQ(std::string(ansi.ansi.get()), "bytes");
  EXPECT_EQ(ReadUnknownLengthPointer(s, false).count, 0);
}

// The lists' string encoding (int32 length, UTF-16LE units) reads back.
TEST(LengthPrefixed, ReadsTheListsStringEncoding) {
  auto s = StreamOf(Int32(3) + Utf16LE(u"a\u0416z"));
  EXPECT_EQ(std::u16string(ReadUnknownLengthPointer(*s, true).wide.get()), u"a\u0416z");
}

TEST(LengthPrefixed, NeverTrustsAStoredCount) {
  const std::string kError = "file read error : ReadUnknownLengthPointer";
  struct Case {
    const char* what;
    std::string bytes;
    bool wide;
    std::string expected;  // the error, or "no error"
  } cases[] = {
      {"the most allowed", Int32(50000) + std::string(100000, 'x'), true, "no error"},
      {"one more", Int32(50001) + std::string(100002, 'x'), true, kError},
      {"negative", Int32(-1), true, kError},
      {"past the end, wide", Int32(3) + "abcde", true, kError},
      {"past the end, 8-bit", Int32(6) + "abcde", false, kError},
      {"inside the count", std::string("\x01\x00", 2), false, kError},
  };
  for (const Case& c : cases) {
    auto s = StreamOf(c.bytes);
    EXPECT_EQ(ReadError([&] { ReadUnknownLengthPointer(*s, c.wide); }), c.expected) << c.what;
  }
  auto s = StreamOf(Int32(11) + std::string(11, 'x'));
  // The caller's maximum applies as well: 11 exceeds 10 and throws, though the allocation counter
  // already reads 11.
  EXPECT_EQ(ReadError([&] { ReadUnknownLengthPointerMaxSize(*s, false, 10); }), kError);
  EXPECT_EQ(temp_pointer_chars_allocated, 11);
}

TEST(LengthPrefixed, ReportsAShortWriteOfEitherPart) {
  struct Case {
    size_t room;
    int32_t count;
    bool expected;
  } cases[] = {{100, 3, true}, {2, 3, false}, {6, 3, false}, {3, 0, false}, {4, 0, true}};
  for (const Case& c : cases) {
    FullStream s(c.room);
    EXPECT_EQ(WriteKnownLengthPointer(s, u"abc", true, c.count), c.expected)
        << "room " << c.room << " count " << c.count;
  }
}

TEST(Pchars, WideAndAnsiRoundTripAndRefuseBadLengths) {
  TMemoryStream s;
  WriteWidePchar(s, u"wide");
  // WriteAnsiPchar uses a two-byte count and returns the characters written, 0 for "".
  EXPECT_EQ(WriteAnsiPchar(s, "ansi"), 4);
  EXPECT_EQ(WriteAnsiPchar(s, ""), 0);
  EXPECT_EQ(Bytes(s), Int32(4) + Utf16LE(u"wide") + std::string("\x04\x00", 2) + "ansi" +
                          std::string(2, '\0'));
  s.SetPosition(0);
  EXPECT_EQ(std::u16string(ReadWidePchar(s).get()), u"wide");
  EXPECT_EQ(std::string(ReadAnsiPchar(s).get()), "ansi");
  EXPECT_EQ(std::string(ReadAnsiPchar(s).get()), "");

  auto negative = StreamOf(Int32(-2));
  EXPECT_EQ(ReadError([&] { ReadWidePchar(*negative); }), "file read error : ReadWidePchar");
  auto beyond = StreamOf(Int32(2) + "ab");
  EXPECT_EQ(ReadError([&] { ReadWidePchar(*beyond); }), "file read error : ReadWidePchar");
  auto ansi_beyond = StreamOf(std::string("\x05\x00", 2) + "abc");
  EXPECT_EQ(ReadError([&] { ReadAnsiPchar(*ansi_beyond); }), "file read error : ReadAnsiPchar");

  // Five bytes hold the count but not the six character bytes, and WriteWidePchar throws
  // EWriteError instead of returning a result.
  FullStream full(5);
  EXPECT_THROW(WriteWidePchar(full, u"abc"), Platform::EWriteError);
}

// Too long for the count field: cut to the field's maximum, never wrapped.
TEST(Pchars, CutsTextTheCountCannotHold) {
  const std::string long_text(70000, 'q');
  TMemoryStream s;
  // 70000 characters are cut to 65535 to fit the 16-bit count, not wrapped to 70000 - 65536 =
  // 4464.
  EXPECT_EQ(WriteAnsiPchar(s, long_text.c_str()), 65535);
  EXPECT_EQ(s.Size(), 2 + 65535);
  s.SetPosition(0);
  EXPECT_EQ(std::strlen(ReadAnsiPchar(s).get()), 65535u);
}

TEST(ShortStrings, CountByteAndCut) {
  TMemoryStream s;
  EXPECT_TRUE(WriteShortString(s, ""));
  EXPECT_EQ(Bytes(s), std::string(1, '\0'));
  // The single count byte limits text to 255 characters, so 300 are cut.
  EXPECT_TRUE(WriteShortString(s, std::string(300, 'z')));
  EXPECT_EQ(s.Size(), 1 + 1 + 255);
  s.SetPosition(0);
  EXPECT_EQ(ReadShortString(s), "");
  EXPECT_EQ(ReadShortString(s), std::string(255, 'z'));
  // Reading past the end throws, and so does a count of 9 with only five bytes behind it.
  EXPECT_EQ(ReadError([&] { ReadShortString(s); }), "file read error : ReadShortString");
  auto beyond = StreamOf("\x09short");
  EXPECT_EQ(ReadError([&] { ReadShortString(*beyond); }), "file read error : ReadShortString");
  FullStream full(3);
  EXPECT_FALSE(WriteShortString(full, "abcdef"));

  TempFolder tree;
  {
    // The inner scope closes the file before its bytes are read.
    TMyFileStream file(tree.Path16("short.bin"), Platform::fmCreate);
    EXPECT_TRUE(file.WriteAShortString("abc"));
  }
  EXPECT_EQ(tree.Read("short.bin"),
            "\x03"
            "abc");
}

// A result file: written, its checksum stored and verified; a corrupted byte
// shows.
TEST(Checksums, WholeFilesInChunksDetectACorruptedByte) {
  TempFolder tree;
  // A missing file and a FIFO both give 0.
  EXPECT_EQ(File_utils::CheckSumOfAFile(tree.Path16("missing")), 0u);
  tree.Fifo("pipe");
  EXPECT_EQ(File_utils::CheckSumOfAFile(tree.Path16("pipe")), 0u);
  // Sizes above 1 MiB must give the same sum as My4Checksum over the whole buffer in one pass.
  for (size_t size : {size_t{0}, size_t{3}, size_t{4}, size_t{(1 << 20) + 7}, size_t{3 << 20}}) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7919 >> 3);
    tree.Write("result.dat", data);
    const uint32_t stored = File_utils::CheckSumOfAFile(tree.Path16("result.dat"));
    EXPECT_EQ(stored, Bare_assemb::My4Checksum(data.data(), static_cast<int>(size)))
        << "size " << size;
    if (size < 4) continue;
    // Flipping one bit in the middle must change the sum; sizes under 4 skip this.
    data[size / 2] = static_cast<char>(data[size / 2] ^ 0x10);
    tree.Write("result.dat", data);
    EXPECT_NE(File_utils::CheckSumOfAFile(tree.Path16("result.dat")), stored) << "size " << size;
  }
  tree.Write("offset.dat", "headABCDEFGH12");
  File_utils::TMyCheckSumFileStream stream(tree.Path16("offset.dat"), Platform::fmOpenRead);
  // The checksum covers from the current position to the end, so position 4 skips "head".
  stream.SetPosition(4);
  EXPECT_EQ(stream.GetChecksum(), Bare_assemb::My4Checksum("ABCDEFGH12", 10));
}

// A result saved through the checksummed stream: the checksum is taken from
// the new file before it replaces the old one, and a save that fails or is
// abandoned leaves the old result byte for byte with nothing beside it.
TEST(Checksums, ResultsReplaceTheOldFileOnlyWhenWhole) {
  // kReplaceFile writes a new file that takes the place of result.dat only on Commit. The checksum
  // of bytes 4 onward is stored in the first four bytes.
  enum class End { kCommit, kAbandon, kWritePastLimit };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"committed", End::kCommit},
               {"abandoned", End::kAbandon},
               {"past the file-size limit", End::kWritePastLimit}};
  const std::string body(1000, 'b');
  for (const auto& c : cases) {
    TempFolder tree;
    tree.Write("result.dat", "old result");
    bool committed = false;
    {
      std::optional<vt7_test::FileSizeLimit> limit;
      // The limit is smaller than the 1004 bytes written, so the save fails when the buffered data
      // reaches the file.
      if (c.end == End::kWritePastLimit) limit.emplace(512);
      File_utils::TMyCheckSumFileStream file(tree.Path16("result.dat"), Platform::kReplaceFile);
      file.SetPosition(4);
      file.WriteBuffer(body.data(), body.size());  // buffered: a failure shows at Commit
      if (c.end != End::kWritePastLimit) {
        file.SetPosition(4);
        const uint32_t sum = file.GetChecksum();
        EXPECT_EQ(sum, Bare_assemb::My4Checksum(body.data(), 1000)) << c.name;
        file.SetPosition(0);
        file.WriteBuffer(&sum, 4);
      }
      // In the abandon case the stream is destroyed without Commit, which drops the new file.
      if (c.end != End::kAbandon) committed = file.Commit();
    }
    EXPECT_EQ(committed, c.end == End::kCommit) << c.name;
    // One entry means no temporary file is left beside result.dat in any case.
    EXPECT_EQ(tree.CountIn(), 1u) << c.name;
    if (c.end != End::kCommit) {
      EXPECT_EQ(tree.Read("result.dat"), "old result") << c.name;
      continue;
    }
    const std::string saved = tree.Read("result.dat");
    ASSERT_EQ(saved.size(), 1004u) << c.name;
    EXPECT_EQ(saved.substr(4), body) << c.name;
  }
}

// Members of an archive read as text.
class ArchiveMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries are numbered from 1 in the order added. The fourth climbs out of the folder with
    // "..", and my_temp_path is pointed into the tree so extraction stays there until TearDown
    // clears it.
    Platform::TArchive out;
    ASSERT_TRUE(out.Create(tree_.Path16("set.zip")));
    out.AddEntry(u"cp1252.txt", "caf\xE9");
    out.AddEntry(u"dir/utf8.txt", "caf\xC3\xA9\r\nline two");
    out.AddEntry(u"utf16.txt", "\xFF\xFE" + Utf16LE(u"\u03B1\u03B2"));
    out.AddEntry(u"../evil.txt", "outside");
    ASSERT_TRUE(out.Close());
    zip_ = tree_.Path16("set.zip");
    my_temp_path = tree_.Path16("temp");
    tree_.MakeDir("temp");
  }
  void TearDown() override { my_temp_path.clear(); }

  TempFolder tree_;
  std::u16string zip_;
};

TEST_F(ArchiveMembers, ByPathAndByNumber) {
  EXPECT_EQ(ContentsOfFileWithinZipFile(zip_ + u"/dir/utf8.txt"), u"caf\u00E9\r\nline two");
  // Backslash separators reach the same member.
  EXPECT_EQ(ContentsOfFileWithinZipFile(zip_ + u"\\dir\\utf8.txt"), u"caf\u00E9\r\nline two");
  // Entries are numbered from 1; 0, 5 and the entry named with ".." all throw.
  EXPECT_EQ(ContentsOfFileWithinZipFile(zip_, 1), u"caf\u00E9");
  EXPECT_EQ(ContentsOfFileWithinZipFile(zip_, 3), u"\u03B1\u03B2");
  EXPECT_THROW(ContentsOfFileWithinZipFile(zip_ + u"/absent.txt"), Platform::EArchiveError);
  EXPECT_THROW(ContentsOfFileWithinZipFile(zip_, 0), Platform::EArchiveError);
  EXPECT_THROW(ContentsOfFileWithinZipFile(zip_, 5), Platform::EArchiveError);
  EXPECT_THROW(ContentsOfFileWithinZipFile(zip_, 4), Platform::EArchiveError);  // "../evil.txt"
  EXPECT_THROW(ContentsOfFileWithinZipFile(tree_.Path16("none.zip"), 1), Platform::EArchiveError);
}

TEST_F(ArchiveMembers, ToTheTemporaryFolder) {
  const std::u16string expected_path = tree_.Path16("temp/tempzip.txt");
  // Out-of-range numbers still return the fixed path but leave no file there.
  EXPECT_EQ(OpenedAZipFileToTempDir(zip_, 0), expected_path);
  EXPECT_FALSE(tree_.Exists("temp/tempzip.txt"));
  EXPECT_EQ(OpenedAZipFileToTempDir(zip_, 5), expected_path);
  EXPECT_FALSE(tree_.Exists("temp/tempzip.txt"));

  // A link planted under the fixed name is replaced, not followed.
  tree_.Write("victim.txt", "keep me");
  tree_.Symlink(tree_.Path("victim.txt"), "temp/tempzip.txt");
  // The member is written as UTF-16LE with a mark and a final CR LF, replacing the planted link.
  EXPECT_EQ(OpenedAZipFileToTempDir(zip_, 2), expected_path);
  EXPECT_EQ(tree_.Read("temp/tempzip.txt"), "\xFF\xFE" + Utf16LE(u"caf\u00E9\r\nline two\r\n"));
  EXPECT_EQ(tree_.Read("victim.txt"), "keep me");

  my_temp_path.clear();
  // With my_temp_path empty, TemporaryFolder gives the platform's private temporary folder.
  EXPECT_EQ(TemporaryFolder(), Platform::PrivateTempFolder());
}

}  // namespace
}  // namespace Myfilestreamu
