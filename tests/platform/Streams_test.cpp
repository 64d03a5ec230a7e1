/*
 * Tests the two stream kinds, memory and file, against one contract. The AnyStream suite runs the
 * same reads, writes, seeks and size changes on each kind through a StreamKind factory. The file
 * kind deletes its file's name right after opening it, so the file goes away when the stream
 * closes. Further tests cover only file streams (buffered writes, open errors, open modes) or only
 * memory streams (copies, saving and loading). TempFile puts every named file in one folder shared
 * by the whole program.
 */
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "../support/Temp_folder.h"
#include "platform/Unicode_strings.h"

namespace Platform {
namespace {

// A file in the program's own temporary folder, removed when it ends.
std::u16string TempFile(const char* name) {
  // A function-local static is built on the first call and lives until the program ends, so every
  // call shares one folder.
  static const vt7_test::TempFolder folder;
  return folder.Path16(name);
}

// Rewinds the stream and reads the whole of it, which leaves the position at the end. The check
// fails the calling test when a read comes up short.
std::vector<uint8_t> Bytes(TStream& s) {
  s.SetPosition(0);
  std::vector<uint8_t> out(static_cast<size_t>(s.Size()));
  EXPECT_EQ(s.Read(out.data(), out.size()), out.size());
  return out;
}

// Every behaviour below holds for both kinds of stream.
struct StreamKind {
  const char* name;
  std::function<std::unique_ptr<TStream>()> make;
};

class AnyStream : public ::testing::TestWithParam<StreamKind> {};

TEST_P(AnyStream, ShortReadsReportTheCountAndReadBufferRaises) {
  auto s = GetParam().make();
  ASSERT_EQ(s->Write("abcdef", 6), 6u);
  EXPECT_EQ(s->Position(), 6);
  EXPECT_EQ(s->Size(), 6);
  s->SetPosition(4);
  char buf[8] = {};
  // From position 4 of six bytes only two are left: Read returns 2 and then 0 at the end without
  // throwing.
  EXPECT_EQ(s->Read(buf, 8), 2u);
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_EQ(s->Read(buf, 8), 0u);
  s->SetPosition(5);
  // ReadBuffer needs the full count; from position 5 only one byte of the two is left, so it
  // throws EReadError.
  EXPECT_THROW(s->ReadBuffer(buf, 2), EReadError);
  s->SetPosition(0);
  EXPECT_NO_THROW(s->ReadBuffer(buf, 6));
  EXPECT_EQ(std::string(buf, 6), "abcdef");
}

TEST_P(AnyStream, SeeksFromEachOriginAndRefusesBeforeTheStart) {
  auto s = GetParam().make();
  s->WriteBuffer("0123456789", 10);
  struct Case {
    int64_t offset;
    TSeekOrigin origin;
    int64_t expected;
  } cases[] = {{3, soBeginning, 3},  {2, soCurrent, 5}, {-1, soEnd, 9},
               {-20, soCurrent, -1}, {-11, soEnd, -1},  {0, soCurrent, 9}};
  // Each case starts where the last one left off: 3, then 3 + 2 = 5, then 10 - 1 = 9. 9 - 20 and
  // 10 - 11 fall before the start, so they return -1 and the position stays at 9.
  for (const Case& c : cases) EXPECT_EQ(s->Seek(c.offset, c.origin), c.expected) << c.offset;
  EXPECT_EQ(s->Position(), 9);  // refused seeks left it where it was
}

TEST_P(AnyStream, WritingPastTheEndFillsTheGapWithZeros) {
  auto s = GetParam().make();
  s->WriteBuffer("ab", 2);
  s->SetPosition(5);
  char buf[4];
  EXPECT_EQ(s->Read(buf, 4), 0u);
  // Reading at 5 past a size of 2 returned nothing and did not grow the stream. The write at 5
  // fills bytes 2 to 4 with zeros, and the size becomes 6.
  s->WriteBuffer("z", 1);
  EXPECT_EQ(Bytes(*s), (std::vector<uint8_t>{'a', 'b', 0, 0, 0, 'z'}));
}

TEST_P(AnyStream, OverwritesInPlaceAndInterleavesReadsAndWrites) {
  auto s = GetParam().make();
  s->WriteBuffer("hello world", 11);
  s->SetPosition(6);
  s->WriteBuffer("W", 1);
  char buf[4] = {};
  s->ReadBuffer(buf, 4);
  EXPECT_EQ(std::string(buf, 4), "orld");
  s->SetPosition(0);
  s->ReadBuffer(buf, 1);
  // The read of one byte leaves the position at 1, so the write lands at 1 and replaces 'e'.
  s->WriteBuffer("E", 1);  // right after a read
  EXPECT_EQ(Bytes(*s),
            (std::vector<uint8_t>{'h', 'E', 'l', 'l', 'o', ' ', 'W', 'o', 'r', 'l', 'd'}));
}

TEST_P(AnyStream, SetSizeGrowsWithZerosAndTruncates) {
  auto s = GetParam().make();
  s->WriteBuffer("abc", 3);
  ASSERT_TRUE(s->SetSize(5));
  EXPECT_EQ(Bytes(*s), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0}));
  ASSERT_TRUE(s->SetSize(1));
  EXPECT_EQ(Bytes(*s), (std::vector<uint8_t>{'a'}));
  // A negative size is refused and reported as false, not thrown.
  EXPECT_FALSE(s->SetSize(-1));
}

TEST_P(AnyStream, LargeTransfersCrossTheBufferBoundary) {
  auto s = GetParam().make();
  std::vector<uint8_t> data(200 * 1024 + 17);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  // Small pieces, then one large write, as list formats do.
  for (size_t i = 0; i < 1000; ++i) s->WriteBuffer(&data[i], 1);
  // 1000 one-byte writes and then one write of the remaining 200 KiB + 17 - 1000 bytes; the
  // pattern i * 7 keeps neighbouring bytes different.
  s->WriteBuffer(data.data() + 1000, data.size() - 1000);
  EXPECT_EQ(s->Size(), static_cast<int64_t>(data.size()));
  std::vector<uint8_t> back(data.size());
  s->SetPosition(0);
  for (size_t i = 0; i < 3; ++i) s->ReadBuffer(&back[i], 1);
  s->ReadBuffer(back.data() + 3, back.size() - 3);
  EXPECT_EQ(back, data);
}

TEST_P(AnyStream, ValuesMoveLittleEndian) {
  auto s = GetParam().make();
  EXPECT_TRUE(WriteValue<int32_t>(*s, -2));
  EXPECT_TRUE(WriteValue<uint16_t>(*s, 0x1234));
  // -2 as a 32-bit value is FE FF FF FF, lowest byte first; 0x1234 is written as 34 then 12.
  EXPECT_EQ(Bytes(*s), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12}));
  s->SetPosition(0);
  int32_t v = 0;
  EXPECT_TRUE(ReadValue(*s, v));
  EXPECT_EQ(v, -2);
  // After four bytes, two are left, fewer than the four an int32_t needs, so ReadValue returns
  // false.
  EXPECT_FALSE(ReadValue(*s, v));  // only two bytes left
}

// Gives each file-kind stream its own name: any1, any2 and so on.
int file_counter = 0;

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyStream,
    ::testing::Values(StreamKind{"memory", [] { return std::make_unique<TMemoryStream>(); }},
                      StreamKind{"file",
                                 [] {
                                   const std::u16string name =
                                       TempFile(("any" + std::to_string(++file_counter)).c_str());
                                   auto stream = std::make_unique<TFileStream>(name, fmCreate);
                                   ::unlink(ToUtf8(name).c_str());  // gone once closed
                                   // On POSIX an unlinked file stays usable through the open
                                   // stream and is removed when the last handle closes.
                                   return stream;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileStream, WritesReachTheFileByFlushOrDestruction) {
  const std::u16string name = TempFile("flush");
  {
    TFileStream out(name, fmCreate);
    out.WriteBuffer("abc", 3);
    {
      TFileStream peek(name, fmOpenRead | fmShareDenyNone);
      // The three bytes wait in the writer's buffer, so a second reader opened with
      // fmShareDenyNone still sees an empty file.
      EXPECT_EQ(peek.Size(), 0);  // still buffered
    }
    EXPECT_TRUE(out.Flush());
    TFileStream peek(name, fmOpenRead);
    EXPECT_EQ(peek.Size(), 3);
    // These two bytes are never flushed by hand; the destructor at the end of the block writes
    // them, and "abcde" reads back.
    out.WriteBuffer("de", 2);
  }
  TMemoryStream back;
  back.LoadFromFile(name);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.Memory()), 5), "abcde");
  EXPECT_EQ(back.Position(), 0);
}

TEST(FileStream, OpenErrorsNameTheFileAndModesAreHonoured) {
  const std::u16string missing = TempFile("no_such_dir/x.bin");
  try {
    TFileStream s(missing, fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    // The message names the file in double quotes and ends that sentence with ". ".
    EXPECT_NE(e.Message().find(u"Cannot open file \"" + missing + u"\". "), std::u16string::npos);
  }
  EXPECT_THROW(TFileStream(missing, fmCreate), EFCreateError);

  const std::u16string name = TempFile("modes");
  { TFileStream(name, fmCreate).WriteBuffer("xyz", 3); }
  // The reader stays open with fmShareDenyNone while the writer below opens the same file.
  TFileStream reader(name, fmOpenRead | fmShareDenyNone);
  EXPECT_EQ(reader.Write("q", 1), 0u);  // read-only
  {
    // fmOpenWrite keeps the existing three bytes, so only the byte at position 1 changes.
    TFileStream writer(name, fmOpenWrite);  // no truncation
    writer.SetPosition(1);
    writer.WriteBuffer("Y", 1);
  }
  TMemoryStream back;
  back.LoadFromFile(name);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.Memory()), 3), "xYz");
}

TEST(MemoryStream, CopiesAndSavesWholeStreams) {
  TMemoryStream a;
  a.WriteBuffer("0123456789", 10);
  TMemoryStream b;
  a.SetPosition(2);
  EXPECT_EQ(b.CopyFrom(a, 3), 3);
  EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{'2', '3', '4'}));
  a.SetPosition(9);
  EXPECT_THROW(b.CopyFrom(a, 5), EReadError);
  TMemoryStream c;
  // A count of 0 copies the whole source from its start, whatever a's position was (here 9).
  EXPECT_EQ(c.CopyFrom(a, 0), 10);  // count 0: all of it, from the start

  const std::u16string name = TempFile("saved");
  a.SaveToFile(name);
  TMemoryStream d;
  d.LoadFromFile(name);
  EXPECT_EQ(Bytes(d), Bytes(a));
  d.Clear();
  EXPECT_EQ(d.Size(), 0);
  // Clear frees the memory as well as setting the size to zero.
  EXPECT_EQ(d.Memory(), nullptr);
}

}  // namespace
}  // namespace Platform
