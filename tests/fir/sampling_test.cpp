/*
 * Compares zero-inserting and sample-dropping calls, and a rational resampler built on FIR
 * filters, with results worked out in plain code. One template runs the sampling pair over factors
 * and phases, handing the phase that up leaves straight on to down. The resampler template sends
 * one record through many length pairs and checks each block against FirModel fed with the samples
 * consumed so far. The remaining tests pin the order of argument checks, and which failures leave
 * a record usable.
 */
#include <climits>

#include "fir/model.h"

namespace vek::test {
namespace {

// Both directions share this shape: source, its length, destination, returned length, factor, and
// a phase that is read and then written back.
template <class T>
using Sampler = void (*)(const T*, int, T*, int*, int, int*);

template <class T>
void CheckSampling(Sampler<T> up, Sampler<T> down) {
  constexpr int kLen = 7;
  const std::vector x = Noise<T>(kLen);
  // The pair 9 and 8 starts past the 7 samples, so nothing is kept, len is 0 and the phase becomes
  // 8 + 0 - 7 = 1.
  for (const auto& [factor, start] : {std::pair{1, 0}, {2, 0}, {3, 1}, {3, 2}, {9, 8}}) {
    std::vector<T> spread(kLen * factor), kept;
    for (int k = 0; k < kLen; ++k) spread[k * factor + start] = x[k];
    for (int i = start; i < kLen; i += factor) kept.push_back(x[i]);
    for (const bool inPlace : {false, true}) {
      const Guarded<T> src(x), upDst(kLen * factor), downDst(std::ssize(kept));
      int phase = start, len = -1;
      // In place, the input occupies the first 7 elements of the longer output buffer, so up must
      // not overwrite samples it has yet to move.
      if (inPlace) std::ranges::copy(x, upDst.data());
      up(inPlace ? upDst : src, kLen, upDst, &len, factor, &phase);
      EXPECT_TRUE(Same(upDst, spread));
      EXPECT_EQ(std::pair(len, phase), std::pair(kLen * factor, start));

      // Writing over src is harmless to later passes because each pass builds its own copy from x.
      T* dst = inPlace ? src : downDst;
      down(src, kLen, dst, &len, factor, &phase);
      EXPECT_TRUE(Same(std::vector(dst, dst + len), kept));
      // The phase is where the next block's first kept sample lies. With factor 3 and start 1,
      // samples 1 and 4 are kept and the next is 7, so 1 + 2 * 3 - 7 = 0.
      EXPECT_EQ(phase, start + len * factor - kLen);
    }
  }
}

TEST(Sampling, EveryType) {
  CheckSampling(veksUpSample, veksDownSample);
  CheckSampling(vekcUpSample, vekcDownSample);
  CheckSampling(vekdUpSample, vekdDownSample);
  CheckSampling(vekzUpSample, vekzDownSample);
  CheckSampling(vekwUpSample, vekwDownSample);
  CheckSampling(vekvUpSample, vekvDownSample);
}

TEST(Sampling, RefusalsAndHugeFactors) {
  const Guarded<float> x({1, 2, 3}, kPlacements[1]), y(1);
  int len = -1, phase = 2, negative = -1;
  const char* badFactor = "Invalid factor value";
  ReportRecorder reports("veksampl");
  // Each call mends the argument refused before it and leaves later ones wrong, so the message
  // shows which check comes first.
  EXPECT_REFUSED(reports, vekvUpSample(nullptr, 0, nullptr, nullptr, 0, nullptr),
                 "Invalid src array length", 49);
  EXPECT_REFUSED(reports, veksDownSample(x, 3, nullptr, nullptr, 0, nullptr), "Null buffer pointer",
                 55);
  EXPECT_REFUSED(reports, veksUpSample(x, 3, y, nullptr, 0, nullptr), "Null dstLen pointer", 44);
  EXPECT_REFUSED(reports, veksUpSample(x, 3, y, &len, 0, nullptr), "Null phase pointer");
  EXPECT_REFUSED(reports, veksUpSample(x, 3, y, &len, 0, &negative), badFactor);
  EXPECT_REFUSED(reports, veksUpSample(x, 3, y, &len, 1, &negative), "Invalid phase value");
  // A phase equal to the factor is already out of range, and is reported as a factor error.
  EXPECT_REFUSED(reports, veksDownSample(x, 3, y, &len, 2, &phase), badFactor);
  // Two samples times 1 << 30 make 2^31, one more than an int length can hold.
  EXPECT_REFUSED(reports, veksUpSample(x, 2, y, &len, 1 << 30, &phase), badFactor);
  EXPECT_TRUE(y.Untouched());
  EXPECT_EQ(len, -1);

  // Only sample 2 is kept. The next phase is 2 + INT_MAX - 3 = INT_MAX - 1, though adding from the
  // left would overflow an int.
  veksDownSample(x, 3, y, &len, INT_MAX, &phase);
  EXPECT_TRUE(Same(y, {3}));
  EXPECT_EQ(std::pair(len, phase), std::pair(1, INT_MAX - 1));
}

constexpr int kTaps = 21;
constexpr float kFactors[] = {1, 2, 4}, kFreqs[] = {0.4f, 0.2f, 0.1f};

// Starts zeroed, so the destructor can release a record whose init never ran or failed. Copying is
// deleted because two owners would release the same record.
struct OwnedResampler : SampState {
  OwnedResampler() : SampState{} {}
  OwnedResampler(const OwnedResampler&) = delete;
  ~OwnedResampler() { vekSampFree(this); }
};

// One record goes through all cases, two blocks each, so every change of lengths must restart it.
template <class T>
void CheckResampler(decltype(veksSampInit)* init,
                    VekStatus (*samp)(SampState*, const T*, int, T*, int)) {
  // iters counts filter steps, each taking down samples and giving up samples; row is the expected
  // index into kFreqs. The ratio of lengths picks the row: 5 to 2 is 2.5 and uses factor 2, while
  // 4 to 3 is 1.33 and uses factor 1 although it steps by 2.
  const struct {
    int srcLen, dstLen, up, down, iters, row;
  } cases[] = {{100, 50, 1, 2, 50, 1},   {441, 480, 160, 147, 3, 0}, {30, 30, 1, 1, 30, 0},
               {30, 10, 1, 3, 10, 1},    {30, 6, 1, 5, 6, 2},        {100, 101, 1, 1, 100, 0},
               {101, 100, 1, 1, 100, 0}, {5, 2, 1, 2, 2, 1},         {4, 3, 1, 2, 2, 0},
               {3, 1000, 500, 1, 2, 0}};
  OwnedResampler state;
  ASSERT_EQ(init(&state, kFactors, kFreqs, 3, kTaps), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.srcLen << " to " << c.dstLen);
    const FirShape shape = {kTaps, c.up, 0, c.down, 0};
    std::vector<double> h(kTaps);
    vekdFirLowpass(kFreqs[c.row], h.data(), kTaps, VEK_WIN_HAMMING, 1);
    // Zeros stand for the empty history of a restarted filter. The second block is appended to the
    // first, so it matches only if the record carried its history over.
    std::vector<T> signal(shape.history());
    for (const unsigned seed : {1, 2}) {
      const Guarded<T> src(Noise<T>(c.srcLen, seed)), dst(c.dstLen);
      // A successful call has to leave an earlier error status as it was.
      vekSetErrStatus(-7);
      EXPECT_EQ(samp(&state, src, c.srcLen, dst, c.dstLen), 0);
      EXPECT_EQ(vekGetErrStatus(), -7);
      vekSetErrStatus(0);
      // Samples beyond the last whole step never enter the history: 101 to 100 consumes 100 and
      // drops one.
      signal.insert(signal.end(), src.begin(), src.begin() + c.iters * c.down);
      std::vector y = Last(FirModel(shape, h, signal), c.iters * c.up);
      // Outputs the steps don't reach repeat the last source sample. For 4 to 3, two steps give
      // two outputs and the third is src[3].
      y.resize(c.dstLen, src[c.srcLen - 1]);
      EXPECT_TRUE(Near(dst, y, 8 * std::numeric_limits<T>::epsilon()));
    }
  }
}

TEST(Resampler, RatiosAndContinuity) {
  CheckResampler(veksSampInit, veksSamp);
  CheckResampler(vekdSampInit, vekdSamp);
}

TEST(Resampler, Refusals) {
  OwnedResampler state;
  SampState* s = &state;
  ASSERT_EQ(veksSampInit(s, kFactors, kFreqs, 3, kTaps), 0);
  const Guarded<float> x(2), y(2);
  const float *f = kFreqs, nan = kNan<float>, half = 0.5f, zero = 0;
  ReportRecorder reports("vekrsmpl");
  EXPECT_REFUSED_WITH(-10, reports, vekdSampInit(nullptr, f, f, 0, 0), "Null state pointer", 24);
  EXPECT_REFUSED_WITH(-10, reports, veksSampInit(s, nullptr, f, 0, 0), "Null factors pointer", 26);
  EXPECT_REFUSED_WITH(-10, reports, veksSampInit(s, f, nullptr, 0, 0), "Null frequencies pointer",
                      28);
  EXPECT_REFUSED_WITH(-11, reports, veksSampInit(s, f, f, 0, 4), "Bad number of taps coefficients",
                      30);
  EXPECT_REFUSED_WITH(-11, reports, veksSampInit(s, f, f, 0, 5), "Bad number of factors", 32);
  // Both the zero factor and the frequency 0.5 are passed here, and the frequency is judged first.
  EXPECT_REFUSED_WITH(-51, reports, veksSampInit(s, &zero, &half, 1, 5), "Bad frequency value", 35);
  EXPECT_REFUSED_WITH(-51, reports, veksSampInit(s, f, &nan, 1, 5), "Bad frequency value", 35);
  EXPECT_REFUSED_WITH(-50, reports, veksSampInit(s, &nan, f, 1, 5), "Bad factorRange values", 37);
  // Refused arguments leave the earlier setup in place, which the veksSamp checks below depend on.
  EXPECT_EQ(state.nTaps, kTaps);
  EXPECT_REFUSED_WITH(-10, reports, veksSamp(nullptr, x, 0, y, 0), "Null state pointer", 80);
  EXPECT_REFUSED_WITH(-10, reports, vekdSamp(s, nullptr, 0, nullptr, 0), "Null src pointer", 82);
  EXPECT_REFUSED_WITH(-10, reports, veksSamp(s, x, 0, nullptr, 0), "Null dst pointer", 84);
  EXPECT_REFUSED_WITH(-12, reports, veksSamp(s, x, 0, x, 0), "Function doesn't work in place", 86);
  EXPECT_REFUSED_WITH(-11, reports, veksSamp(s, x, 1, y, 1), "Bad src length", 88);
  EXPECT_REFUSED_WITH(-11, reports, veksSamp(s, x, 2, y, 1), "Bad dst length", 90);

  // A zero frequency gives the same status as above but costs the record its setup, as the next
  // call shows.
  EXPECT_EQ(veksSampInit(s, f, &zero, 1, 5), -51);
  EXPECT_EQ(reports.Discard(), std::vector{-51});
  EXPECT_REFUSED_WITH(-13, reports, veksSamp(s, x, 2, y, 2), "structure hasn't been initialized",
                      92);
  // Two factors with 1 << 29 taps each need 2^30 coefficients.
  EXPECT_EQ(veksSampInit(s, f, f, 2, 1 << 29), -4);
  reports.Expect({{-4, "veksSampInit", "memory allocation failure", 50}});
  EXPECT_TRUE(y.Untouched());
  vekSampFree(nullptr);
}

TEST(Resampler, AllocationFailures) {
  const std::vector x = Noise<float>(8);
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekrsmpl");
    OwnedResampler state;
    state.fir.self = &state.fir;  // Left-over memory that looks like a filter.
    // This address came from no allocator, so init must not try to release what it finds here.
    state.fir.taps = &state;
    std::vector<float> first(4), again(4), other(6);
    veksSampInit(&state, kFactors, kFreqs, 3, kTaps);
    veksSamp(&state, x.data(), 8, first.data(), 4);
    VekStatus result = 0;
    // Going from 4 to 6 outputs needs a new filter, so this call allocates and can fail.
    if (fault.Strikes([&] { result = veksSamp(&state, x.data(), 8, other.data(), 6); })) {
      reports.Expect({{-4, "veksFirInitMr", "Allocation failure", 193, "vekfirh"}});
    }
    EXPECT_EQ(result, fault.struck() ? -4 : 0);
    // Returning to the first lengths must rebuild from an empty history, whether or not the call
    // between succeeded.
    EXPECT_EQ(veksSamp(&state, x.data(), 8, again.data(), 4), 0);
    EXPECT_TRUE(Same(again, first));
  });
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekrsmpl");
    OwnedResampler state;
    veksSampInit(&state, kFactors, kFreqs, 3, kTaps);
    VekStatus result = 0;
    if (fault.Strikes([&] { result = vekdSampInit(&state, kFactors, kFreqs, 2, 5); })) {
      reports.Expect({{-4, "vekdSampInit", "memory allocation failure", 50}});
    }
    EXPECT_EQ(result, fault.struck() ? -4 : 0);
    // A failed allocation, unlike a refused argument, leaves the record marked as not initialised.
    EXPECT_EQ(state.magic == 0, fault.struck());
  });
}

}  // namespace
}  // namespace vek::test
