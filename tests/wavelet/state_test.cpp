/*
 * Tests the wavelet state record through its life: it is set up from a built-in family or from the
 * caller's filters, read back, checked by the transforms and freed. The family tests compare
 * lengths, offsets and taps with formulas and known values. The typed fixture then repeats its
 * tests for float, double and short, where Api<T> selects the functions and Pick the value that
 * belongs to the type. Failing calls are pinned by message and source line, and rows with several
 * faults at once fix the order of the checks.
 */
#include <climits>
#include <numeric>

#include "wavelet/wavelets.h"

namespace vek::test::wavelet {
namespace {

constexpr char kFile[] = "vekwlt";
// The message texts are compared to the letter, doubled spaces and odd quoting included.
constexpr char kNullState[] = "'NULL' pointer in 'wtState' argument was passed!";
constexpr char kNullLenDec[] = "'NULL' pointer in 'len_dec' argument was passed!";
constexpr char kNullTaps[] = "*tap_filt[] = 'NULL' argument was passed!";
constexpr char kBadLen[] =
    "Not correct 'len' argument was passed! 'len' argument must be greater than or equal 2!";
constexpr char kLowLevel[] =
    "Not correct 'level' argument was passed! Level must be  greater than or equal 0!";
constexpr char kHighLevel[] =
    "Not correct 'level' argument was passed! 2^level can not be  greater than or equal 2*len!";
constexpr char kBadType[] = "Not correct 'wtType' argument was passed!";
constexpr char kBadPar1[] = "Not correct par1 argument was passed!";
constexpr char kBadPar2[] = "Not correct 'par2' argument was passed!";
constexpr char kNoMemory[] = "No working wavelet memory!";

// Callers provide the record themselves, so its size is part of the binary interface, and a new or
// widened field must not change it.
static_assert(sizeof(wtState) == (sizeof(void*) == 8 ? 240 : 216));

// Compares the padding too, so it holds only for records whose bytes were all cleared, by memset
// or by vekWtFree.
bool IsZeroed(const wtState& st) {
  const auto* bytes = reinterpret_cast<const char*>(&st);
  return std::all_of(bytes, bytes + sizeof st, [](char byte) { return byte == 0; });
}

// A record as it may lie on the stack.
wtState Unwritten() {
  wtState st;
  // Leaves the pointers non-null and meaningless, so that an initialiser that trusted or freed old
  // contents would fail.
  std::memset(&st, 1, sizeof st);
  return st;
}

// The lengths and the offsets of a family's filters.
std::pair<Four, Four> Shape(Family f) {
  // The four filters share one length, and the offsets of the last two mirror those of the first
  // two: 24 taps with offset 20 give {20, 20, 3, 3}.
  const auto orthogonal = [](int len, int a) {
    return std::pair(Four{len, len, len, len}, Four{a, a, len - 1 - a, len - 1 - a});
  };
  // s and d are the lengths of the short and the long spline filters. {6, 2, 4} gives s = 3 and d
  // = 9, hence lengths {3, 9, 9, 3} and offsets {1, 3, 4, 2}. Type 7 swaps the two roles.
  const int p = f.par1, q = f.par2, s = p + 1, d = p + 2 * q - 1;
  const int spline = p == 1 ? 0 : 1, dual = p == 3 ? q : q - 1;
  switch (f.wtType) {
    case 1:
      return orthogonal(2, 1);
    case 2:
      return orthogonal(2 * p, (p + 3) / 4);
    case 3:
      return orthogonal(2 * p + 6, std::array{3, 4, 5, 8, 8, 9, 9}[p - 1]);
    case 4:
      return orthogonal(6 * p, std::array{4, 4, 6, 8, 10}[p - 1]);
    case 5:
      return orthogonal(24, 20);
    case 6:
      return {{s, d, d, s}, {spline, dual, dual + 1, spline + 1}};
    case 7:
      return {{d, s, s, d}, {dual, spline, spline + 1, dual + 1}};
    default:
      // Types 8 and 9 have the shapes of {6, 2, 2} and {6, 3, 3}, so 8 has the lengths {3, 5, 5,
      // 3}.
      return Shape({6, f.wtType - 6, f.wtType - 6});
  }
}

TEST(WaveletFamilies, HaveTheirShapesAndSums) {
  ASSERT_EQ(AllFamilies().size(), 50u);
  for (const Family f : AllFamilies()) {
    SCOPED_TRACE(testing::Message() << f);
    const Record<double> st(f, 8, 1);
    const Record<float> single(f, 8, 1);
    const Record<short> word(f, 8, 1);
    EXPECT_EQ(st.wtClass, f.wtType <= 5 ? 1 : 2);
    EXPECT_EQ(std::pair(std::to_array(st.len_filt), std::to_array(st.ofs_filt)), Shape(f));
    for (int i = 0; i < 4; ++i) {
      const std::vector taps = st.Taps(i);
      // Odd filters sum to zero except in type 5, whose taps leave 9e-5 for filter 1 and 1.8e-4
      // for filter 3. Even filters sum to 1 + i / 2 in integer division, so 1 for filter 0 and 2
      // for filter 2.
      const double highSum = f.wtType == 5 ? 4.5e-5 * (i + 1) : 0;
      const double sum = std::abs(std::accumulate(taps.begin(), taps.end(), 0.0));
      EXPECT_NEAR(sum, i % 2 ? highSum : 1 + i / 2, i % 2 && f.wtType == 5 ? 2e-6 : 2e-8);
      // Float taps must be the double taps narrowed once, and the short record uses the same
      // floats.
      EXPECT_TRUE(Same(single.Taps(i), std::vector<float>(taps.begin(), taps.end())));
      EXPECT_TRUE(Same(word.Taps(i), single.Taps(i)));
    }
  }
}

TEST(WaveletFamilies, HaveTheirKnownTaps) {
  const struct {
    Family family;
    double denominator;
    std::vector<double> taps[4];
  } kCases[] = {
      {{2, 1}, 2, {{1, 1}, {1, -1}, {2, 2}, {-2, 2}}},
      {{7, 1, 1}, 2, {{1, 1}, {-1, 1}, {2, 2}, {2, -2}}},
      {{8}, 8, {{2, 4, 2}, {-1, -2, 6, -2, -1}, {-2, 4, 12, 4, -2}, {-4, 8, -4}}},
      {{6, 1, 3}, 16, {{8, 8}, {1, 1, -8, 8, -1, -1}, {-2, 2, 16, 16, 2, -2}, {16, -16}}},
      {{7, 1, 3}, 16, {{-1, 1, 8, 8, 1, -1}, {-8, 8}, {16, 16}, {-2, -2, 16, -16, 2, 2}}},
      {{9},
       64,
       {{8, 24, 24, 8},
        {3, 9, -7, -45, 45, 7, -9, -3},
        {6, -18, -14, 90, 90, -14, -18, 6},
        {-16, 48, -48, 16}}},
  };
  for (const auto& c : kCases) {
    const Record<double> st(c.family, 8, 1);
    for (int i = 0; i < 4; ++i) {
      std::vector taps = st.Taps(i);
      // The denominators are powers of two, so the product is exact and can be compared without a
      // tolerance.
      for (double& tap : taps) tap *= c.denominator;
      EXPECT_TRUE(Same(taps, c.taps[i])) << c.family << ", filter " << i;
    }
  }
  const double r = std::sqrt(3.0);
  EXPECT_TRUE(Near(Record<double>({2, 2}, 8, 1).Taps(0),
                   {(1 + r) / 8, (3 + r) / 8, (3 - r) / 8, (1 - r) / 8}, 2e-16));
  const std::vector longest = Record<double>({2, 10}, 8, 1).Taps(0);
  EXPECT_EQ(longest.front(), 0.018858578796120688);
  EXPECT_EQ(longest.back(), -0.000009379207813750205);
}

TEST(WaveletFamilies, HaveTheirVanishingMoments) {
  for (const Family f : AllFamilies()) {
    // Type 5 has to stay out, since its high filter does not even sum to zero.
    if (f.wtType < 2 || f.wtType > 4) continue;
    const std::vector high = Record<double>(f, 8, 1).Taps(1);
    const int moments = f.wtType == 2 ? f.par1 : f.wtType == 3 ? f.par1 + 3 : 2 * f.par1;
    for (int m = 0; m < moments; ++m) {
      double sum = 0;
      // Dividing n by the filter length keeps the powers below 1, so one bound serves high moments
      // too, and it does not move a sum that is zero. For m = 0, pow(0, 0) is 1, so the first tap
      // counts.
      for (double n = 0; const double tap : high) sum += tap * std::pow(n++ / high.size(), m);
      EXPECT_NEAR(sum, 0, f.wtType == 2 ? 1e-15 : 1e-9) << f << ", moment " << m;
    }
  }
}

template <class T>
struct WaveletState : testing::Test {
  using Tap = typename Api<T>::Tap;

  WaveletState() { std::memset(&st, 0, sizeof st); }  // With its padding, for IsZeroed.

  // Expects one report, at the line for float, double or short.
  void Expect(const char* operation, const char* message, int s, int d, int w,
              VekStatus status = VEK_STATUS_BAD_ARGUMENT, Here here = {}) {
    // The temporary name string lives until the end of the whole call, so its c_str() is valid
    // while Expect reads it.
    reports.Expect({{status, Api<T>::Name(operation).c_str(), message, Api<T>::Pick(s, d, w)}},
                   here);
  }

  VekStatus InitUser(int len, int level, wtState* record, int* count) {
    return Api<T>::InitUserFilter(user.taps, user.lengths.data(), user.offsets.data(), len, level,
                                  record, count);
  }

  void SetState(int wtType, int dataOrder, int level) {
    // Passes family parameters and user filters together; wtType decides which of them the record
    // takes.
    Api<T>::SetState(&st, wtType, 2, 4, dataOrder, level, user.taps, user.lengths.data(),
                     user.offsets.data());
  }

  ReportRecorder reports{kFile};
  // The lengths all differ, and so do the offsets, so two swapped entries show up. Three of the
  // offsets are the largest allowed, length - 1.
  UserFilters<Tap> user{{2, 5, 3, 4}, {1, 0, 2, 3}};
  wtState st;
  int lenDec = -1;
};

using WaveletTypes = testing::Types<float, double, short>;
TYPED_TEST_SUITE(WaveletState, WaveletTypes);

TYPED_TEST(WaveletState, IsFilledAndFreed) {
  using A = Api<TypeParam>;
  const long blocks = LiveBlocks();
  wtState st = Unwritten();
  // Plants an old error, since a successful call has to reset the status to 0.
  vekSetErrStatus(VEK_STATUS_BAD_POINTER);
  A::InitLen(-7, 99, 5, 3, &st, VEK_WT_VAIDYANATHAN, &this->lenDec);
  EXPECT_EQ(vekGetErrStatus(), 0);
  // Five blocks for float and short but one for double. A change in what the record allocates must
  // be matched here.
  EXPECT_EQ(LiveBlocks() - blocks, A::Pick(5, 1, 5));
  // Type 5 does not use its parameters, yet stores them as given, even -7 and 99. dataOrder is -1
  // because the record was set up from a length and not from an order.
  EXPECT_EQ(std::tuple(st.core, st.wtType, st.par1, st.par2, st.dataOrder, st.level),
            std::tuple(A::Pick(1, 2, 4), 5, -7, 99, -1, 3));
  // Lengths halve and round up: 5, 3, 2, 1. The decomposition then takes 3 + 2 + 1 detail values
  // and 1 remaining value, 7 in all.
  EXPECT_EQ(std::to_array(st.len_lev), (std::array<int, 33>{5, 3, 2, 1}));
  EXPECT_EQ(std::pair(st.len_dec, this->lenDec), std::pair(7, 7));
  vekWtFree(&st);

  st = Unwritten();
  EXPECT_EQ(this->InitUser(9, 0, &st, &this->lenDec), 0);
  EXPECT_EQ(std::tuple(st.wtType, st.wtClass, st.par1, st.par2, st.dataOrder, this->lenDec),
            std::tuple(10, 3, 0, 0, -1, 9));
  // Freeing clears the record, which makes a second call harmless; it releases nothing and still
  // resets the status.
  for (int twice = 0; twice < 2; ++twice) {
    vekSetErrStatus(VEK_STATUS_BAD_POINTER);
    vekWtFree(&st);
    EXPECT_EQ(vekGetErrStatus(), 0);
    EXPECT_TRUE(IsZeroed(st));
    EXPECT_EQ(LiveBlocks(), blocks);
  }
  EXPECT_REFUSED(this->reports, vekWtFree(nullptr), "wtState==0", 4371);
}

TYPED_TEST(WaveletState, IsSetAndRead) {
  for (const int wtType : {VEK_WT_SPLINE, VEK_WT_USER}) {
    const bool isUser = wtType == VEK_WT_USER;
    this->SetState(wtType, 5, 3);
    EXPECT_EQ(this->st.len_lev[0], 32);
    std::array<int, 5> got;
    typename TestFixture::Tap* taps[4];
    Four lengths, offsets;
    Api<TypeParam>::GetState(&this->st, &got[0], &got[1], &got[2], &got[3], &got[4], taps,
                             lengths.data(), offsets.data());
    EXPECT_EQ(got, (std::array{wtType, isUser ? 0 : 2, isUser ? 0 : 4, 5, 3}));
    EXPECT_EQ(std::pair(lengths, offsets),
              isUser ? std::pair(this->user.lengths, this->user.offsets) : Shape({6, 2, 4}));
    for (int i = 0; i < 4; ++i) {
      // The caller gets the record's own pointers, which are valid only until vekWtFree.
      EXPECT_EQ(taps[i], this->st.tap_filt[i]);
      if (isUser) {
        // User taps are copied into the record, so the caller's arrays need not outlive the call.
        EXPECT_NE(taps[i], this->user.taps[i]);
        EXPECT_TRUE(Same(std::vector(taps[i], taps[i] + lengths[i]), this->user.values[i]));
      }
    }
    vekWtFree(&this->st);
  }
}

TYPED_TEST(WaveletState, RefusesBadShapes) {
  wtState* const st = &this->st;
  int* const lenDec = &this->lenDec;
  const struct {
    wtState* st;
    int* lenDec;
    int len, level;
    const char* message;
  } kCases[] = {{nullptr, nullptr, 1, -1, kNullState}, {st, nullptr, 1, -1, kNullLenDec},
                {st, lenDec, 1, -1, kBadLen},          {st, lenDec, 2, -1, kLowLevel},
                {st, lenDec, 2, 2, kHighLevel},        {st, lenDec, 1 << 30, 31, kHighLevel},
                {st, lenDec, INT_MAX, 32, kHighLevel}, {st, lenDec, 8, 65, kHighLevel}};
  for (const auto& c : kCases) {
    Api<TypeParam>::InitLen(0, 0, c.len, c.level, c.st, 0, c.lenDec);
    this->Expect("WtInitLen", c.message, 3407, 3191, 3670);
    EXPECT_EQ(this->InitUser(c.len, c.level, c.st, c.lenDec), VEK_STATUS_BAD_ARGUMENT);
    this->Expect("WtInitUserFilter", c.message, 4051, 3941, 4161);
  }
  EXPECT_TRUE(IsZeroed(*st));
  EXPECT_EQ(*lenDec, -1);
}

TYPED_TEST(WaveletState, RefusesBadFamilies) {
  const struct {
    Family f;
    const char* message;
    int s, d, w, wtClass;
  } kCases[] = {
      {{0}, kBadType, 3551, 3336, 3814, 0},       {{10}, kBadType, 3551, 3336, 3814, 0},
      {{2, 11}, kBadPar1, 3521, 3306, 3784, 1},   {{3, 8}, kBadPar1, 3535, 3320, 3798, 1},
      {{4, 0}, kBadPar1, 3547, 3332, 3810, 1},    {{6, 4, 4}, kBadPar1, 3466, 3251, 3729, 2},
      {{7, 0, 0}, kBadPar1, 3504, 3289, 3767, 2}, {{6, 1, 7}, kBadPar2, 3441, 3226, 3704, 2},
      {{6, 2, 3}, kBadPar2, 3451, 3236, 3714, 2}, {{6, 3, 0}, kBadPar2, 3462, 3247, 3725, 2},
      {{7, 1, 2}, kBadPar2, 3479, 3264, 3742, 2}, {{7, 2, 10}, kBadPar2, 3489, 3274, 3752, 2},
      {{7, 3, 11}, kBadPar2, 3500, 3285, 3763, 2}};
  for (const auto& c : kCases) {
    Api<TypeParam>::InitLen(c.f.par1, c.f.par2, 8, 1, &this->st, c.f.wtType, &this->lenDec);
    this->Expect("WtInitLen", c.message, c.s, c.d, c.w);
    // The class is stored before the parameters are checked, so it survives a refusal: 1 or 2 for
    // a known type, 0 for an unknown one. It is taken out here so that the remaining bytes can be
    // tested for zero.
    EXPECT_EQ(std::exchange(this->st.wtClass, 0), c.wtClass);
    EXPECT_TRUE(IsZeroed(this->st));
  }
}

TYPED_TEST(WaveletState, RefusesBadUserFilters) {
  auto& user = this->user;
  const auto refused = [&](auto taps, const int* lengths, const int* offsets, int len,
                           const char* message) {
    EXPECT_EQ(
        Api<TypeParam>::InitUserFilter(taps, lengths, offsets, len, 1, &this->st, &this->lenDec),
        VEK_STATUS_BAD_ARGUMENT);
    this->Expect("WtInitUserFilter", message, 4051, 3941, 4161);
  };
  // The length of 1 is bad in these three calls as well, so the array pointers are checked before
  // it.
  refused(nullptr, nullptr, nullptr, 1, kNullTaps);
  refused(user.taps, nullptr, nullptr, 1, "'NULL' pointer was passed in len_filt argument!");
  refused(user.taps, user.lengths.data(), nullptr, 1,
          "'NULL' pointer was passed in ofs_filt argument!");

  // Each fault comes before the ones that are already there.
  const auto refusedFilters = [&](const char* message) {
    refused(user.taps, user.lengths.data(), user.offsets.data(), 8, message);
  };
  // The valid offsets run from 0 to length - 1, and these are the nearest values outside.
  for (const int offset : {-1, user.lengths[3]}) {
    user.offsets[3] = offset;
    refusedFilters(
        "ofs_filt[n] for some n does not correct! For each n ofs_filt[n] should satisfy to the "
        "following condition 0 <= ofs_filt[n] < len_flt");
  }
  user.taps[3] = nullptr, user.lengths[3] = 1;
  refusedFilters("tap_filt[n] = 'NULL' for some n was passed in tap_filt array!");
  // Filters are checked one after another, each for a null pointer, then its length, then its
  // offset. So the short filter 2 is reported before the null pointer of filter 3.
  user.lengths[2] = 1;
  refusedFilters(
      "len_filt[n] for some n does not correct! For each n len_filt[n] should be greater than or "
      "equal 2!");
  EXPECT_TRUE(IsZeroed(this->st));
}

TYPED_TEST(WaveletState, RefusesBadOrders) {
  using A = Api<TypeParam>;
  for (const int order : {0, 32}) {
    A::Init(0, 0, order, 0, &this->st, VEK_WT_HAAR);
    this->Expect("WtInit", kLowLevel, 4303, 4262, 4344);
    this->SetState(VEK_WT_USER, order, 0);
    this->Expect("WtSetState", kLowLevel, 4936, 4874, 4998);
  }
  const std::string initLen = A::Name("WtInitLen"), init = A::Name("WtInit"),
                    user = A::Name("WtInitUserFilter"), set = A::Name("WtSetState");
  // Order 31 passes the order check, but 2^31 does not fit an int, so the length check refuses it.
  // The callers on the way out add a report of their own, innermost first: three for a family, and
  // two for user filters, where WtInit is not involved.
  this->SetState(VEK_WT_HAAR, 31, 0);
  this->reports.Expect({{-5, initLen.c_str(), kBadLen},
                        {-1, init.c_str(), ("out " + initLen).c_str(), A::Pick(4306, 4265, 4347)},
                        {-1, set.c_str(), ("out " + init).c_str(), A::Pick(4945, 4883, 5007)}});
  this->SetState(VEK_WT_USER, 31, 0);
  this->reports.Expect({{-5, user.c_str(), kBadLen},
                        {-1, set.c_str(), ("out " + user).c_str(), A::Pick(4940, 4878, 5002)}});
  EXPECT_TRUE(IsZeroed(this->st));
}

TYPED_TEST(WaveletState, RefusesToReadIntoNull) {
  const char* const kNames[] = {"",      "wtType", "par1",     "par2",    "dataOrder",
                                "level", "",       "len_filt", "ofs_filt"};
  Guarded<int> out(4);
  typename TestFixture::Tap* taps[4];
  for (int given = 0; given < 9; ++given) {
    // Passes the first `given` arguments and null for the rest, so the argument with index `given`
    // is the first null and the one to be reported.
    const auto at = [&](int i, auto* pointer) { return i < given ? pointer : nullptr; };
    int* const p = out;
    Api<TypeParam>::GetState(at(0, &this->st), at(1, p), at(2, p), at(3, p), at(4, p), at(5, p),
                             at(6, taps), at(7, p), at(8, p));
    const std::string named =
        std::string("'NULL' pointer was passed in ") + kNames[given] + " argument!";
    this->Expect("WtGetState",
                 given == 0   ? kNullState
                 : given == 6 ? kNullTaps
                              : named.c_str(),
                 5122, 5058, 5186);
  }
  // Nothing is written until all the pointers have been checked, even when only the last is null.
  EXPECT_TRUE(out.Untouched());
}

TYPED_TEST(WaveletState, HoldsNothingAfterExhaustedMemory) {
  using A = Api<TypeParam>;
  for (const bool isUser : {false, true}) {
    ForEachAllocationFault([&](AllocationFault& fault) {
      ReportRecorder reports(kFile);
      wtState st = Unwritten();
      int lenDec = -1;
      VekStatus result = 0;
      const auto init = [&] {
        if (isUser) {
          result = this->InitUser(7, 2, &st, &lenDec);
        } else {
          A::InitLen(2, 0, 7, 2, &st, VEK_WT_DAUBECHIES, &lenDec);
        }
      };
      if (fault.Strikes(init)) {
        // The arrays hold the distances of the five allocation reports from the first, so the
        // number of the failing allocation selects the expected line.
        const int line =
            isUser ? A::Pick(4063, 3953, 4173) + std::array{0, 7, 15, 24, 34}[fault.count() - 1]
                   : A::Pick(3564, 3350, 3834) + std::array{0, 8, 15, 23, 32}[fault.count() - 1];
        reports.Expect(
            {{VEK_STATUS_OUT_OF_MEMORY, A::Name(isUser ? "WtInitUserFilter" : "WtInitLen").c_str(),
              kNoMemory, line}});
        // InitLen returns nothing, so `result` keeps its 0 and the failure shows only in the
        // report.
        EXPECT_EQ(result, isUser ? VEK_STATUS_OUT_OF_MEMORY : 0);
        // User filters and the short form store the length, 4 + 2 + 2 = 8, before they allocate.
        // Float and double leave the caller's value alone for a built-in family.
        EXPECT_EQ(lenDec, isUser ? 8 : A::Pick(-1, -1, 8));
        // After a failure the record owns no memory and has no core, so the caller has nothing to
        // free.
        EXPECT_EQ(st.core, 0);
        EXPECT_EQ(st.workBuf, nullptr);
        EXPECT_EQ(std::ranges::count(st.tap_filt, nullptr), 4);
      } else {
        vekWtFree(&st);
      }
    });
  }
}

TYPED_TEST(WaveletState, RefusesSizesThatWouldWrap) {
  // Sizes computed from these lengths must end in an out-of-memory report, not wrap to a small
  // size that an allocation could satisfy.
  const int len = Api<TypeParam>::Pick(INT_MAX, INT_MAX, 1'431'655'766);
  for (const int level : {0, 1, 31}) {
    Api<TypeParam>::InitLen(0, 0, len, level, &this->st, VEK_WT_HAAR, &this->lenDec);
    this->Expect("WtInitLen", kNoMemory, 3564, 3350, 3834, VEK_STATUS_OUT_OF_MEMORY);
    EXPECT_EQ(this->InitUser(INT_MAX, level, &this->st, &this->lenDec), VEK_STATUS_OUT_OF_MEMORY);
    this->Expect("WtInitUserFilter", kNoMemory, 4063, 3953, 4173, VEK_STATUS_OUT_OF_MEMORY);
    EXPECT_GT(this->lenDec, 0);
  }
  // The array really holds 5 taps, so the size has to be refused before the copy starts reading.
  this->user.lengths[1] = INT_MAX;
  EXPECT_EQ(this->InitUser(8, 1, &this->st, &this->lenDec), VEK_STATUS_OUT_OF_MEMORY);
  this->Expect("WtInitUserFilter", kNoMemory, 4063, 3953, 4173, VEK_STATUS_OUT_OF_MEMORY);
}

TYPED_TEST(WaveletState, IsCheckedByTheTransforms) {
  using A = Api<TypeParam>;
  // A well-formed record of another element type: short when float is tested, float otherwise.
  Record<std::conditional_t<std::same_as<TypeParam, float>, short, float>> otherType({1}, 4, 1);
  Guarded<TypeParam> data(4);
  const auto refused = [&](wtState* st, TypeParam* src, TypeParam* dst, const char* message) {
    A::Decompose(st, src, dst);
    this->Expect("WtDecompose", message, 4496, 4427, 4565);
    A::Reconstruct(st, src, dst);
    this->Expect("WtReconstruct", message, 4703, 4634, 4772);
  };
  // One fault is removed per call, so the order is record, src, dst, core. The fixture's record is
  // all zero and thus has no valid core, just as a freed one.
  refused(nullptr, nullptr, nullptr, kNullState);
  refused(&this->st, nullptr, nullptr, "'NULL' pointer in 'src' argument was passed!");
  refused(&this->st, data, nullptr, "'NULL' pointer in 'dst' argument was passed!");
  refused(&this->st, data, data, "Error in the (float, double or short) core of wtState!");
  refused(&otherType, data, data, "Error in the (float, double or short) core of wtState!");
  EXPECT_TRUE(data.Untouched());
}

}  // namespace
}  // namespace vek::test::wavelet
