/*
 * Exercises the base list and string encoding on in-memory streams and temporary files. A string
 * is a 32-bit little-endian length followed by its UTF-16 code units, and it is read back within a
 * length limit. A list writes a count, a sorted-flag byte and then each holder, and reading
 * appends to whatever the list already holds. The helper streams cut writes short or hand out
 * reads a few bytes at a time, so partial reads and failed writes can be checked. Tests that
 * change the global yield hook, string limit or file-size limit set them back before the next case
 * runs.
 */
#include "containers/Useful_classes_base.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "../support/File_size_limit.h"
#include "../support/Le_bytes.h"
#include "../support/Temp_folder.h"
#include "containers/Useful_classes_holders.h"
#include "environment/Mykpsmall.h"
#include "platform/Unicode_strings.h"

namespace Useful_classes {
namespace {

using vt7_test::Bytes;
using vt7_test::BytesOf;
using vt7_test::Cat;
using vt7_test::Le32;

// A stream positioned at the start of `bytes`.
struct StreamOf : Platform::TMemoryStream {
  // Writing the bytes and then rewinding leaves the stream as a reader expects, with every byte
  // present and the position at 0. The empty check skips the write when there is nothing to write.
  explicit StreamOf(const Bytes& bytes) {
    if (!bytes.empty()) WriteBuffer(bytes.data(), bytes.size());
    SetPosition(0);
  }
};

// A stream that takes at most `room` bytes.
struct FullStream : Platform::TMemoryStream {
  explicit FullStream(size_t room) : room(room) {}
  // Takes at most the remaining room and returns how many bytes it took. Once room is 0, every
  // write returns 0 without touching the stream. For example, with room 5 a 10-byte write takes 5
  // and returns 5, and the next write returns 0.
  size_t Write(const void* buffer, size_t count) override {
    const size_t n = std::min(count, room);
    room -= n;
    return n == 0 ? 0 : TMemoryStream::Write(buffer, n);
  }
  // Bytes still accepted. It never goes below zero, because each write subtracts at most room.
  size_t room;
};

// Copies the list through GetAValue so whole contents can be compared in one expectation. Freed
// slots come out as whatever GetAValue returns for them.
std::vector<int32_t> Values(const TVTLongintList& list) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetAValue(i));
  return out;
}

// String encoding

TEST(StringEncoding, WritesLengthThenUtf16Units) {
  struct Case {
    std::u16string s;
    Bytes expected;
  } cases[] = {
      {u"", {0, 0, 0, 0}},
      {u"A\u00e9", {2, 0, 0, 0, 0x41, 0, 0xE9, 0}},
      {u"\U0001F600", {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}},
  };
  // Each case checks the exact bytes: a 32-bit count of UTF-16 code units, then the units low byte
  // first. The emoji counts as 2 because it is held as a surrogate pair.
  for (const Case& c : cases) {
    Platform::TMemoryStream s;
    EXPECT_TRUE(WriteAString(s, c.s));
    EXPECT_EQ(BytesOf(s), c.expected);
    s.SetPosition(0);
    EXPECT_EQ(ReadAString(s), c.s);
  }
  const std::u16string long_text(3000, u'\u05d0');  // past the one-transfer size
  Platform::TMemoryStream s;
  WriteAString(s, long_text);
  // 3000 units of 2 bytes each plus the 4-byte length make 6004 bytes, so a string longer than one
  // transfer is written and read whole.
  EXPECT_EQ(s.Size(), 4 + 6000);
  s.SetPosition(0);
  EXPECT_EQ(ReadAString(s), long_text);
}

// With the default limit, 5000 is accepted and 5001 refused. With an explicit limit of 10, 10 is
// accepted and 11 refused. A negative length is always refused, and every refusal raises
// EFileReadError with the same message.
TEST(StringEncoding, LengthsOutsideTheLimitRaise) {
  struct Case {
    int32_t stored;
    int32_t limit;  // 0: the default
    bool raises;
  } cases[] = {{5000, 0, false}, {5001, 0, true}, {-1, 0, true}, {11, 10, true}, {10, 10, false}};
  for (const Case& c : cases) {
    Bytes bytes = Le32(c.stored);
    // Pads the stream with enough 'x' bytes for the whole string, so only the length can cause a
    // refusal. The max keeps the -1 case at just its 4 length bytes.
    bytes.resize(4 + 2 * static_cast<size_t>(std::max(c.stored, 0)), 'x');
    StreamOf s(bytes);
    try {
      const std::u16string r = c.limit == 0 ? ReadAString(s) : ReadAString(s, c.limit);
      EXPECT_FALSE(c.raises) << c.stored;
      EXPECT_EQ(r.size(), static_cast<size_t>(c.stored));
    } catch (const EFileReadError& e) {
      EXPECT_TRUE(c.raises) << c.stored;
      EXPECT_EQ(e.Message(), u"file read error : ReadAString");
    }
  }
  // The one-argument read is expected to follow global_string_safety_limit: lowered to 3, a stored
  // length of 4 raises even though 8 bytes of text follow. The saved value is put back afterwards.
  const int32_t saved = global_string_safety_limit;
  global_string_safety_limit = 3;
  StreamOf four(Cat({Le32(4), Bytes(8, 'a')}));
  EXPECT_THROW(ReadAString(four), EFileReadError);
  global_string_safety_limit = saved;
}

// A stream that ends early does not raise. The read returns a string of the stored length, with
// zeros where units were missing, and sets complete to false. Here 4 units are stored but 5 bytes
// follow, so 'a' and 'b' are read, the lone 'c' byte cannot make a unit, and two zeros remain.
TEST(StringEncoding, ShortStreamsLeaveZerosAndSaySo) {
  StreamOf cut(Cat({Le32(4), {'a', 0, 'b', 0, 'c'}}));
  bool complete = true;
  EXPECT_EQ(ReadAString(cut, 100, complete), std::u16string(u"ab\0\0", 4));
  EXPECT_FALSE(complete);
  // Two bytes cannot form the 4-byte length, so the result is empty and complete is false.
  StreamOf in_length({7, 0});
  EXPECT_EQ(ReadAString(in_length, 100, complete), u"");
  EXPECT_FALSE(complete);

  // Room 5 lets the 4-byte length through but not all 6 bytes of text, and the short write raises
  // EWriteError instead of returning false.
  FullStream full(5);
  EXPECT_THROW(WriteAString(full, u"abc"), Platform::EWriteError);
}

// Lists

TEST(BaseList, StreamFormsAreExact) {
  // Even an empty list writes its count and a flag byte of 0, 5 bytes in all.
  TVTLongintList sorts;
  Platform::TMemoryStream empty;
  ASSERT_TRUE(sorts.SaveToStream(empty));
  EXPECT_EQ(BytesOf(empty), (Bytes{0, 0, 0, 0, 0}));

  // Once sorted, the layout is count 3, flag byte 1, then each value as 32 bits in ascending
  // order.
  for (int32_t v : {3, -1, 2}) sorts.AddOne(v);
  sorts.SortAscendingDefault();
  Platform::TMemoryStream s;
  ASSERT_TRUE(sorts.SaveToStream(s));
  EXPECT_EQ(BytesOf(s), Cat({Le32(3), {1}, Le32(-1), Le32(2), Le32(3)}));

  TIntegerAnd3CardinalsList plain;  // no sorted flag
  // The card3 value 0xFFFFFFFF is written as the same 4 bytes Le32 gives for -1, and it reads back
  // as the unsigned value.
  plain.AddOne({-2, {1, 2, 0xFFFFFFFF}});
  Platform::TMemoryStream p;
  ASSERT_TRUE(plain.SaveToStream(p));
  EXPECT_EQ(BytesOf(p), Cat({Le32(1), Le32(-2), Le32(1), Le32(2), Le32(-1)}));

  TIntegerAnd3CardinalsList back;
  p.SetPosition(0);
  ASSERT_TRUE(back.ReadFromStream(p));
  TIntegerAnd3CardinalsRec r;
  ASSERT_TRUE(back.GetAValue(0, r));
  EXPECT_EQ(r.freq, -2);
  EXPECT_EQ(r.value.card3, 0xFFFFFFFFu);
}

// Reading appends after the 42 already held and still takes the sorted flag from the stream. So
// the flag is set while 42 precedes 1, and Find reaches 3 at index 2.
TEST(BaseList, ReadingBackRestoresItemsFlagAndSearch) {
  TVTLongintList list;
  for (int32_t v : {5, 1, 3}) list.AddOne(v);
  list.SortAscendingDefault();
  Platform::TMemoryStream s;
  list.SaveToStream(s);
  s.SetPosition(0);
  TVTLongintList back;
  back.AddOne(42);  // reading appends
  ASSERT_TRUE(back.ReadFromStream(s));
  EXPECT_EQ(Values(back), (std::vector<int32_t>{42, 1, 3, 5}));
  EXPECT_TRUE(back.sorted());
  EXPECT_EQ(back.Find(3), 2);  // out of order: found by scanning

  // Read into an empty list, the values 1, 3, 5 are in order with the flag set, so AddOne bisects
  // and places 4 at index 2.
  TVTLongintList fresh;
  s.SetPosition(0);
  ASSERT_TRUE(fresh.ReadFromStream(s));
  EXPECT_EQ(fresh.AddOne(4), 2);  // in order: sorted insertion
  EXPECT_EQ(Values(fresh), (std::vector<int32_t>{1, 3, 4, 5}));
}

// Each case gives the expected result, the values left and the flag afterwards. Holders read
// before a cut stay in the list. The flag is kept once its byte has been read. A count far beyond
// the data stops at the first missing holder. A negative count succeeds with nothing read.
TEST(BaseList, CorruptStreamsEndReadingWithFalse) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool result;
    std::vector<int32_t> values;
    bool sorted;
  } cases[] = {
      {"inside the count", {2, 0, 0}, false, {}, false},
      {"no flag", Le32(1), false, {}, false},
      {"third holder short", Cat({Le32(5), {1}, Le32(7), Le32(8), {9, 0}}), false, {7, 8}, true},
      {"count far beyond the data", Cat({Le32(0x7FFFFFFF), {0}, Le32(7)}), false, {7}, false},
      {"negative count", Cat({Le32(-4), {0}}), true, {}, false},
      {"flag byte 2 reads as true", Cat({Le32(1), {2}, Le32(7)}), true, {7}, true},
  };
  for (const Case& c : cases) {
    TVTLongintList list;
    StreamOf s(c.bytes);
    EXPECT_EQ(list.ReadFromStream(s), c.result) << c.name;
    EXPECT_EQ(Values(list), c.values) << c.name;
    EXPECT_EQ(list.sorted(), c.sorted) << c.name;
  }
  // Holders without a stream form: a count is all there is to check.
  T2LongintList no_form;
  // A count of 0x7FFFFFFF is refused with nothing added. A count of 3 succeeds with three
  // default-built holders whose fields are 0, although no holder bytes follow.
  StreamOf huge(Cat({Le32(0x7FFFFFFF), {0}}));
  EXPECT_FALSE(no_form.ReadFromStream(huge));
  EXPECT_EQ(no_form.Count(), 0);
  StreamOf three(Cat({Le32(3), {1}}));
  EXPECT_TRUE(no_form.ReadFromStream(three));
  ASSERT_EQ(no_form.Count(), 3);
  EXPECT_EQ(no_form.GetADouble(2).long1, 0);
}

// A stream that hands out a list's head whole and then at most three bytes
// a read, as a pipe may.
struct TrickleStream : StreamOf {
  using StreamOf::StreamOf;
  // The first 5 bytes, the count and the flag, come whole. After that each read returns at most 3
  // bytes, so every 4-byte record is split across calls and the reader has to gather it piece by
  // piece.
  size_t Read(void* buffer, size_t count) override {
    return StreamOf::Read(buffer, Position() < 5 ? count : std::min<size_t>(count, 3));
  }
};

// Plain records are read many at a time: every record whole, in order,
// however the stream hands its bytes out, and no more than are there.
TEST(BaseList, PlainRecordsReadInRunsAsOneByOne) {
  constexpr int32_t kCount = 40000;  // more than one run of records
  Bytes bytes = Cat({Le32(kCount), {1}});
  std::vector<int32_t> expected;
  for (int32_t i = 0; i < kCount; ++i) {
    expected.push_back(i * 7 - 5000);
    const Bytes value = Le32(expected.back());
    bytes.insert(bytes.end(), value.begin(), value.end());
  }
  // The same bytes are read once from a stream that gives whole reads and once from the trickling
  // one. Both must yield all 40000 values in order.
  for (bool trickle : {false, true}) {
    TVTLongintList list;
    std::unique_ptr<StreamOf> s =
        trickle ? std::make_unique<TrickleStream>(bytes) : std::make_unique<StreamOf>(bytes);
    EXPECT_TRUE(list.ReadFromStream(*s)) << trickle;
    EXPECT_EQ(Values(list), expected) << trickle;
    EXPECT_EQ(list.AnInstance(), list.Items(kCount - 1)) << trickle;
  }
  // Cut inside the last record: the whole ones stay, the read is false.
  bytes.resize(bytes.size() - 1);
  TVTLongintList cut;
  TrickleStream s(bytes);
  EXPECT_FALSE(cut.ReadFromStream(s));
  EXPECT_EQ(Values(cut), std::vector<int32_t>(expected.begin(), expected.end() - 1));
  // The reader has consumed the three trailing bytes of the cut record, so the stream stands at
  // its end.
  EXPECT_EQ(s.Position(), s.Size());
}

// A holder that counts the live ones and reads its value holder by holder.
struct CountedHolder : TUsefulBaseListObject {
  // Constructions minus destructions across all instances. It lets the test see that every holder
  // the list makes or takes, pooled or from the heap, is destroyed exactly once.
  static inline int live = 0;
  CountedHolder() { ++live; }
  explicit CountedHolder(int32_t v) : value(v) { ++live; }
  ~CountedHolder() override { --live; }
  // Reads only the 4-byte value, and ReadValue's result is what the list sees as this holder's
  // success.
  bool ReadFromStream(Platform::TStream& Stream) override {
    return Platform::ReadValue(Stream, value);
  }
  int32_t value = 0;
};

// Holders read from a stream live in the list's pool, those handed over in
// the caller's heap objects; the list frees each the right way, whatever
// the order it has put them in, and the pool is used again after a Clear.
TEST(BaseList, ReadHoldersLiveInTheListsPoolAndGoWithIt) {
  constexpr int32_t kCount = 5000;
  Bytes bytes = Le32(kCount);
  for (int32_t i = 0; i < kCount; ++i) {
    const Bytes value = Le32(i);
    bytes.insert(bytes.end(), value.begin(), value.end());
  }
  {
    TUsefulBaseList list(HolderClass<CountedHolder>(4));
    // The first round ends with Clear, so the second round reads into a list whose pool was
    // emptied, showing the pool is used again.
    for (int round = 0; round < 2; ++round) {
      // These bytes hold a count and then the values with no flag byte, and this plain list reads
      // them as given.
      list.Add(std::make_unique<CountedHolder>(-1));
      StreamOf s(bytes);
      ASSERT_TRUE(list.ReadFromStream(s));
      list.Insert(1, std::make_unique<CountedHolder>(-2));
      // One heap holder added before the read, 5000 read, and one inserted at index 1 give 5002
      // live holders. The last value read, 4999, sits at index 5001 because two heap holders
      // precede it.
      EXPECT_EQ(CountedHolder::live, kCount + 2);
      EXPECT_EQ(static_cast<CountedHolder*>(list.Items(kCount + 1))->value, kCount - 1);
      // After the exchange, the heap -1 holder is at 5001 and the pooled 4999 is at 0. Each Delete
      // therefore frees a holder of a different kind from the one at its original place.
      list.Exchange(0, kCount + 1);
      list.Delete(kCount + 1);  // a heap holder
      list.Delete(0);           // a pooled one
      list.FreeOne(0);          // the other heap holder
      list.FreeOne(7);
      // FreeOne leaves a null slot that still counts, and Pack drops those slots. 5002 minus two
      // deletes minus two frees leaves 4998.
      list.Pack();
      EXPECT_EQ(list.Count(), kCount - 2);
      EXPECT_EQ(CountedHolder::live, kCount - 2);
      if (round == 0) {
        list.Clear();
        EXPECT_EQ(CountedHolder::live, 0);
      }
    }
    // Emptied one by one, the pool goes with the last pooled holder.
    while (list.Count() > 100) list.Delete(list.Count() - 1);
    StreamOf again(bytes);
    ASSERT_TRUE(list.ReadFromStream(again));
    // The 100 pooled holders kept from the second round plus 5000 newly read make 5100 live
    // holders.
    EXPECT_EQ(CountedHolder::live, 100 + kCount);
  }
  // Leaving the scope destroys the list, and with it every holder of both kinds, bringing the
  // count back to 0.
  EXPECT_EQ(CountedHolder::live, 0);
}

// FreeOne nulls a slot without shifting later items. The index stops being assigned, GetAValue
// gives -1, and a save writes 0 in that place so later values keep their positions. The flag byte
// is 0 because this list was never sorted.
TEST(BaseList, FreedSlotsAreUnassignedAndStillSaveInPlace) {
  TVTLongintList list;
  for (int32_t v : {1, 2, 3}) list.AddOne(v);
  EXPECT_FALSE(list.IndexAssignedOK(-1));
  EXPECT_FALSE(list.IndexAssignedOK(3));
  list.FreeOne(1);
  EXPECT_FALSE(list.IndexAssignedOK(1));
  EXPECT_EQ(list.Items(1), nullptr);
  EXPECT_EQ(list.GetAValue(1), -1);
  Platform::TMemoryStream s;
  ASSERT_TRUE(list.SaveToStream(s));
  EXPECT_EQ(BytesOf(s), Cat({Le32(3), {0}, Le32(1), Le32(0), Le32(3)}));
  list.Pack();
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 3}));
}

// Add is expected to refuse a holder of another class, or a null one, with EInvalidCast, and to
// place a matching holder at index 0.
TEST(BaseList, HoldersOfAnotherClassAreRefused) {
  TVTLongintList list;
  EXPECT_THROW(list.Add(std::make_unique<TCardinalHolder>(1u)), EInvalidCast);
  EXPECT_THROW(list.Add(nullptr), EInvalidCast);
  EXPECT_EQ(list.Add(std::make_unique<TLongIntHolder>(5)), 0);
}

TEST(BaseList, ReverseRemoveDuplicatesAndClear) {
  TVTLongintList list;
  for (int32_t v : {1, 2, 3, 4, 5}) list.AddOne(v);
  list.SortAscendingDefault();
  // The reversed list keeps its sorted flag while its order is descending. Only Clear resets the
  // flag.
  list.ReverseTheSort();
  EXPECT_EQ(Values(list), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_TRUE(list.sorted());
  EXPECT_EQ(list.Find(2), 3);    // found by scanning, not by bisection
  EXPECT_EQ(list.AddOne(0), 5);  // appended: the order is not ascending now
  list.Clear();
  EXPECT_FALSE(list.sorted());

  // Sorted first, 1,1,1,2,2,3 loses its repeats and becomes 1,2,3.
  for (int32_t v : {3, 1, 2, 1, 2, 1}) list.AddOne(v);
  list.SortAscendingDefault();
  list.RemoveDuplicates();
  EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3}));

  T2LongintList never_equal;  // the base comparison finds nothing equal
  for (int i = 0; i < 3; ++i) never_equal.AddOne({1, 1});
  never_equal.RemoveDuplicates();
  EXPECT_EQ(never_equal.Count(), 3);
}

// A comparison that throws on its third call must not lose or duplicate items. Whatever order the
// sort left, the list still holds 1 to 4 once each, and IndexOf finds every one.
TEST(BaseList, ExceptionFromASortComparisonLeavesEveryItem) {
  TVTLongintList list;
  for (int32_t v : {4, 2, 3, 1}) list.AddOne(v);
  list.SortAscendingDefault();
  int calls = 0;
  EXPECT_THROW(
      list.Sort([&](const TUsefulBaseListObject*, const TUsefulBaseListObject*) -> int32_t {
        if (++calls == 3) throw std::runtime_error("bad data");
        return 0;
      }),
      std::runtime_error);
  std::vector<int32_t> values = Values(list);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3, 4}));
  for (int32_t v = 1; v <= 4; ++v) EXPECT_EQ(list.GetAValue(list.IndexOf(v)), v);
}

TEST(BaseList, FilesAndYields) {
  const vt7_test::TempFolder folder;
  const std::u16string name = folder.Path16("base_list.bin");
  TVTLongintList list;
  for (int32_t v : {9, 8, 7}) list.AddOne(v);
  int yields = 0;
  // Three items give three yield calls on the save and three more on the load. The hook is cleared
  // before the remaining checks.
  Mykpsmall::AYieldProcessProc = [&] { ++yields; };
  EXPECT_TRUE(list.SaveToFile(name));
  EXPECT_EQ(yields, 3);
  TVTLongintList back;
  EXPECT_TRUE(back.LoadFromFile(name));
  EXPECT_EQ(yields, 6);
  Mykpsmall::AYieldProcessProc = nullptr;
  EXPECT_EQ(Values(back), Values(list));
  // A missing file raises EFOpenError rather than returning false.
  EXPECT_THROW(back.LoadFromFile(name + u".missing"), Platform::EFOpenError);

  // Room 6 takes the count and the flag but not a whole first value, and SaveToStream reports
  // false instead of raising.
  FullStream full(6);
  EXPECT_FALSE(list.SaveToStream(full));
}

// A save writes a new file beside the old one and renames it over it only
// when all of it was written.
TEST(BaseList, SavesReplaceTheFileOnlyWhenWhole) {
  // Each fault stops a save of 500 values part way. One is a 256-byte file-size limit against a
  // full file of 4 + 1 + 2000 = 2005 bytes. The other is a yield hook that throws on its 300th
  // call.
  enum class Fault { kNone, kFileSizeLimit, kThrowingYield };
  const struct {
    const char* name;
    Fault fault;
  } cases[] = {
      {"saved", Fault::kNone},
      {"a write past the file-size limit", Fault::kFileSizeLimit},
      {"an exception half-way", Fault::kThrowingYield},
  };
  for (const auto& c : cases) {
    vt7_test::TempFolder tree;
    const std::string old_bytes = "old list";
    tree.Write("list.bin", old_bytes);
    ::chmod(tree.Path("list.bin").c_str(), 0640);
    TVTLongintList list;
    for (int32_t v = 0; v < 500; ++v) list.AddOne(v);
    int yields = 0;
    if (c.fault == Fault::kThrowingYield)
      Mykpsmall::AYieldProcessProc = [&] {
        if (++yields == 300) throw std::runtime_error("stopped");
      };
    bool saved = false;
    try {
      // The limit exists only inside the try, so it is lifted before the checks run. The optional
      // lets the other cases go without one.
      std::optional<vt7_test::FileSizeLimit> limit;
      if (c.fault == Fault::kFileSizeLimit) limit.emplace(256);
      saved = list.SaveToFile(tree.Path16("list.bin"));
    } catch (const std::runtime_error&) {
      EXPECT_EQ(c.fault, Fault::kThrowingYield) << c.name;
    }
    Mykpsmall::AYieldProcessProc = nullptr;
    EXPECT_EQ(saved, c.fault == Fault::kNone) << c.name;
    // Only list.bin may remain: a failed save must leave no temporary file behind.
    EXPECT_EQ(tree.CountIn(), 1u) << c.name;  // nothing left beside
    struct stat st;
    ASSERT_EQ(::stat(tree.Path("list.bin").c_str(), &st), 0) << c.name;
    // The 0640 mode set before the save must survive both a replaced file and a kept one.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.name;
    if (c.fault != Fault::kNone) {
      EXPECT_EQ(tree.Read("list.bin"), old_bytes) << c.name;
      continue;
    }
    TVTLongintList back;
    ASSERT_TRUE(back.LoadFromFile(tree.Path16("list.bin"))) << c.name;
    EXPECT_EQ(Values(back), Values(list)) << c.name;
  }
}

}  // namespace
}  // namespace Useful_classes
