/*
 * Hands string lists between this process and a peer program through named POSIX shared memory. It
 * also feeds readers regions built by hand with bad size words, bad lead words, truncated objects
 * or loose permissions. Peer starts the peer program with fork and execv, keeps it alive through a
 * pipe on its standard input, and reads its answers line by line. RawRegion writes raw bytes under
 * the object name the library derives from kPrefix and a list name. The fixture names regions from
 * the process id and a serial, and after each test it reports and unlinks any such object left in
 * /dev/shm.
 */
#include "containers/myStreamMemLists.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../support/Le_bytes.h"
#include "peers/Byte_string_mem_list.h"
#include "platform/Shared_memory.h"
#include "platform/Unicode_strings.h"

namespace {

using myStreamMemLists::EMemmapRangeError;
using myStreamMemLists::TFlexibleSizeMap;
using vt7_test::Bytes;
using vt7_test::ByteStringMemList;
using vt7_test::Cat;
using vt7_test::Le32;

// Path of the peer program under the build folder given by VT7_BINARY_DIR.
const std::string kPeer = std::string(VT7_BINARY_DIR) + "/bin/stream_mem_list_peer";
// The library puts this before every list name. RawRegion and the unlink calls add it too, so they
// reach the same object.
const std::u16string kPrefix = u"tavvel_compartilhar";

// A peer process: started with its arguments, its standard input a pipe
// that keeps it waiting, its output read line by line.
class Peer {
 public:
  // If either pipe cannot be made, the peer is never started and Line reads <eof>.
  explicit Peer(std::vector<std::string> args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    // In the child, the pipe ends become standard input and output, and the parent's ends are
    // closed. _exit(127) ends the child if execv fails, so it never runs on into test code.
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(in[1]);
      ::close(out[0]);
      // argv[0] is the peer's path, followed by the arguments and then the null that execv needs.
      std::vector<char*> argv{const_cast<char*>(kPeer.c_str())};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(kPeer.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_peer_ = in[1];
    output_ = ::fdopen(out[0], "r");
  }
  // Input is closed before waiting, because a peer blocked on its standard input would never exit
  // and waitpid would hang.
  ~Peer() {
    if (to_peer_ >= 0) ::close(to_peer_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    if (output_ != nullptr) std::fclose(output_);
  }

  std::string Line() {
    char line[4096];
    // A line is at most 4095 characters. End of output, or no stream at all, reads as <eof>.
    if (output_ == nullptr || std::fgets(line, sizeof line, output_) == nullptr) return "<eof>";
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // Everything left, the input closed first so that the peer can end.
  std::string Rest() {
    ::close(to_peer_);
    // Marked closed so that the destructor does not close it again.
    to_peer_ = -1;
    std::string all;
    // Each line gets its newline back, so the result can be compared with whole expected texts.
    for (std::string line = Line(); line != "<eof>"; line = Line()) all += line + "\n";
    return all;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Killed and reaped here, so the destructor must not wait again.
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int to_peer_ = -1;
  FILE* output_ = nullptr;
};

std::string PeerLoad(const std::u16string& name) {
  // In load mode the peer prints true or false and a count, then each item on its own line.
  return Peer({"load", Platform::ToUtf8(name)}).Rest();
}

// A region made by hand, as another program might have left it; unlinked
// at the end.
class RawRegion {
 public:
  RawRegion(const std::u16string& list_name, const Bytes& bytes, mode_t mode = 0600)
      : object_name_(Platform::TSharedMemory::ObjectName(kPrefix + list_name)) {
    // O_EXCL makes a name already in use fail. fchmod then sets the exact mode, which the umask
    // could have narrowed at creation.
    fd_ = ::shm_open(object_name_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    EXPECT_GE(fd_, 0) << object_name_;
    ::fchmod(fd_, mode);
    // The object's size is exactly the bytes given.
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  ~RawRegion() {
    ::close(fd_);
    ::shm_unlink(object_name_.c_str());
  }
  // Truncate and WriteAt change the object while a reader still has it mapped.
  void Truncate(off_t size) { ASSERT_EQ(::ftruncate(fd_, size), 0); }
  void WriteAt(off_t offset, const Bytes& bytes) {
    ASSERT_EQ(::pwrite(fd_, bytes.data(), bytes.size(), offset), ssize_t(bytes.size()));
  }

 private:
  std::string object_name_;
  int fd_ = -1;
};

// Every test names its regions from a prefix of its own and leaves none
// behind.
class StreamMemListTest : public ::testing::Test {
 protected:
  std::u16string Name(const std::u16string& suffix = u"") {
    // A name is test, the process id, an underscore and a serial unique within the process,
    // followed by the suffix.
    static std::atomic<int> serial{0};
    return u"test" + Platform::FromUtf8(std::to_string(::getpid())) + u"_" +
           Platform::FromUtf8(std::to_string(++serial)) + suffix;
  }
  void TearDown() override {
    // Matches kPrefix followed by the start of Name for this process, so regions of other test
    // processes are left alone.
    const std::string leftover = "tavvel_compartilhartest" + std::to_string(::getpid()) + "_";
    DIR* dir = ::opendir("/dev/shm");
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
      if (std::string(entry->d_name).rfind(leftover, 0) == 0) {
        // Each leftover fails the test and is unlinked so that it does not linger.
        ADD_FAILURE() << "left in /dev/shm: " << entry->d_name;
        ::shm_unlink((std::string("/") + entry->d_name).c_str());
      }
    }
    ::closedir(dir);
  }
};

// Names.

TEST_F(StreamMemListTest, ObjectNamesEscapeSlashPercentAndControlsAndCarryTheUser) {
  // Every object name ends with a dot and the effective user id.
  const std::string uid = "." + std::to_string(::geteuid());
  // Slash, percent and control characters become % with two capital hex digits. Other characters,
  // ç and ã included, pass as their UTF-8 bytes.
  struct Case {
    std::u16string name;
    std::string object;
  } cases[] = {
      {u"plain", "/plain" + uid},
      {u"a/b", "/a%2Fb" + uid},
      {u"100%", "/100%25" + uid},
      {u"tab\tnl\n\x7f", "/tab%09nl%0A%7F" + uid},
      {u"cora\u00e7\u00e3o", "/cora\xc3\xa7\xc3\xa3o" + uid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform::TSharedMemory::ObjectName(c.name), c.object);
  }
  // A name too long for an object name gives an empty string.
  EXPECT_EQ(Platform::TSharedMemory::ObjectName(std::u16string(300, u'n')), "");
  // With the leading / and the user suffix, this name is exactly 256 bytes. One more character
  // gives an empty name.
  const std::u16string fits(255 - uid.size(), u'n');
  EXPECT_EQ(Platform::TSharedMemory::ObjectName(fits).size(), 256u);
  EXPECT_EQ(Platform::TSharedMemory::ObjectName(fits + u"n"), "");
}

TEST_F(StreamMemListTest, NamesWithSlashesAndOtherScriptsHandOverAndLongOnesAreRefused) {
  // A literal %2F has its % escaped, so it cannot map to the same object as a /.
  for (const std::u16string suffix : {u"/sub/list", u"\u5217\u8868 \u00e7", u"%2F"}) {
    const std::u16string name = Name(suffix);
    ByteStringMemList writer(name);
    writer.Append("first");
    writer.Append("second");
    ASSERT_TRUE(writer.CopyToMemmap());
    EXPECT_EQ(PeerLoad(name), "true 2\nfirst\nsecond\n");
  }
  // A 300-character name has no object name, so nothing maps and every copy, move and load fails.
  ByteStringMemList too_long(Name(std::u16string(300, u'x')));
  too_long.Append("item");
  EXPECT_FALSE(too_long.memmap->Mapped());
  EXPECT_FALSE(too_long.CopyToMemmap());
  EXPECT_FALSE(too_long.MoveToMemmap());
  EXPECT_EQ(too_long.Count(), 1);  // a failed move keeps the items
  EXPECT_FALSE(too_long.data_only_in_memmap);
  EXPECT_FALSE(too_long.LoadFromMemmap());
}

// Handing over to another process.

TEST_F(StreamMemListTest, AnotherProcessLoadsWholeListsAndEmptyOnes) {
  const std::u16string name = Name();
  ByteStringMemList writer(name);
  EXPECT_EQ(PeerLoad(name), "false 0\n");  // nothing written yet
  ASSERT_TRUE(writer.CopyToMemmap());
  // An empty list publishes a size word of 4, covering only itself, and the peer loads true with
  // no items.
  EXPECT_EQ(writer.memmap->GetMemL(0), 4);
  EXPECT_EQ(PeerLoad(name), "true 0\n");

  for (int i = 0; i < 50; ++i) writer.Append("item " + std::to_string(i));
  ASSERT_TRUE(writer.CopyToMemmap());
  std::string expected = "true 50\n";
  for (int i = 0; i < 50; ++i) expected += "item " + std::to_string(i) + "\n";
  EXPECT_EQ(PeerLoad(name), expected);

  // A shorter list after a longer one: the region keeps its size.
  writer.Clear();
  // Fewer items fit in the bigger region because the size word, not the object size, tells the
  // reader where the list stops.
  writer.Append("only");
  // A move leaves the items only in the region, so the local list is empty.
  ASSERT_TRUE(writer.MoveToMemmap());
  EXPECT_TRUE(writer.data_only_in_memmap);
  EXPECT_EQ(writer.Count(), 0);
  EXPECT_EQ(PeerLoad(name), "true 1\nonly\n");
}

TEST_F(StreamMemListTest, MissingRegionsAndSizeWordsOfThreeOrLessLoadNothing) {
  EXPECT_EQ(PeerLoad(Name()), "false 0\n");
  // Each region holds a whole item ab, but a size word below 4 does not even cover itself, so
  // nothing loads.
  for (const int32_t word : {0, 3, -4}) {
    const std::u16string name = Name();
    RawRegion region(name, Cat({Le32(word), Le32(2), {'a', 'b'}, Le32(0)}));
    EXPECT_EQ(PeerLoad(name), "false 0\n") << word;
  }
}

TEST_F(StreamMemListTest, ALeadWordOfZeroEndsTheListEarly) {
  const std::u16string name = Name();
  ByteStringMemList writer(name);
  for (const char* item : {"ab", "cd", "ef"}) writer.Append(item);
  ASSERT_TRUE(writer.CopyToMemmap());
  // The size word takes 4 bytes, the first lead word 4 more and ab 2, so the second lead word
  // starts at 10. Zeroing it ends the list after ab.
  writer.memmap->SetMemL(4 + 6, 0);  // the second item's lead word
  EXPECT_EQ(PeerLoad(name), "true 1\nab\n");
}

TEST_F(StreamMemListTest, TwoMapsOfOneNameInTwoProcessesSeeTheSameBytes) {
  const std::u16string name = Name();
  // In map mode the peer opens the same name and prints the size and the hex of 6 bytes at offset
  // 8. The bytes there read fedcba afterwards, written by the peer.
  TFlexibleSizeMap map(name, 32);
  ASSERT_TRUE(map.Mapped());
  map.WriteToMemmap("abcdef", 8, 6);
  Peer peer({"map", Platform::ToUtf8(name), "8", "6"});
  EXPECT_EQ(peer.Rest(), "32 616263646566\n");
  char back[6];
  ASSERT_EQ(map.ReadFromMemmap(back, 8, 6), 6);
  EXPECT_EQ(std::string(back, 6), "fedcba");
  // ConvertPointer gives an address inside the mapping, so it sees the peer's bytes without a
  // read.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(map.ConvertPointer(8)), 6), "fedcba");
}

TEST_F(StreamMemListTest, AWriterKilledHalfWayLeavesNothingToLoadAndANewWriterHandsOver) {
  const std::u16string name = Name();
  {
    Peer writer({"write", Platform::ToUtf8(name), "2", "one", "two", "three", "four"});
    // The peer reports blocked partway through writing and then waits on its input.
    ASSERT_EQ(writer.Line(), "blocked");
    ByteStringMemList reader(name);
    EXPECT_FALSE(reader.LoadFromMemmap());  // still writing
    writer.Kill();
    // Killed while writing, the peer leaves no published list, so loading still fails and leaves
    // nothing.
    EXPECT_FALSE(reader.LoadFromMemmap());
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(PeerLoad(name), "false 0\n");
  }
  // A new writer under the same name takes over the region and publishes normally.
  ByteStringMemList writer(name);
  for (const char* item : {"five", "six", "seven"}) writer.Append(item);
  ASSERT_TRUE(writer.CopyToMemmap());
  EXPECT_EQ(PeerLoad(name), "true 3\nfive\nsix\nseven\n");
  // The dead writer made the object; nobody else unlinks it.
  ::shm_unlink(Platform::TSharedMemory::ObjectName(kPrefix + name).c_str());
}

TEST_F(StreamMemListTest, AListWrittenInAnotherProcessLoadsHere) {
  const std::u16string name = Name();
  Peer writer({"write", Platform::ToUtf8(name), "-1", "alpha", "beta"});
  // The peer prints true once it has copied the list, then waits, so the region stays while this
  // side loads.
  ASSERT_EQ(writer.Line(), "true");
  ByteStringMemList reader(name);
  ASSERT_TRUE(reader.LoadFromMemmap());
  ASSERT_EQ(reader.Count(), 2);
  EXPECT_EQ(reader.At(1), "beta");
  // A load also keeps the items locally.
  EXPECT_FALSE(reader.data_only_in_memmap);
  // Closing the input lets the peer end.
  writer.Rest();
}

// Hostile regions.

TEST_F(StreamMemListTest, HostileRegionsLoadFalseKeepingOnlyWholeItems) {
  const Bytes ab = {'a', 'b'};
  // A region starts with a size word giving the list's bytes from offset 0, itself included. Items
  // follow, each a lead word holding its byte count and then the bytes, and a zero lead word ends
  // the list. A load fails on a size word past the object, a negative lead word, or a lead word or
  // item that does not fit under the size word. In the one-past case, the lead word at 10 claims 1
  // byte ending at 15, past 14.
  struct Case {
    const char* what;
    Bytes bytes;
    bool result;
    int32_t items;
  } cases[] = {
      {"size word past the object", Cat({Le32(400), Le32(2), ab}), false, 0},
      {"size word one past", Cat({Le32(11), Le32(2), ab}), false, 0},
      {"negative lead word", Cat({Le32(18), Le32(2), ab, Le32(-1), Le32(0)}), false, 1},
      {"lead word past the end", Cat({Le32(18), Le32(2), ab, Le32(1000), Le32(0)}), false, 1},
      {"lead word ending one past", Cat({Le32(14), Le32(2), ab, Le32(1), Le32(0)}), false, 1},
      {"half a lead word", Cat({Le32(12), Le32(2), ab, {7, 0}, Le32(0)}), false, 1},
      {"zero lead word", Cat({Le32(18), Le32(2), ab, Le32(0), Le32(5)}), true, 1},
      {"whole", Cat({Le32(16), Le32(2), ab, Le32(2), ab}), true, 2},
  };
  for (const Case& c : cases) {
    const std::u16string name = Name();
    // A zero word follows the bytes of every case, so the object is larger than what the size
    // words cover.
    RawRegion region(name, Cat({c.bytes, Le32(0)}));
    ByteStringMemList reader(name);
    EXPECT_EQ(reader.LoadFromMemmap(), c.result) << c.what;
    EXPECT_EQ(reader.Count(), c.items) << c.what;
  }
}

TEST_F(StreamMemListTest, ASizeWordChangedToALieAfterOpeningLoadsFalse) {
  const std::u16string name = Name();
  RawRegion region(name, Cat({Le32(10), Le32(2), {'a', 'b'}, Le32(0)}));
  ByteStringMemList reader(name);
  ASSERT_TRUE(reader.memmap->Mapped());
  ASSERT_TRUE(reader.LoadFromMemmap());
  // The size word now lies far past the object, so the load fails and empties the list it filled
  // before.
  region.WriteAt(0, Le32(100000));
  EXPECT_FALSE(reader.LoadFromMemmap());
  EXPECT_EQ(reader.Count(), 0);
}

TEST_F(StreamMemListTest, AnObjectTruncatedUnderTheReaderLoadsFalse) {
  // After truncation the mapping reaches past the object. The reader refuses the load, and reads
  // of the removed bytes give 0.
  for (const off_t size : {0, 3, 9}) {
    const std::u16string name = Name();
    RawRegion region(name, Cat({Le32(16), Le32(2), {'a', 'b'}, Le32(2), {'c', 'd'}, Le32(0)}));
    ByteStringMemList reader(name);
    ASSERT_TRUE(reader.LoadFromMemmap());
    region.Truncate(size);
    EXPECT_FALSE(reader.LoadFromMemmap()) << size;
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(reader.memmap->GetMemL(8), 0) << size;  // read past the end: nothing
  }
}

TEST_F(StreamMemListTest, RegionsOthersCouldReadOrWriteAreNotUsed) {
  // Each of these modes lets group or others read or write, so the reader neither maps, loads nor
  // copies.
  for (const mode_t mode : {0644, 0660, 0602}) {
    const std::u16string name = Name();
    RawRegion region(name, Cat({Le32(10), Le32(2), {'a', 'b'}, Le32(0)}), mode);
    ByteStringMemList reader(name);
    EXPECT_FALSE(reader.memmap->Mapped()) << mode;
    EXPECT_FALSE(reader.LoadFromMemmap()) << mode;
    reader.Append("mine");
    EXPECT_FALSE(reader.CopyToMemmap()) << mode;
  }
}

TEST_F(StreamMemListTest, RegionsAreCreatedPrivateWhateverTheUmask) {
  // Even under a umask of 0 the region is created 0600. The old umask comes back straight after.
  const mode_t old = ::umask(0);
  const std::u16string name = Name();
  TFlexibleSizeMap map(name, 8);
  ::umask(old);
  struct stat info;
  const std::string path = "/dev/shm" + Platform::TSharedMemory::ObjectName(kPrefix + name);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Bounds.

TEST_F(StreamMemListTest, ReadsOutsideTheRegionReadNothing) {
  TFlexibleSizeMap map(Name(), 16);
  ASSERT_EQ(map.Size(), 16);
  struct Case {
    int32_t index, count, read;
  } cases[] = {{16, 4, 0}, {17, 1, 0}, {-1, 4, 0}, {0, -1, 0}, {12, 8, 4}, {0, 16, 16}};
  for (const Case& c : cases) {
    char buffer[32];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(map.ReadFromMemmap(buffer, c.index, c.count), c.read) << c.index << " " << c.count;
    EXPECT_EQ(map.Position(), c.index + c.read);
    EXPECT_EQ(buffer[c.read], 'z');
  }
  // Four bytes from 13 would pass 16, so 0 comes back.
  EXPECT_EQ(map.GetMemL(13), 0);
  EXPECT_EQ(map.GetMemL(-1), 0);
  EXPECT_EQ(map.ConvertPointer(16), nullptr);
  EXPECT_EQ(map.ConvertPointer(-1), nullptr);
  map.SetMemL(13, 7);  // ignored
  // Bytes 13 to 15 are still zero, so none of the refused write landed.
  EXPECT_EQ(map.GetMemL(12), 0);
  // HandleException answers true for index 15, inside the map, and false at 16.
  EXPECT_TRUE(map.HandleException(nullptr, 15));
  EXPECT_FALSE(map.HandleException(nullptr, 16));
}

TEST_F(StreamMemListTest, WritesOutsideTheRegionRaiseNamingItAndTheRange) {
  // The name starts with bounds so that the message can be searched for it.
  TFlexibleSizeMap map(u"bounds" + Name(), 16);
  const char bytes[8] = {};
  map.WriteToMemmap(bytes, 16, 0);  // at the end, nothing: allowed
  struct Case {
    int32_t index, count;
    const char* range;
  } cases[] = {{12, 8, "12 to 20"}, {-1, 2, "-1 to 1"}, {17, 0, "17 to 17"}, {0, -1, "0 to -1"}};
  for (const Case& c : cases) {
    try {
      map.WriteToMemmap(bytes, c.index, c.count);
      ADD_FAILURE() << c.range;
    } catch (const EMemmapRangeError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("tavvel_compartilharbounds"), std::string::npos) << message;
      EXPECT_NE(message.find(c.range), std::string::npos) << message;
    }
  }
  // The refused write from 12 to 20 left bytes 12 to 15 untouched.
  EXPECT_EQ(map.GetMemL(12), 0);
}

TEST_F(StreamMemListTest, ADescendantWritingMoreOrLessThanItDeclaresCopiesFalse) {
  // A declared size off by one either way from what is written fails the copy. The size word stays
  // 0, so the peer sees nothing.
  for (const int32_t error : {-1, 1}) {
    const std::u16string name = Name();
    ByteStringMemList writer(name);
    writer.Append("abc");
    writer.size_error = error;
    EXPECT_FALSE(writer.CopyToMemmap()) << error;
    EXPECT_EQ(writer.memmap->GetMemL(0), 0) << error;  // nothing published
    EXPECT_EQ(PeerLoad(name), "false 0\n");
  }
}

TEST_F(StreamMemListTest, ListsTooLargeForTheSizeWordAreRefused) {
  ByteStringMemList writer(Name());
  writer.Append("x");
  // The single item declares 4 + 1 + INT32_MAX - 8 = INT32_MAX - 3 bytes, too many for the size
  // word.
  writer.size_error = INT32_MAX - 8;
  EXPECT_FALSE(writer.CopyToMemmap());
  TFlexibleSizeMap map(Name(), 4);
  // Checksize refuses that size and a negative one, and leaves the map at 4 bytes.
  EXPECT_FALSE(map.Checksize(INT32_MAX - 3));
  EXPECT_FALSE(map.Checksize(-1));
  EXPECT_EQ(map.Size(), 4);
}

}  // namespace
