// The small value types that the library passes around: fixed-capacity
// UTF-16 arrays embedded in stored settings records, the pair and triple
// records that lists and sorts carry, dynamic arrays and four enumerations.
//
// Each fixed-capacity array holds one element more than its name says, so a
// terminating zero always fits. Records that embed them are written to disk
// byte for byte, so element counts and sizes are part of those file formats
// and are checked below. Records with strings are in-memory values only.
// Field types: Integer is int32_t, Cardinal uint32_t, a date-time a double
// counting days from 30 December 1899.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Useful_classes {
class TUsefulBaseListObject;  // The base of every list holder.
}

namespace Basic_types {

// Fixed-capacity wide-character arrays (capacity includes the terminator).
using maxpathwidechar = std::array<char16_t, 261>;
using fourhundredwidechar = std::array<char16_t, 401>;
using twohundred22widechar = std::array<char16_t, 223>;
using twohundredwidechar = std::array<char16_t, 201>;
using hundredandtwentytwowidechar = std::array<char16_t, 123>;
using hundredwidechar = std::array<char16_t, 101>;
using ninety_ninewidechar = std::array<char16_t, 100>;
using eightywidechar = std::array<char16_t, 81>;
using sixtywidechar = std::array<char16_t, 61>;
using fiftywidechar = std::array<char16_t, 51>;
using fortywidechar = std::array<char16_t, 41>;
using thirtywidechar = std::array<char16_t, 31>;
using twentywidechar = std::array<char16_t, 21>;
using tenwidechar = std::array<char16_t, 11>;
using fourwidechar = std::array<char16_t, 5>;
using threewidechar = std::array<char16_t, 4>;
using twowidechar = std::array<char16_t, 3>;
using onewidechar = std::array<char16_t, 2>;
using eightychar = std::array<char, 81>;

// Element counts and byte sizes are part of stored record layouts.
template <typename A, size_t N, size_t Bytes>
constexpr bool kStoredArray =
    std::tuple_size_v<A> == N &&
    sizeof(A) == Bytes&& std::is_trivially_copyable_v<A>&& std::is_standard_layout_v<A>;
static_assert(kStoredArray<maxpathwidechar, 261, 522>);
static_assert(kStoredArray<fourhundredwidechar, 401, 802>);
static_assert(kStoredArray<twohundred22widechar, 223, 446>);
static_assert(kStoredArray<twohundredwidechar, 201, 402>);
static_assert(kStoredArray<hundredandtwentytwowidechar, 123, 246>);
static_assert(kStoredArray<hundredwidechar, 101, 202>);
static_assert(kStoredArray<ninety_ninewidechar, 100, 200>);
static_assert(kStoredArray<eightywidechar, 81, 162>);
static_assert(kStoredArray<sixtywidechar, 61, 122>);
static_assert(kStoredArray<fiftywidechar, 51, 102>);
static_assert(kStoredArray<fortywidechar, 41, 82>);
static_assert(kStoredArray<thirtywidechar, 31, 62>);
static_assert(kStoredArray<twentywidechar, 21, 42>);
static_assert(kStoredArray<tenwidechar, 11, 22>);
static_assert(kStoredArray<fourwidechar, 5, 10>);
static_assert(kStoredArray<threewidechar, 4, 8>);
static_assert(kStoredArray<twowidechar, 3, 6>);
static_assert(kStoredArray<onewidechar, 2, 4>);
static_assert(kStoredArray<eightychar, 81, 81>);
static_assert(alignof(maxpathwidechar) == 2 && alignof(eightychar) == 1);

// Records of a string and small values.
struct TStringAndIntegerRec {
  std::u16string s;
  int32_t i = 0;
};
struct TStringAndBooleanRec {
  std::u16string s;
  bool OK = false;
};
struct TStringAndTwoIntegersRec {
  std::u16string s;
  int32_t n1 = 0;
  int32_t n2 = 0;
};
struct T2StringsAnd2IntegersRec {
  int32_t int1 = 0;
  int32_t int2 = 0;
  std::u16string s1;
  std::u16string s2;
};
struct TStringIntAndBoolean {
  std::u16string w;
  int32_t i = 0;
  bool b = false;
};
struct TConvertedStringAnd2BooleansRec {
  std::u16string converted;
  bool convert_it = false;
  bool chuck = false;
};
struct TTwoStringsRec {
  std::u16string first;
  std::u16string second;
};
struct TWordAndFreq {
  std::u16string w;
  int32_t f = 0;
};
struct TWordAndBoolean {
  std::u16string w;
  bool b = false;
};
struct TWordFreqAndSourceNum {
  std::u16string w;
  int32_t f = 0;
  int32_t source_num = 0;
};
struct TStringColumnAndColourRec {
  int32_t column_number = 0;
  int32_t background_colour = 0;
  std::u16string s;
};

// Records of integers. `long` and `int` are keywords here, hence the
// trailing underscore on those two field names.
struct TSmall_and_long_rec {
  int16_t small = 0;
  int32_t long_ = 0;
};
struct T2_longint_rec {
  int32_t long0 = 0;
  int32_t long1 = 0;
};
struct T3_longint_rec {
  int32_t long0 = 0;
  int32_t long1 = 0;
  int32_t long2 = 0;
};
struct T4_longint_rec {
  int32_t long0 = 0;
  int32_t long1 = 0;
  int32_t long2 = 0;
  int32_t long3 = 0;
};
using p2_longint_rec = T2_longint_rec*;
using p3_longint_rec = T3_longint_rec*;
using p4_longint_rec = T4_longint_rec*;
struct T2_Int64_rec {
  int64_t Int64_1 = 0;
  int64_t Int64_2 = 0;
};
struct Tdouble_cardinal_rec {
  uint32_t card1 = 0;
  uint32_t card2 = 0;
};
struct TTriple_cardinal_rec {
  uint32_t card1 = 0;
  uint32_t card2 = 0;
  uint32_t card3 = 0;
};
struct TTriple_integer_rec {
  int32_t intg1 = 0;
  int32_t intg2 = 0;
  int32_t intg3 = 0;
};
struct TIntegerAndCardinalRec {
  int32_t freq = 0;
  uint32_t value = 0;
};
using PIntegerAndCardinalRec = TIntegerAndCardinalRec*;
struct TIntegerAnd2CardinalsRec {
  int32_t freq = 0;
  Tdouble_cardinal_rec value;
};
using PIntegerAnd2CardinalsRec = TIntegerAnd2CardinalsRec*;
struct TIntegerAnd3CardinalsRec {
  int32_t freq = 0;
  TTriple_cardinal_rec value;
};
using PIntegerAnd3CardinalsRec = TIntegerAnd3CardinalsRec*;
struct TIntegerAndBooleanRec {
  int32_t value = 0;
  bool b = false;
};
struct TIntegerAndSingleRec {
  int32_t int_ = 0;
  float s = 0;
};
struct TCardinalAndFreq {
  uint32_t c = 0;
  int32_t f = 0;
};
struct TTypeAndTokenRec {
  int32_t types = 0;
  int32_t tokens = 0;
};
struct TYearMonthDay {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};
struct TYrMmDyHrMn {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
};

// Records with a pointer. The pointers are never owned.
struct TIntegerAndPointerRec {
  int32_t v = 0;
  void* p = nullptr;
};
struct TCardinalAndPointerRec {
  uint32_t c = 0;
  void* p = nullptr;
};
struct TPointerAnd2CardinalsRec {
  void* p = nullptr;
  uint32_t Item1 = 0;
  uint32_t Item2 = 0;
};
struct TIndexAndPointerRec {
  int32_t index = 0;
  void* p = nullptr;
};
struct TIndexAndObjRec {
  int32_t index = 0;
  Useful_classes::TUsefulBaseListObject* holder = nullptr;
};
struct T2_Pointer {
  void* p1 = nullptr;
  void* p2 = nullptr;
};

// File-information records.
struct TMySearchRec {
  double DateTime = 0;
  int32_t Size = 0;
  int32_t Attr = 0;  // File-system attribute bits.
  int16_t Number_Within_Zip = 0;
  std::u16string ShortName;
};
struct TMySimpleSearchRec {
  double DateTime = 0;
  int32_t Size = 0;
  int32_t folder_number = 0;
  std::u16string ShortName;
};

struct TBooleanArrayRec {
  std::vector<bool> bools;
};

// Sizes of the records of plain values; they are copied and stored whole.
template <typename R, size_t Bytes>
constexpr bool kPlainRecord =
    sizeof(R) == Bytes&& std::is_trivially_copyable_v<R>&& std::is_standard_layout_v<R>;
static_assert(kPlainRecord<TSmall_and_long_rec, 8>);
static_assert(kPlainRecord<T2_longint_rec, 8>);
static_assert(kPlainRecord<T3_longint_rec, 12>);
static_assert(kPlainRecord<T4_longint_rec, 16>);
static_assert(kPlainRecord<T2_Int64_rec, 16>);
static_assert(kPlainRecord<Tdouble_cardinal_rec, 8>);
static_assert(kPlainRecord<TTriple_cardinal_rec, 12>);
static_assert(kPlainRecord<TTriple_integer_rec, 12>);
static_assert(kPlainRecord<TIntegerAndCardinalRec, 8>);
static_assert(kPlainRecord<TIntegerAnd2CardinalsRec, 12>);
static_assert(kPlainRecord<TIntegerAnd3CardinalsRec, 16>);
static_assert(kPlainRecord<TIntegerAndBooleanRec, 8>);
static_assert(kPlainRecord<TIntegerAndSingleRec, 8>);
static_assert(kPlainRecord<TCardinalAndFreq, 8>);
static_assert(kPlainRecord<TTypeAndTokenRec, 8>);
static_assert(kPlainRecord<TYearMonthDay, 12>);
static_assert(kPlainRecord<TYrMmDyHrMn, 20>);
static_assert(kPlainRecord<TIntegerAndPointerRec, 2 * sizeof(void*)>);
static_assert(kPlainRecord<TCardinalAndPointerRec, 2 * sizeof(void*)>);
static_assert(kPlainRecord<TPointerAnd2CardinalsRec, 2 * sizeof(void*)>);
static_assert(kPlainRecord<TIndexAndPointerRec, 2 * sizeof(void*)>);
static_assert(kPlainRecord<TIndexAndObjRec, 2 * sizeof(void*)>);
static_assert(kPlainRecord<T2_Pointer, 2 * sizeof(void*)>);

// Dynamic arrays.
template <typename T>
using TArray = std::vector<T>;
using TArray_of_Array_Of_integer = std::vector<std::vector<int32_t>>;

// Enumerations; the ordinals are stored, so they never change.
enum TMySimpleSearchRecSort : uint8_t { ss_none, ss_date, ss_size, ss_folder, ss_shortname };
enum TNormalOrSpecial : uint8_t { t_normal, t_special };
enum Tkw_fnames_order : uint8_t { little_text, reference_corpus };
enum TStartingOrFinishing : uint8_t { t_starting, t_finishing };
static_assert(ss_shortname == 4 && t_special == 1 && reference_corpus == 1 && t_finishing == 1);
static_assert(sizeof(TMySimpleSearchRecSort) == 1 && sizeof(TNormalOrSpecial) == 1 &&
              sizeof(Tkw_fnames_order) == 1 && sizeof(TStartingOrFinishing) == 1);

}  // namespace Basic_types
