/*
 * Checks the cosine transforms of float, double and 16-bit data against models computed here.
 * Expected sums the definition directly and serves all three types; FixedPoint imitates the 16-bit
 * arithmetic step by step, so that results for powers of two up to 128 can be compared bit for
 * bit. ForEachResult carries each comparison through the buffer layouts and then repeats the call
 * in place. The last tests count the memory blocks that tables occupy, make allocations fail, and
 * pin which bad argument is reported first.
 */
#include <climits>

#include "transforms/reference.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekdct";
constexpr char kNoMemory[] = "\nMemory allocation problem\n";

// The angle is (2j + 1)k steps of pi / (2n), and 4n steps make a full turn. Reducing the whole
// number first keeps the argument small and exact: for n = 4, j = 1, k = 7, 21 steps become 5.
double Cosine(int j, int k, int n) {
  return std::cos((2 * j + 1) * k % (4 * n) * std::numbers::pi / (2 * n));
}

// The weights make the matrix orthonormal, so the inverse is its transpose and only the roles of j
// and k change. Flags other than VEK_FORWARD have no influence on the sum.
template <class T>
std::vector<Exact> Expected(const std::vector<T>& x, int flags) {
  const int n = static_cast<int>(x.size());
  std::vector<double> cosines(4 * n);
  // With j = 0 the table holds the cosine of every step of one full turn, which the index below
  // looks up modulo 4n.
  for (int i = 0; i < 4 * n; ++i) cosines[i] = Cosine(0, i, n);
  std::vector<Exact> y(n);
  for (int k = 0; k < n; ++k) {
    const double weight = std::sqrt((k ? 2.0 : 1.0) / n);
    for (int j = 0; j < n; ++j) {
      const double entry = weight * cosines[(2 * j + 1) * k % (4 * n)];
      const bool forward = flags & VEK_FORWARD;
      y[forward ? k : j] += entry * x[forward ? j : k];
    }
  }
  return y;
}

// Calls check(result) for every placement, and expects the same result in place.
template <class T, class Check>
void ForEachResult(void (*dct)(const T*, T*, int, int), const std::vector<T>& x, int flags,
                   Check check) {
  ForEachLayout({static_cast<int>(x.size())}, [&](int n, Placement placement) {
    const Guarded<T> src(x, placement), dst(n, placement.Other());
    dct(src, dst, n, flags);
    check(dst);
    // This has to precede the call in place, which overwrites src.
    EXPECT_TRUE(Same(src, x));
    dct(src, src, n, flags);
    EXPECT_TRUE(Same(src, dst));
  });
}

// The factors of the fast method grow with the length, and magnify rounding errors.
template <class R>
void CheckDct(void (*dct)(const R*, R*, int, int)) {
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 32, 64, 100, 101, 512}) {
    // The allowance is wider for powers of two only: 512 gives 64, hence 68 epsilons, while 4
    // gives 0 by integer division and 100 stays at 4 epsilons.
    const double growth = std::has_single_bit(static_cast<unsigned>(n)) ? n / 8 : 0;
    const std::vector<R> x = Noise<R>(n, n);
    // Expected ignores the two extra flags, so this also shows that neither of them alters a
    // result.
    for (const int flags : {VEK_FORWARD | VEK_RELEASE_TABLES, VEK_INVERSE | VEK_UNSCALED}) {
      const std::vector<Exact> expected = Expected(x, flags);
      ForEachResult(dct, x, flags, [&](const Guarded<R>& y) {
        EXPECT_LE(RelativeError(y, expected), (4 + growth) * std::numeric_limits<R>::epsilon());
      });
    }
  }
}

TEST(Dct, FollowsTheDefinition) {
  OnFreshThread([] {
    CheckDct(veksDct);
    CheckDct(vekdDct);
  });
}

// ---- The fixed-point arithmetic, value by value ----

using Shorts = std::vector<short>;

short Sat(double value) { return Narrowed(value, 0, true); }
// Adding half a unit before the floor sends ties upwards: 3 shifted by 1 gives 2, and -3 gives -1.
short RoundShift(double value, int bits) { return Narrowed(value + (1 << bits) / 2, bits, true); }

// The transform of up to 8 points as a product with a rounded matrix.
Shorts ByMatrix(const Shorts& x, bool inverse, bool orthonormal) {
  // The matrix entries carry 14 fraction bits, or 16 for the orthonormal transform of 8 points.
  // The final shift has to remove the same number.
  const int n = static_cast<int>(x.size()), bits = orthonormal && n == 8 ? 16 : 14;
  const auto entry = [=](int j, int k) {
    const double weight = orthonormal ? std::sqrt((k ? 2.0 : 1.0) / n) : 1;
    return std::round((1 << bits) * weight * Cosine(j, k, n));
  };
  Shorts y(n);
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    // For 1 and 2 points the orthonormal matrix is symmetric, so both directions can share this
    // product.
    if (inverse || n <= 2) {
      for (int k = 0; k < n; ++k) sum += x[k] * entry(i, k);
    } else {
      for (int j = 0; j < n / 2; ++j) {
        // Cosines of even rows mirror about the middle and those of odd rows change sign, so half
        // the products suffice. The folded sum saturates before it is multiplied, which a plain
        // matrix product would not show: two inputs of 32767 count as 32767, not 65534.
        sum += Sat(x[j] + (i % 2 ? -1 : 1) * x[n - 1 - j]) * entry(j, i);
      }
    }
    y[i] = RoundShift(sum, bits);
  }
  return y;
}

// Splits a transform of n points into two of n / 2 until 8 remain, so n must be a power of two and
// at least 8. No weights are applied; FixedPoint adds them. Each stage saturates to 16 bits, so
// the order of the steps is part of the result.
Shorts Unscaled(const Shorts& x, bool inverse) {
  const int n = static_cast<int>(x.size()), h = n / 2;
  if (n == 8) return ByMatrix(x, inverse, false);
  Shorts even(h), odd(h), y(n);
  for (int j = 0; j < h; ++j) {
    even[j] = inverse ? x[2 * j] : Sat(x[j] + x[n - 1 - j]);
    odd[j] = inverse ? x[2 * j + 1] : Sat(x[j] - x[n - 1 - j]);
    // Divides by twice the cosine: the factor has 8 fraction bits and the shift of 9 also halves.
    // As j stays below n / 2, the cosine is positive and never zero.
    odd[j] = RoundShift(odd[j] * std::round(256 / Cosine(j, 1, n)), 9);
  }
  even = Unscaled(even, inverse);
  // The odd half is a transform that is its own inverse, hence the forward direction in both
  // cases.
  odd = Unscaled(odd, false);
  for (int k = 0; k < h; ++k) {
    // Adding the neighbour undoes the division by the cosine. Going upwards reads odd[k + 1]
    // before it changes, and the last entry stands alone because the term after it would be zero.
    if (k + 1 < h) odd[k] = Sat(odd[k] + odd[k + 1]);
    y[inverse ? k : 2 * k] = inverse ? Sat(even[k] + odd[k]) : even[k];
    y[inverse ? n - 1 - k : 2 * k + 1] = inverse ? Sat(even[k] - odd[k]) : odd[k];
  }
  return y;
}

// Beyond 8 points, applies the weights sqrt(1 / n) and sqrt(2 / n) around Unscaled. With an odd
// order the second is a plain shift by q and x[0] needs a further 1 / sqrt(2); with an even order
// x[0] takes the plain shift and the others need sqrt(2). The inverse applies these factors before
// the transform, the forward direction after it.
Shorts FixedPoint(Shorts x, bool inverse) {
  if (x.size() <= 8) return ByMatrix(x, inverse, true);
  const int order = std::countr_zero(x.size()), q = order / 2;
  if (inverse) {
    if (order % 2) x[0] = RoundShift(x[0] * 23170.0, 15);
    for (Index k = 1; k < std::ssize(x) && order % 2 == 0; ++k) {
      x[k] = RoundShift(x[k] * 23170.0, 14);
    }
  }
  x = Unscaled(x, inverse);
  if (!inverse && order % 2) x[0] = RoundShift(x[0] * 11585.0, 14);
  for (Index k = 0; k < std::ssize(x); ++k) {
    // The factor sqrt(2), as 11585 / 2^13, and the shift by q happen at once. The 8192 stays the
    // same for every q: for 16 points it is a quarter of the divisor 2^15, so this is not rounding
    // to nearest.
    x[k] = !inverse && order % 2 == 0 && k ? Narrowed(x[k] * 11585.0 + 8192, q + 13, true)
                                           : Narrowed(x[k], q, true);
  }
  return x;
}

TEST(ShortDct, FixedPointIsExactFromQuietToFullScale) {
  OnFreshThread([] {
    for (int n = 1; n <= 128; n *= 2) {
      for (const int flags : {VEK_FORWARD, VEK_INVERSE}) {
        const Shorts quiet = Noise<short>(n, n, 100);
        // Ties the model itself to the definition while nothing saturates. The louder signals
        // below are compared with the model alone.
        EXPECT_LE(RelativeError(FixedPoint(quiet, flags == VEK_INVERSE), Expected(quiet, flags)),
                  0.05);
        for (const Shorts& x : {quiet, Noise<short>(n, n, 3000), Noise<short>(n, n),
                                Shorts(n, 12000), Shorts(n, 32767), Shorts(n, -32768)}) {
          const Shorts expected = FixedPoint(x, flags == VEK_INVERSE);
          ForEachResult(vekwDct, x, flags, [&](auto& y) { EXPECT_TRUE(Same(y, expected)); });
        }
      }
    }
  });
}

TEST(ShortDct, ConstantSignals) {
  OnFreshThread([] {
    // Only the first output of a constant signal is not zero. For 32 values of 1000 the folded
    // sums reach 32000, the factor 11585 / 2^14 makes that 22627, and the shift by 2 leaves 5656.
    // For 16 values of 4096 the sum saturates at 32767 before the shift, which gives 8191.
    const short cases[][3] = {
        {8, 12000, 32767}, {16, 1000, 4000}, {32, 1000, 5656}, {16, 4096, 8191}, {9, 20000, 32767}};
    for (const auto& [n, value, first] : cases) {
      Shorts x(n, value), expected(n);
      expected[0] = first;
      vekwDct(x.data(), x.data(), n, VEK_FORWARD);
      EXPECT_TRUE(Same(x, expected));
    }
  });
}

TEST(ShortDct, OtherLengthsRoundTheFloatResult) {
  OnFreshThread([] {
    for (const int n : {3, 12, 100, 256}) {
      for (const int flags : {VEK_FORWARD, VEK_INVERSE}) {
        const Shorts x = Noise<short>(n, n, 3000);
        const std::vector<Exact> expected = Expected(x, flags);
        vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
        // Rounding to the nearest integer costs up to 0.5; the rest is left for the float
        // transform.
        ForEachResult(vekwDct, x, flags, [&](auto& y) { EXPECT_TRUE(Near(y, expected, 0.55)); });
      }
    }
  });
}

// ---- Tables and failures ----

TEST(Dct, KeepsTheTablesOfTheLastLengths) {
  OnFreshThread([] {
    std::vector<float> s(64);
    std::vector<double> d(64);
    Shorts w(64);
    vekGetErrStatus();  // Creates the thread's context.
    // Taken after the context exists, so that the differences below count tables only.
    const long before = LiveBlocks();
    const auto build = [&] {
      for (const int n : {12, 32, 10, 64, 8}) {
        veksDct(s.data(), s.data(), n, VEK_FORWARD);
        vekwDct(w.data(), w.data(), n, VEK_FORWARD);
      }
      EXPECT_EQ(LiveBlocks() - before, 3);
    };
    build();
    for (const int n : {10, 64}) {
      // Both lengths have just gone through the float transform, yet the double one needs a block
      // of its own.
      EXPECT_EQ(AllocationsIn([&] { vekdDct(d.data(), d.data(), n, VEK_INVERSE); }), 1);
    }
    vekdDct(nullptr, nullptr, 0, VEK_RELEASE_TABLES);
    EXPECT_EQ(LiveBlocks() - before, 1);
    // The length given with the release chooses what goes: 1 and 128 drop one block of the three,
    // while 0, 100 and 256 drop two. Calling build again restores all three before each case.
    for (const auto& [len, left] : {std::pair{1, 2}, {128, 2}, {0, 1}, {100, 1}, {256, 1}}) {
      build();
      vekwDct(nullptr, nullptr, len, VEK_RELEASE_TABLES);
      EXPECT_EQ(LiveBlocks() - before, left) << len;
    }
  });
}

// reportOf(number of the failed allocation) gives the function and the line.
template <class T, class ReportOf>
void CheckAllocationFaults(void (*dct)(const T*, T*, int, int), int n, ReportOf reportOf) {
  const std::vector<T> x = Noise<T>(n, 1, 100);
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports(kFile);
    const Guarded<T> y(n);
    if (fault.Strikes([&] { dct(x.data(), y, n, VEK_FORWARD); })) {
      EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_OUT_OF_MEMORY);
      const auto [function, line] = reportOf(fault.count() - 1);
      reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, function, kNoMemory, line}});
      EXPECT_TRUE(y.Untouched());
      // After a failure the same call has to work again, so the check below covers both the
      // repeated and the undisturbed call.
      dct(x.data(), y, n, VEK_FORWARD);
    }
    EXPECT_LE(RelativeError(y, Expected(x, VEK_FORWARD)), 0.05);
  });
}

TEST(Dct, FailingAllocation) {
  using Origin = std::pair<const char*, int>;
  CheckAllocationFaults(veksDct, 16, [](int) { return Origin{"veksDct", 107}; });
  CheckAllocationFaults(vekdDct, 12, [](int) { return Origin{"vekdDct", 108}; });
  CheckAllocationFaults(vekwDct, 16, [](int) { return Origin{"vekwDct", 203}; });
  // This length takes memory in vekwDct first and then goes through veksDct, so the number of the
  // failed allocation decides which function reports.
  CheckAllocationFaults(vekwDct, 12, [](int failed) {
    return failed ? Origin{"veksDct", 107} : Origin{"vekwDct", 188};
  });
}

TEST(Dct, Refusals) {
  ReportRecorder reports(kFile);
  const Guarded<float> s(4);
  const Guarded<double> d(4);
  const Guarded<short> w(4);
  constexpr char kNull[] = "\nNull pointer to data buffer\n";
  constexpr char kSize[] = "\nBad value of data buffer size\n";
  constexpr char kFlag[] = "\nBad value of the transform flag\n";
  // Several calls have more than one bad argument, which pins the order of the checks: null
  // pointers, then the size, then the flag.
  EXPECT_REFUSED(reports, veksDct(nullptr, s, 0, 0), kNull, 107);
  EXPECT_REFUSED(reports, vekdDct(d, d, 0, 0), kSize, 108);
  EXPECT_REFUSED(reports, veksDct(s, s, 4, VEK_Init), kFlag, 107);
  EXPECT_REFUSED(reports, vekwDct(w, nullptr, 0, 0), kNull, 169);
  EXPECT_REFUSED(reports, vekwDct(w, w, INT_MIN, 0), kSize, 170);
  EXPECT_REFUSED(reports, vekwDct(w, w, 4, 3), kFlag, 171);
  // These lengths pass the argument checks and must end in a memory report, with the small buffers
  // untouched.
  vekdDct(d, d, 1 << 29, VEK_FORWARD);
  vekwDct(w, w, INT_MAX, VEK_FORWARD);
  reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekdDct", kNoMemory, 108},
                  {VEK_STATUS_OUT_OF_MEMORY, "vekwDct", kNoMemory, 188}});
  EXPECT_TRUE(s.Untouched() && d.Untouched() && w.Untouched());
}

}  // namespace
}  // namespace vek::test
