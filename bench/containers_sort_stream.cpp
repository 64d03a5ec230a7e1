// Sorting a million items with T3SortYieldingList, side by side with
// std::sort using the same key comparison on the same items in the same
// starting order; and a million holders saved to and loaded from a memory
// stream (16-byte records, two integers and two words, single integers).
//
// The sort items are separate heap objects reached through pointers, as the
// suite's hit lists are: three integer keys with long runs of equal values
// on the first two, and a word.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "containers/Sortablelists.h"
#include "containers/Useful_classes_holders.h"
#include "platform/Streams.h"

namespace {

// 1 << 20 is 1,048,576 items, the count for the sort list and for each holder list.
constexpr int32_t kItems = 1 << 20;
// Sort variables 0 to 2 select k[0] to k[2], and 3 selects the word, just past the integer keys.
constexpr int32_t kStringKey = 3;

// id is the item's creation index, 0 to kItems - 1, and Restart uses it as a slot number to put
// items back in a fixed order.
struct Item {
  int32_t id;
  int32_t k[3];
  std::u16string word;
};

// Returns -1, 0 or 1. For var 3 the words compare code unit by code unit, so u"ab" against u"b"
// gives -1 and u"abc" against u"ab" gives 1. Any other var indexes k directly, so it must be 0, 1
// or 2.
inline int32_t CompareKey(const Item& a, const Item& b, int32_t var) {
  if (var == kStringKey) {
    const int c = a.word.compare(b.word);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a.k[var] < b.k[var] ? -1 : (a.k[var] > b.k[var] ? 1 : 0);
}

// The owner: SetBase captures the base item, the comparison reads the
// current sort variable.
class HitList : public Sortablelists::T3SortYieldingList<Item> {
 public:
  // The second argument is ignored. Only the pointer is kept, and Compare's lambda measures each
  // item against it.
  void SetBase(Item* P, int32_t) override { base_ = P; }
  // The lambda reads current_sort_var on every call instead of capturing it, so one lambda serves
  // each key of a treble sort as the sort moves from key to key. It dereferences base_, so SetBase
  // must have run first.
  auto Compare() {
    return [this](Item* a) { return CompareKey(*a, *base_, current_sort_rec().current_sort_var); };
  }

 private:
  // Not owned: it points at an item the list holds.
  const Item* base_ = nullptr;
};

// Four to eleven letters, each from 'a' to 'z'.
std::u16string RandomWord(std::mt19937& rng) {
  std::u16string w(4 + rng() % 8, u'a');
  for (char16_t& c : w) c = static_cast<char16_t>(u'a' + rng() % 26);
  return w;
}

// One list of kItems items and a fixed shuffled order to restart from.
struct Fixture {
  // The fixed seed gives the same items and order on every run. k[0] and k[1] take 1000 values
  // each, so about 1049 items share each k[0] value and the first key alone settles little. k[2]
  // spans the full 32-bit range and breaks nearly every remaining tie. The shuffle draws from the
  // same generator after the items, so the order is fixed too.
  Fixture() {
    std::mt19937 rng(42);
    for (int32_t i = 0; i < kItems; ++i) {
      auto item = std::make_unique<Item>();
      item->id = i;
      item->k[0] = static_cast<int32_t>(rng() % 1000);
      item->k[1] = static_cast<int32_t>(rng() % 1000);
      item->k[2] = static_cast<int32_t>(rng());
      item->word = RandomWord(rng);
      list.Add(std::move(item));
    }
    order.resize(kItems);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    list.SetAscending(true, true, true);
  }
  // Puts the list's items into the shuffled starting order.
  void Restart() {
    // Emptying from the last index and parking each item at its id slot undoes whatever order the
    // last sort left. Re-adding in the shuffled order then rebuilds the same permutation for every
    // timed run.
    std::vector<std::unique_ptr<Item>> by_id(kItems);
    while (list.Count() > 0) {
      std::unique_ptr<Item> item = list.Extract(list.Count() - 1);
      by_id[static_cast<size_t>(item->id)] = std::move(item);
    }
    for (int32_t id : order) list.Add(std::move(by_id[static_cast<size_t>(id)]));
  }
  // Plain pointers in the list's current order. The list keeps ownership, so they stay valid only
  // while the items stay in it.
  std::vector<Item*> Pointers() const {
    std::vector<Item*> v(kItems);
    for (int32_t i = 0; i < kItems; ++i) v[static_cast<size_t>(i)] = list.Items(i);
    return v;
  }
  HitList list;
  std::vector<int32_t> order;
};

Fixture& TheFixture() {
  // Built on first call and shared by all five sort benchmarks, so the million allocations happen
  // once, outside any timed loop.
  static Fixture fixture;
  return fixture;
}

void BM_T3Sort_ThreeIntegerKeys(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    // Timing pauses over Restart so that only the sort is measured.
    state.PauseTiming();
    f.Restart();
    state.ResumeTiming();
    // Keys 0, 1, 2: k[0] first, ties on it go to k[1], then to k[2].
    f.list.DoATrebleSort(f.list.Compare(), 0, 1, 2);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_T3Sort_ThreeIntegerKeys_StdFunction(benchmark::State& state) {
  Fixture& f = TheFixture();
  auto typed = f.list.Compare();
  // The same typed comparison wrapped as a function on void* and cast back to Item*. The only
  // change from the benchmark above is the cost of calling through this wrapper.
  const Mykpsmall::TCompareFunctOfObject compare = [typed](void* a) {
    return typed(static_cast<Item*>(a));
  };
  for (auto _ : state) {
    state.PauseTiming();
    f.Restart();
    state.ResumeTiming();
    f.list.DoATrebleSort(compare, 0, 1, 2);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_StdSort_ThreeIntegerKeys(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.Restart();
    // Pointers is built while paused, so copying a million pointers is not timed.
    std::vector<Item*> v = f.Pointers();
    state.ResumeTiming();
    std::sort(v.begin(), v.end(), [](const Item* a, const Item* b) {
      // Lexicographic over the three keys, as in the treble sort. For items (5, 2, 9) and (5, 7,
      // 1), k[0] ties and k[1] gives 2 < 7, so the first comes earlier. A full tie returns false,
      // as strict ordering needs.
      for (int32_t var = 0; var < 3; ++var) {
        const int32_t c = CompareKey(*a, *b, var);
        if (c != 0) return c < 0;
      }
      return false;
    });
    // Keeps the sorted vector observable so the sort is not dropped.
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_T3Sort_StringKey(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.Restart();
    state.ResumeTiming();
    // One key only, the word, so every comparison is a string comparison.
    f.list.DoASingleSort(f.list.Compare(), kStringKey);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_StdSort_StringKey(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.Restart();
    std::vector<Item*> v = f.Pointers();
    state.ResumeTiming();
    std::sort(v.begin(), v.end(),
              [](const Item* a, const Item* b) { return CompareKey(*a, *b, kStringKey) < 0; });
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// Saving and loading a million holders through a memory stream.

template <typename List>
List& HolderList();

template <>
Useful_classes::TIntegerAnd3CardinalsList& HolderList() {
  // Filled only on first call, with seed 5, and then shared by the save and load benchmarks. Each
  // record is one int32 and three uint32, the 16 bytes named above. Braced initialisers evaluate
  // left to right, so each draw lands in the same field on every run.
  static Useful_classes::TIntegerAnd3CardinalsList list;
  if (list.Count() == 0) {
    std::mt19937 rng(5);
    auto u32 = [&rng] { return static_cast<uint32_t>(rng()); };
    for (int32_t i = 0; i < kItems; ++i)
      list.AddOne({static_cast<int32_t>(rng()), {u32(), u32(), u32()}});
  }
  return list;
}

template <>
Useful_classes::TVTLongintList& HolderList() {
  // Seed 6, one int32 per holder.
  static Useful_classes::TVTLongintList list;
  if (list.Count() == 0) {
    std::mt19937 rng(6);
    for (int32_t i = 0; i < kItems; ++i) list.AddOne(static_cast<int32_t>(rng()));
  }
  return list;
}

template <>
Useful_classes::T2StringsAnd2IntegersList& HolderList() {
  static Useful_classes::T2StringsAnd2IntegersList list;
  if (list.Count() == 0) {
    std::mt19937 rng(7);
    for (int32_t i = 0; i < kItems; ++i)
      list.AddOne({static_cast<int32_t>(rng()), static_cast<int32_t>(rng()), RandomWord(rng),
                   RandomWord(rng)});
  }
  return list;
}

template <typename List>
void BM_SaveHolders(benchmark::State& state) {
  // Each iteration saves into a new empty stream, so each save writes the whole list. bytes keeps
  // the last size, and the byte rate counts that size for every iteration.
  List& list = HolderList<List>();
  int64_t bytes = 0;
  for (auto _ : state) {
    Platform::TMemoryStream stream;
    if (!list.SaveToStream(stream)) state.SkipWithError("save failed");
    bytes = stream.Size();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["holders"] = kItems;
}

template <typename List>
void BM_LoadHolders(benchmark::State& state) {
  Platform::TMemoryStream stream;
  // Saved once, untimed, and every iteration then reads this one stream.
  HolderList<List>().SaveToStream(stream);
  for (auto _ : state) {
    // Building the empty list is timed with the load. Only its destruction is paused.
    auto list = std::make_unique<List>();
    // The previous read left the position at the end, so it is rewound before each load.
    stream.SetPosition(0);
    // The count check also catches a read that reports success but loads fewer holders.
    if (!list->ReadFromStream(stream) || list->Count() != kItems)
      state.SkipWithError("load failed");
    state.PauseTiming();  // freeing is not part of loading
    list.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * stream.Size());
  state.counters["holders"] = kItems;
}

// Millisecond units, since each run handles about a million items.
BENCHMARK(BM_T3Sort_ThreeIntegerKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T3Sort_ThreeIntegerKeys_StdFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_ThreeIntegerKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T3Sort_StringKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort_StringKey)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SaveHolders, Useful_classes::TIntegerAnd3CardinalsList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadHolders, Useful_classes::TIntegerAnd3CardinalsList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SaveHolders, Useful_classes::T2StringsAnd2IntegersList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadHolders, Useful_classes::T2StringsAnd2IntegersList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SaveHolders, Useful_classes::TVTLongintList)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LoadHolders, Useful_classes::TVTLongintList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
