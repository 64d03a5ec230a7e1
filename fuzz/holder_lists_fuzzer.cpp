// Holder-list and string-list streams, and ReadAString. The first byte picks
// the list kind; the rest is its stream. A list that reads a stream whole
// must write it back in a form that reads back to the same bytes.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "containers/Useful_classes.h"
#include "support/Fuzz_support.h"

namespace {

using namespace Useful_classes;
using Platform::TMemoryStream;

// One way to read a stream and write back what was read.
struct Kind {
  std::function<bool(TMemoryStream& in, TMemoryStream& out)> read_and_save;
  std::function<void(TMemoryStream& out)> write_seed;
  bool count_only = false;  // holders without a stream form
};

// A list of holders: read, and save what was read.
template <typename List>
bool ReadAndSave(TMemoryStream& in, TMemoryStream& out) {
  List list;
  const bool whole = list.ReadFromStream(in);
  list.SaveToStream(out);
  return whole;
}

template <typename List>
Kind ListKind(std::function<void(List&)> fill, bool count_only = false) {
  return {ReadAndSave<List>,
          [fill](TMemoryStream& out) {
            List list;
            fill(list);
            list.SaveToStream(out);
          },
          count_only};
}

template <bool kObjects>
Kind SaveStringListKind() {
  return {[](TMemoryStream& in, TMemoryStream& out) {
            TMySaveStringList list(kObjects);
            list.LoadFromStream(in);  // raises on anything short or bad
            list.SaveToStream(out);
            return true;
          },
          [](TMemoryStream& out) {
            TMySaveStringList list(kObjects);
            list.AddObjectAsInteger(u"alpha", 7);
            list.AddObjectAsInteger(u"", -1);
            list.AddObjectAsInteger(u"\u00e9t\u00e9", 2);
            list.SaveToStream(out);
          }};
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      ListKind<TVTLongintList>([](auto& l) { l.AddOne(3), l.AddOne(-1), l.AddOne(9); }),
      ListKind<TCardinalList>([](auto& l) { l.AddOne(3u), l.AddOne(0xFFFFFFFFu); }),
      ListKind<TVTInt64List>([](auto& l) { l.AddOne(int64_t{1} << 40), l.AddOne(-5); }),
      ListKind<TIntegerAndSingleList>([](auto& l) {
        l.AddOne({4, 0.5f}), l.AddOne({1, -2.f});
      }),
      ListKind<TCardinalAndFreqList>([](auto& l) {
        l.AddOneOrIncFreq({5, 1});
      }),
      ListKind<TIntegerAnd3CardinalsList>([](auto& l) {
        l.AddOne({9, {1, 2, 3}});
      }),
      ListKind<TStringColumnAndColourList>([](auto& l) {
        l.AddOne({2, 0xFF, u"red"});
      }),
      ListKind<T2StringsAnd2IntegersList>([](auto& l) {
        l.AddOne({1, 2, u"one", u"two"});
      }),
      ListKind<TWordFreqAndSourceNumList>(
          [](auto& l) {
            l.AddOne({u"w", 3, 1});
          },
          true),
      ListKind<T2LongintList>(
          [](auto& l) {
            l.AddOne({1, 2});
          },
          true),
      ListKind<T3LongintList>(
          [](auto& l) {
            l.AddOne({1, 2, 3});
          },
          true),
      ListKind<T4LongintList>(
          [](auto& l) {
            l.AddOne({1, 2, 3, 4});
          },
          true),
      ListKind<TDoublePointerList>([](auto& l) { l.AddOne({}); }, true),
      SaveStringListKind<true>(),
      SaveStringListKind<false>(),
      // TSmallintList: a count, then the values.
      {[](TMemoryStream& in, TMemoryStream& out) {
         int32_t n = 0;
         if (!Platform::ReadValue(in, n)) return false;
         TSmallintList list;
         const bool whole = list.ReadFromStream(n, in);
         Platform::WriteValue(out, list.Count());
         list.SaveToStream(out);
         return whole;
       },
       [](TMemoryStream& out) {
         TSmallintList list;
         list.Add(-3), list.Add(700);
         Platform::WriteValue(out, list.Count());
         list.SaveToStream(out);
       }},
      // ReadAString: up to a limit taken from the input.
      {[](TMemoryStream& in, TMemoryStream& out) {
         bool complete = false;
         std::u16string s = ReadAString(in, global_string_safety_limit, complete);
         if (complete) WriteAString(out, s);
         return complete;
       },
       [](TMemoryStream& out) { WriteAString(out, u"a string \u263a"); }},
  };
  return kinds;
}

// A stored count that asks for more zeroed holders than the input could
// describe is read as the format says (up to 2^22 holders), which costs
// seconds; inputs that ask for more than a few thousand are left alone.
bool TooManyZeroedHolders(const Kind& kind, const uint8_t* data, size_t size) {
  if (!kind.count_only || size < 4) return false;
  int32_t count = 0;
  std::memcpy(&count, data, 4);
  return count > 4096;
}

}  // namespace

namespace Fuzz_support {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (size_t k = 0; k < Kinds().size(); ++k) {
    TMemoryStream out;
    Kinds()[k].write_seed(out);
    seeds.push_back(std::string(1, static_cast<char>(k)) + Bytes(out));
  }
  return seeds;
}

}  // namespace Fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Kind& kind = Kinds()[data[0] % Kinds().size()];
  if (TooManyZeroedHolders(kind, data + 1, size - 1)) return 0;
  TMemoryStream in, first, second;
  Fuzz_support::Load(in, data + 1, size - 1);
  try {
    if (!kind.read_and_save(in, first)) return 0;
    first.SetPosition(0);
    kind.read_and_save(first, second);
  } catch (const Platform::Exception&) {
    return 0;
  }
  if (Fuzz_support::Bytes(first) != Fuzz_support::Bytes(second)) {
    std::fprintf(stderr, "a list read back from its own stream wrote different bytes\n");
    std::abort();
  }
  return 0;
}
