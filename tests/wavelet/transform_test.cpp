/*
 * Checks the library's wavelet decompositions and reconstructions against plain definitions
 * written out here. Analysis and Synthesis walk the levels and ask a lambda for each output value;
 * one pair of lambdas describes general filter banks, the other the two-tap families. The Check
 * functions build a Record, run the library through Apply and compare with the matching
 * definition. Reconstruction is fed noise as coefficients there, so its check does not lean on the
 * decomposition. Other tests compare with literal values or make a round trip.
 */
#include "wavelet/wavelets.h"

namespace vek::test::wavelet {
namespace {

constexpr Family kTwoTapFamilies[] = {{1}, {2, 1}, {6, 1, 1}, {7, 1, 1}};

// A level turns n samples into (n + 1) / 2, so this counts the levels down to a single value: 5
// goes to 3, 2, 1, and bit_width(4) is 3. A length of 1 gives 0.
int MostLevels(int len) { return std::bit_width(static_cast<unsigned>(len - 1)); }

// Runs a transform with every array guarded, the work buffer included.
template <class T>
std::vector<T> Apply(void (*transform)(wtState*, const T*, T*), wtState st,
                     const std::vector<T>& in, int outLen, Placement placement) {
  // Integer transforms get len_dec + len + 64 more work elements than floating-point ones. The
  // elements are of type Tap, so float for short.
  const int len = st.len_lev[0], behind = std::integral<T> ? st.len_dec + len + 64 : 0;
  const Guarded<typename Api<T>::Tap> work(len + 2 * std::ranges::max(st.len_filt) + behind,
                                           placement);
  const Guarded<T> src(in, placement), dst(outLen, placement.Other());
  // st is a by-value copy of the record's base, so the pointer to this local buffer does not end
  // up in the caller's record.
  st.workBuf = work.data();
  // An error is planted first, so that the check for 0 below fails unless the transform resets the
  // status itself.
  vekSetErrStatus(VEK_STATUS_BAD_POINTER);
  transform(&st, src, dst);
  EXPECT_EQ(vekGetErrStatus(), 0);
  return dst.Values();
}

template <class T>
std::vector<T> Decompose(const Record<T>& st, const std::vector<T>& x, Placement placement = {}) {
  return Apply(Api<T>::Decompose, st, x, st.coefficients, placement);
}

template <class T>
std::vector<T> Reconstruct(const Record<T>& st, const std::vector<T>& c, Placement placement = {}) {
  return Apply(Api<T>::Reconstruct, st, c, st.len_lev[0], placement);
}

// ---- The definitions ----

template <class T>
T Periodic(const std::vector<T>& x, int i) {
  const int n = static_cast<int>(x.size());
  // % keeps the sign of i, hence the added n: with n = 5, i = -1 gives -1 + 5 = 4, the last
  // sample. x must not be empty.
  return x[(i % n + n) % n];
}

// output(x, band, j) gives one coefficient of a padded level.
template <class T, class Output>
std::vector<T> Analysis(std::vector<T> x, int levels, Output output) {
  std::vector<T> details;
  for (int level = 0; level < levels; ++level) {
    // An odd level repeats its last sample, so that both bands get equally many outputs.
    if (x.size() % 2 != 0) x.push_back(x.back());
    std::vector<T> bands[2];
    for (int i = 0; i < std::ssize(x); ++i) bands[i % 2].push_back(output(x, i % 2, i / 2));
    // Later levels go in front, so the details end up coarsest first, behind the final
    // approximation. Five samples over two levels give 2 + 2 + 3 = 7 values.
    details.insert(details.begin(), bands[1].begin(), bands[1].end());
    x = bands[0];
  }
  x.insert(x.end(), details.begin(), details.end());
  return x;
}

// output(a, d, i, n) gives one of the n samples of a level.
template <class T, class Output>
std::vector<T> Synthesis(const wtState& st, const std::vector<T>& coefficients, Output output) {
  auto next = coefficients.begin() + st.len_lev[st.level];
  std::vector<T> a(coefficients.begin(), next);
  // Reads the order that Analysis writes. The step adds the length of the level just used and only
  // then decrements. With len_lev 5, 3, 2 it makes 3 samples from 2 details, then 5 from 3; sizing
  // y by the level above drops the padding sample.
  for (int level = st.level; level > 0; next += st.len_lev[level--]) {
    const std::vector<T> d(next, next + st.len_lev[level]);
    std::vector<T> y(st.len_lev[level - 1]);
    for (int i = 0; i < std::ssize(y); ++i) y[i] = output(a, d, i, st.len_lev[level - 1]);
    a = y;
  }
  return a;
}

// The filter bank with its precision and its order of summation.
template <class T>
std::vector<T> BankAnalysis(const UserFilters<T>& f, const std::vector<T>& signal, int levels) {
  return Analysis(signal, levels, [&](const std::vector<T>& x, int band, int j) {
    const int h = static_cast<int>(x.size()) / 2, len = f.lengths[band];
    double wide = 0;
    // Even and odd taps are summed apart in T, while wide takes every product in double. For float
    // the two can round differently, so the choice below matters.
    T byParity[2] = {};
    for (int k = 0; k < len; ++k) {
      const T tap = f.taps[band][k], sample = Periodic(x, 2 * j + f.offsets[band] - k);
      wide += double{tap} * sample;
      byParity[k % 2] += tap * sample;
    }
    // The tail of a level takes the double sum: the last 2 outputs for h = 18, but the last 4 for
    // h = 16, as a remainder of 0 counts as 4.
    const bool packed = h >= 16 && j < h - (h % 4 ? h % 4 : 4) && len >= 3 && len < 2048;
    return std::same_as<T, float> && packed ? byParity[0] + byParity[1] : static_cast<T>(wide);
  });
}

template <class T>
std::vector<T> BankSynthesis(const UserFilters<T>& f, const wtState& st, const std::vector<T>& c) {
  return Synthesis(st, c, [&](const std::vector<T>& a, const std::vector<T>& d, int i, int n) {
    T y = 0;
    for (const int band : {2, 3}) {
      const int len = f.lengths[band], offset = f.offsets[band], head = offset % 2;
      const bool alone = len <= 4 || len >= 1024;
      // A filter that stands alone is summed from 0 and joined to y at the end. Otherwise the sum
      // continues from y, which for band 3 already holds the share of band 2.
      double wide = alone ? 0 : y;
      T narrow = y;
      for (int step = 0; step < len; ++step) {
        const int k = len < 1024 ? step : len - 1 - step;
        // Coefficients sit at even positions only, so the other taps meet nothing. Comparing with
        // 0 also catches negative odd positions, whose remainder is -1, and keeps the halving
        // below exact.
        if ((i + offset - k) % 2 != 0) continue;
        const T value = Periodic(band == 2 ? a : d, (i + offset - k) / 2);
        wide += double{f.taps[band][k]} * value;
        narrow += f.taps[band][k] * value;
      }
      // For n = 40 and offset 3, head is 1 and 39 / 16 * 16 is 32: samples 1 to 32 take the narrow
      // sum, 0 and 33 to 39 the wide one.
      const bool packed = !alone && i >= head && i < head + (n - head) / 16 * 16;
      y = packed ? narrow : static_cast<T>(alone ? wide + y : wide);
    }
    return y;
  });
}

// The partner of an even sample is the next one for types 1 and 2, and the previous one for types
// 6 and 7.
int PartnerStep(Family f) { return f.wtType <= 2 ? 1 : -1; }

template <class T>
std::vector<T> TwoTapAnalysis(Family f, const std::vector<T>& signal, int levels) {
  return Analysis(signal, levels, [=](const std::vector<T>& x, int band, int j) {
    // Samples 3 and 7 give t = 2, so the mean 5 and the half difference 2. Working in double
    // rounds a float result once.
    const double even = x[2 * j], t = (Periodic(x, 2 * j + PartnerStep(f)) - even) * 0.5;
    return static_cast<T>(band == 0 ? even + t : t);
  });
}

template <class T>
std::vector<T> TwoTapSynthesis(Family f, const wtState& st, const std::vector<T>& c) {
  return Synthesis(st, c, [=](const std::vector<T>& a, const std::vector<T>& d, int i, int) -> T {
    // Undoes the pair: 5 - 2 = 3 at the even place, 5 + 2 = 7 at its partner. With a step of -1,
    // sample 5 of 6 asks for j = 3, which Periodic wraps to 0. Shorts add as int, so y itself
    // cannot overflow.
    const int j = i % 2 ? (i - PartnerStep(f)) / 2 : i / 2;
    const auto y = i % 2 ? Periodic(a, j) + Periodic(d, j) : a[j] - d[j];
    if constexpr (std::integral<T>) return Narrowed(y, 0, true);
    return static_cast<T>(y);
  });
}

template <class To, class From>
std::vector<To> Converted(const std::vector<From>& x) {
  return {x.begin(), x.end()};
}

template <class T>
std::vector<short> Rounded(const std::vector<T>& x, double (*round)(double)) {
  std::vector<short> result;
  for (const T value : x) result.push_back(Narrowed(round(value), 0, true));
  return result;
}

// ---- The filter bank ----

template <class T>
void CheckBank(Four lengths, Four offsets, int len, int levels, Placement placement = {}) {
  SCOPED_TRACE(testing::PrintToString(std::tuple(lengths, offsets, len, levels)));
  UserFilters<T> filters(lengths, offsets);
  const Record<T> st(filters, len, levels);
  const std::vector x = Noise<T>(len), c = Noise<T>(st.coefficients, 2);
  EXPECT_TRUE(Same(Decompose(st, x, placement), BankAnalysis(filters, x, levels)));
  EXPECT_TRUE(Same(Reconstruct(st, c, placement), BankSynthesis(filters, st, c)));
}

TEST(WaveletBank, SumsInTheFixedOrder) {
  std::mt19937 random(1);
  ForEachLayout(
      {2, 3, 4, 5, 7, 8, 15, 16, 17, 18, 29, 30, 31, 32, 33, 34, 37, 39, 40, 41, 65, 66, 101},
      [&](int len, Placement placement) {
        for (int round = 0; round < 3; ++round) {
          Four lengths, offsets;
          for (int i = 0; i < 4; ++i) {
            // Lengths reach 5, 11 and 17 in the three rounds, and an offset stays below its
            // filter's length.
            lengths[i] = 2 + random() % (4 + 6 * round);
            offsets[i] = random() % lengths[i];
          }
          const int levels = round == 0 ? 1 : random() % (MostLevels(len) + 1);
          CheckBank<float>(lengths, offsets, len, levels, placement);
          CheckBank<double>(lengths, offsets, len, levels, placement);
        }
      });
}

TEST(WaveletBank, TakesLongFiltersAndTheWidestExtension) {
  for (const int len : {2, 7, 41}) {
    // The lengths lie on both sides of the limits in the definitions, 2048 for analysis and 1024
    // for synthesis. On 2 samples such filters wrap around the signal many times.
    CheckBank<float>({2047, 2048, 1023, 1024}, {0, 2047, 1022, 0}, len, 1);
    CheckBank<double>({1024, 1024, 1024, 1023}, {1023, 0, 1023, 0}, len, 1);
    CheckBank<double>({9, 9, 5, 1024}, {0, 8, 4, 500}, len, 1);
  }
}

TEST(WaveletBank, KeepsAnInfinityWithinTheFiltersSpan) {
  UserFilters<float> filters({5, 3, 5, 7}, {4, 0, 1, 2});
  const Record<float> st(filters, 64, 1);
  // Infinity times a zero tap is NaN, so a transform that padded its filters with zeros would show
  // it here. As coefficients, the first three places fall in the approximation and 63 in the
  // details.
  for (const int place : {0, 20, 21, 63}) {
    std::vector x = Noise<float>(64);
    x[place] = kInfinity<float>;
    EXPECT_TRUE(Same(Decompose(st, x), BankAnalysis(filters, x, 1)));
    EXPECT_TRUE(Same(Reconstruct(st, x), BankSynthesis(filters, st, x)));
  }
}

TEST(WaveletBank, RoundsAndSaturates16BitData) {
  const struct {
    Four lengths, offsets;
    int len, levels;
  } kCases[] = {{{4, 5, 6, 3}, {1, 2, 3, 0}, 75, 3},
                {{200, 200, 200, 200}, {0, 199, 0, 199}, 8, 2},  // The extension is at its longest.
                {{2, 2, 2, 2}, {0, 1, 0, 1}, 3, 0}};
  for (const auto& c : kCases) {
    UserFilters<float> filters(c.lengths, c.offsets);
    const Record<short> st(filters, c.len, c.levels);
    for (const double peak : {100, 32767}) {
      const std::vector x = Noise<short>(c.len, 1, peak), y = Noise<short>(st.len_dec, 2, peak);
      EXPECT_TRUE(
          Same(Decompose(st, x),
               Rounded(BankAnalysis(filters, Converted<float>(x), c.levels), std::nearbyint)));
      EXPECT_TRUE(Same(Reconstruct(st, y),
                       Rounded(BankSynthesis(filters, st, Converted<float>(y)), std::nearbyint)));
    }
  }
  // The first approximation is 2.5, which goes to the even neighbour.
  EXPECT_EQ(Decompose(Record<short>({8}, 4, 1), {5, 0, 7, 0})[0], 2);
}

// The error that the precision of a family's taps leaves at each level.
double ToleranceOf(Family f) {
  if (f.wtType == 3) return f.par1 == 7 ? 8e-10 : 5e-12;
  // par1 must be 1 to 5 here, the range that AllFamilies uses for type 4.
  if (f.wtType == 4) return std::array{2e-15, 2e-11, 5e-12, 1.2e-10, 2.3e-8}[f.par1 - 1];
  return f.wtType == 5 ? 5e-12 : 2e-15;
}

TEST(WaveletBank, ReconstructsWithEveryFamily) {
  for (const Family f : AllFamilies()) {
    for (const auto& [len, levels] : {std::pair{2, 1}, {5, 2}, {37, 2}, {64, 3}}) {
      const Record<double> st(f, len, levels);
      const std::vector x = Noise<double>(len);
      EXPECT_TRUE(Near(Reconstruct(st, Decompose(st, x)), x, levels * ToleranceOf(f))) << f;
      const Record<float> single(f, len, levels);
      const std::vector y = Noise<float>(len);
      EXPECT_TRUE(Near(Reconstruct(single, Decompose(single, y)), y, 1e-6)) << f;
    }
  }
}

// ---- Haar and the spline 1, 1 ----

template <class T>
void CheckTwoTap(Family f, const std::vector<T>& x, int levels, Placement placement = {}) {
  SCOPED_TRACE(testing::Message() << f << ", levels " << levels);
  const Record<T> st(f, static_cast<int>(x.size()), levels);
  std::vector<T> expected;
  if constexpr (std::floating_point<T>) {
    expected = TwoTapAnalysis(f, x, levels);
  } else if (levels <= 14) {
    // Each level adds at most one fractional bit to the 16-bit input, so double holds the values
    // exactly and floor acts once, on the true result.
    expected = Rounded(TwoTapAnalysis(f, Converted<double>(x), levels), std::floor);
  } else {
    expected = Rounded(TwoTapAnalysis(f, Converted<float>(x), levels), std::nearbyint);
  }
  EXPECT_TRUE(Same(Decompose(st, x, placement), expected));
  const std::vector c = Noise<T>(st.coefficients, 2);
  EXPECT_TRUE(Same(Reconstruct(st, c, placement), TwoTapSynthesis(f, st, c)));
}

TEST(WaveletTwoTap, FollowsTheDefinition) {
  std::mt19937 random(1);
  ForEachLayout({2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 33, 70},
                [&](int len, Placement placement) {
                  for (const Family f : kTwoTapFamilies) {
                    // Every length is at least 2, so MostLevels is at least 1 and the remainder is
                    // defined.
                    const int levels = 1 + random() % MostLevels(len);
                    CheckTwoTap(f, Noise<float>(len), levels, placement);
                    CheckTwoTap(f, Noise<double>(len), levels, placement);
                    CheckTwoTap(f, Noise<short>(len), levels, placement);
                  }
                });
}

TEST(WaveletTwoTap, RoundsDownUpTo14LevelsAndToNearestAbove) {
  // Half the samples are 32767 and half -32768, so 14 levels leave a mean of -0.5: rounding down
  // gives -1, rounding to nearest would give 0.
  std::vector<short> extremes(1 << 14, -32768);
  std::fill_n(extremes.begin(), 1 << 13, 32767);
  for (const Family f : {Family{1}, {6, 1, 1}}) {
    CheckTwoTap(f, extremes, 14);
    CheckTwoTap(f, Noise<short>((1 << 14) + 1), 15);
  }
}

TEST(WaveletTwoTap, DoesNotOverflowOnTheWay) {
  // The difference of the samples, 6e38, exceeds the float range although both results fit. The
  // same holds for 2e308 in double, where TwoTapAnalysis would overflow too, hence the literal
  // values.
  EXPECT_TRUE(Same(Decompose(Record<float>({1}, 2, 1), {-3e38f, 3e38f}), {0, 3e38f}));
  EXPECT_TRUE(Same(Decompose(Record<double>({6, 1, 1}, 2, 1), {-1e308, 1e308}), {0, 1e308}));
}

}  // namespace
}  // namespace vek::test::wavelet
