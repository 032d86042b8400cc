// Bit reversal, the twiddle tables and their caches.
#include "transforms/reference.h"

namespace vek::test {
namespace {

// Bits above the order are ignored: 6 = 110 reverses to 011 = 3, and of 0xFE just 1110 is used,
// which gives 7. In -3 the one clear bit moves from place 1 to place 29.
TEST(BitReversal, IndicesAndTables) {
  EXPECT_EQ(vekBitRev(6, 3), 3);
  EXPECT_EQ(vekBitRev(0xFE, 4), 7);
  EXPECT_EQ(vekBitRev(5, 0), 0);
  EXPECT_EQ(vekBitRev(-3, 31), 0x5FFFFFFF);
  ForEachLayout({0, 1, 2, 7}, [](int order, Placement at) {
    const Guarded<int> tbl(1 << order, at);
    vekCalcBitRevTbl(tbl, order);
    const int* cached = vekGetBitRevTbl(order);
    for (int i = 0; i < 1 << order; ++i) {
      ASSERT_EQ(tbl[i], Reversed(i, order));
      ASSERT_EQ(cached[i], tbl[i]);
    }
  });
}

// The elements are random bits, so some are signalling NaNs.
template <class T>
void CheckPermutation(void (*inPlace)(T*, int), void (*copy)(const T*, T*, int)) {
  ForEachLayout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, [=](int order, Placement at) {
    std::vector<T> x(1 << order);
    // Shorts supply the raw bytes of the elements, whatever T is, so the permutation has to move
    // bit patterns without altering them.
    std::memcpy(x.data(), Noise<short>(sizeof(T) / 2 << order).data(), sizeof(T) << order);
    const Guarded<T> src(x, at), dst(1 << order, at.Other());
    // The copy runs first because inPlace overwrites src.
    copy(src, dst, order);
    inPlace(src, order);
    EXPECT_TRUE(Same(dst, InReversedOrder(x)));
    EXPECT_TRUE(Same(src, dst));
  });
}

TEST(BitReversal, PermutesEveryType) {
  CheckPermutation(vekwbBitRev1, vekwbBitRev2);
  CheckPermutation(vekvbBitRev1, vekvbBitRev2);
  CheckPermutation(veksbBitRev1, veksbBitRev2);
  CheckPermutation(vekcbBitRev1, vekcbBitRev2);
  CheckPermutation(vekdbBitRev1, vekdbBitRev2);
  CheckPermutation(vekzbBitRev1, vekzbBitRev2);
}

TEST(BitReversal, PermutingNeedsNoMemory) {
  // A new thread starts with empty caches, so a permutation that fetched a cached table would have
  // to allocate it here. The vectors exist before the counting starts.
  OnFreshThread([] {
    std::vector<float> x(1024), y(1024);
    EXPECT_EQ(AllocationsIn([&] { veksbBitRev1(x.data(), 10); }), 0);
    EXPECT_EQ(AllocationsIn([&] { veksbBitRev2(x.data(), y.data(), 10); }), 0);
  });
}

TEST(BitReversal, Refusals) {
  const Guarded<float> f(4);
  ReportRecorder reports("vekmisc");
  EXPECT_REFUSED_WITH(0, reports, vekBitRev(3, 32), "order>31", 142);
  EXPECT_REFUSED(reports, vekCalcBitRevTbl(nullptr, 2), "tbl==0", 161);
  EXPECT_REFUSED_WITH(nullptr, reports, vekGetBitRevTbl(-1), "order<0", 200);
  EXPECT_REFUSED(reports, vekwbBitRev1(nullptr, -1), "order<0", 1945);
  EXPECT_REFUSED(reports, vekzbBitRev1(nullptr, 0), "vec==0", 1950);
  EXPECT_REFUSED(reports, veksbBitRev2(nullptr, f, 2), "src==0", 2112);
  EXPECT_REFUSED(reports, veksbBitRev2(f, nullptr, 2), "dst==0", 2112);
  EXPECT_TRUE(f.Untouched());
}

// The functions for one element type: two fill a caller's table, two return a cached one and the
// last releases the cached ones. The DFT functions take a length and the FFT functions an order,
// so length 64 and order 6 must give the same bits.
template <class T>
struct TwiddleFunctions {
  void (*calcDft)(T*, int);
  void (*calcFft)(T*, int);
  T* (*getDft)(int);
  T* (*getFft)(int);
  void (*free)();

  // The parameter one is the stored form of 1.0, which is 16384 in the 16-bit tables.
  void CheckValues(double one, double tolerance) const {
    for (const int n : {1, 5, 18, 64}) {
      std::vector<Exact> roots;
      for (int k = 0; k < n; ++k) roots.push_back(std::polar(one, -2 * std::numbers::pi * k / n));
      const Guarded<T> tbl(n);
      calcDft(tbl, n);
      EXPECT_TRUE(Near(tbl, roots, tolerance));
      EXPECT_TRUE(Same(tbl, std::vector(getDft(n), getDft(n) + n)));
    }
    const Guarded<T> tbl(64);
    calcFft(tbl, 6);
    EXPECT_TRUE(Same(tbl, std::vector(getDft(64), getDft(64) + 64)));
    EXPECT_TRUE(Same(tbl, std::vector(getFft(6), getFft(6) + 64)));
    free();
  }
};

TEST(TwiddleTables, HoldTheRootsOfUnity) {
  TwiddleFunctions<SCplx>{vekcCalcDftTwdTbl, vekcCalcFftTwdTbl, vekcGetDftTwdTbl, vekcGetFftTwdTbl,
                          vekcFreeTwdTbls}
      .CheckValues(1, 5e-8);
  TwiddleFunctions<DCplx>{vekzCalcDftTwdTbl, vekzCalcFftTwdTbl, vekzGetDftTwdTbl, vekzGetFftTwdTbl,
                          vekzFreeTwdTbls}
      .CheckValues(1, 2e-15);
  TwiddleFunctions<WCplx>{vekvCalcDftTwdTbl, vekvCalcFftTwdTbl, vekvGetDftTwdTbl, vekvGetFftTwdTbl,
                          vekvFreeTwdTbls}
      .CheckValues(16384, std::numbers::sqrt2);

  // Entry 1 lies at 22.5 degrees, where 16384 * cos = 15136.85 and 16384 * sin = 6269.88, both cut
  // toward zero. A cut moves each part by less than 1, so the distance stays below the sqrt(2)
  // allowed above.
  WCplx q14[16];
  vekvCalcFftTwdTbl(q14, 4);
  EXPECT_EQ(q14[1], (WCplx{15136, -6269}));
  EXPECT_EQ(q14[4], (WCplx{0, -16384}));
  EXPECT_EQ(q14[8], (WCplx{-16384, 0}));
}

TEST(TwiddleTables, AFullCacheKeepsWhatItHas) {
  OnFreshThread([] {
    ReportRecorder reports("vektwd");
    // Length 7 comes up again within the loop, so the cache then holds 32 different lengths and is
    // full. Length 33 gets null and a report, the pointer for 7 stays the same, and the float
    // cache still has room.
    const DCplx* seven = vekzGetDftTwdTbl(7);
    for (int length = 1; length <= 32; ++length) EXPECT_NE(vekzGetDftTwdTbl(length), nullptr);
    EXPECT_EQ(vekzGetDftTwdTbl(33), nullptr);
    EXPECT_EQ(vekzGetDftTwdTbl(7), seven);
    EXPECT_NE(vekcGetDftTwdTbl(33), nullptr);
    reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekzGetDftTwdTbl", "Full Table", 381}});
    // Releasing the tables makes room again, and seven must not be used from here on.
    vekzFreeTwdTbls();
    EXPECT_NE(vekzGetDftTwdTbl(33), nullptr);
  });
}

TEST(TwiddleTables, EachFreeFunctionReleasesItsOwnFamily) {
  // Pairs calls that fill caches with the function that must release everything they left behind.
  const std::pair<void (*)(), void (*)()> families[] = {
      {[] { vekcGetDftTwdTbl(3), vekcGetFftTwdTbl(3), veksRealFft(nullptr, 8, VEK_Init); },
       vekcFreeTwdTbls},
      {[] { vekzGetDftTwdTbl(3), vekzGetFftTwdTbl(3), vekdCcsFft(nullptr, 8, VEK_Init); },
       vekzFreeTwdTbls},
      {[] {
         vekvGetDftTwdTbl(3);
         vekvGetFftTwdTbl(3);
         vekvrFft(nullptr, nullptr, 3, VEK_Init, 0, nullptr);
       },
       vekvFreeTwdTbls},
      {[] { vekGetBitRevTbl(3); }, vekFreeBitRevTbls}};
  OnFreshThread([&] {
    // Called once up front so that anything it allocates on a new thread stays out of the counts
    // below.
    vekGetErrStatus();
    std::vector<long> before;
    for (const auto& family : families) {
      before.push_back(LiveBlocks());
      family.first();
      EXPECT_EQ(AllocationsIn(family.first), 0);
    }
    // Going backwards, the families filled earlier are still alive, so the count must fall to the
    // number noted just before family i was filled.
    for (int i = 3; i >= 0; --i) {
      families[i].second();
      EXPECT_EQ(LiveBlocks(), before[i]);
    }
    for (const auto& family : families) family.first();  // For the end of the thread to release.
  });
}

TEST(TwiddleTables, ExhaustedMemory) {
  // A failed allocation must give null and a report and leave the cache usable, so that get(3)
  // succeeds afterwards.
  const auto check = [](auto get, int tooLarge, Report report) {
    ForEachAllocationFault([=](AllocationFault& fault) {
      ReportRecorder reports("vektwd");
      const void* tbl = nullptr;
      if (fault.Strikes([&] { tbl = get(3); })) {
        EXPECT_EQ(tbl, nullptr);
        reports.Expect({report});
      }
      EXPECT_EQ(get(tooLarge), nullptr);
      EXPECT_NE(get(3), nullptr);
      reports.Expect({report});
    });
  };
  constexpr VekStatus kStatus = VEK_STATUS_OUT_OF_MEMORY;
  // 2^29 elements of 8 bytes are 2^32 bytes, and the requests below are at least as large.
  check(vekcGetDftTwdTbl, 1 << 29, {kStatus, "vekcGetDftTwdTbl", "NULL Pointer", 234});
  check(vekzGetFftTwdTbl, 28, {kStatus, "vekzGetFftTwdTbl", "NULL Pointer", 815});
  check(vekvGetFftTwdTbl, 31, {kStatus, "vekvGetFftTwdTbl", "NULL Pointer", 960});
  check(vekGetBitRevTbl, 30, {kStatus, "vekGetBitRevTbl", "NULL Pointer", 208, "vekmisc"});
}

TEST(TwiddleTables, Refusals) {
  ReportRecorder reports("vektwd");
  EXPECT_REFUSED_WITH(nullptr, reports, vekvGetDftTwdTbl(0), "length<=0", 523);
  EXPECT_REFUSED_WITH(nullptr, reports, vekcGetFftTwdTbl(32), "order>31", 661);
  // The length is checked before the pointer.
  EXPECT_REFUSED(reports, vekcCalcDftTwdTbl(nullptr, 0), "length<=0", 269);
  EXPECT_REFUSED(reports, vekzCalcDftTwdTbl(nullptr, 1), "tbl==0", 424);
  EXPECT_REFUSED(reports, vekzCalcFftTwdTbl(nullptr, -1), "order<0", 916);
  EXPECT_REFUSED(reports, vekvCalcFftTwdTbl(nullptr, 0), "tbl==0", 993);
}

}  // namespace
}  // namespace vek::test
