// Threads that transform, filter, fail and end at the same time. Also run under ThreadSanitizer.
#include <future>
#include <latch>
#include <thread>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr int kOrder = 10, kLen = 1 << kOrder, kTaps = 200;

// Passes a signal through every family that keeps tables or state. The threads share the inputs.
std::vector<float> Process(const std::vector<float>& signal, const std::vector<float>& taps) {
  std::vector<float> a(kLen + kTaps), b(kLen + kTaps);
  veksConv(signal.data(), kLen, taps.data(), kTaps, a.data());
  veksDct(a.data(), b.data(), kLen, VEK_FORWARD);
  vekcDft(reinterpret_cast<SCplx*>(b.data()), reinterpret_cast<SCplx*>(a.data()), 300, VEK_INVERSE);

  FirState fir = {};
  veksFirInit(taps.data(), kTaps, nullptr, &fir);
  veksbFir(&fir, a.data(), b.data(), kLen);
  vekFirFree(&fir);

  const float biquad[] = {1, 2, 1, 1, -0.5f, 0.25f};
  IirState iir = {};
  veksIirInitBq(0, biquad, 1, &iir);
  veksbIir(&iir, b.data(), a.data(), kLen);
  vekIirFree(&iir);

  wtState wavelet = {};
  veksWtInit(4, 0, kOrder, 3, &wavelet, VEK_WT_DAUBECHIES);
  veksWtDecompose(&wavelet, a.data(), b.data());
  vekWtFree(&wavelet);

  std::vector<short> shorts(kLen + 2);
  int factor = 0;
  veksbFloatToInt(b.data(), shorts.data(), kLen, 16, VEK_RND_DOWN | VEK_CVT_CLIP);
  vekwRealFft(shorts.data(), kOrder, VEK_FORWARD, VEK_AUTO_SCALE, &factor);
  veksbIntToFloat(shorts.data(), a.data(), kLen, 16, 0);

  // This one releases the thread's tables, which must not disturb the other threads.
  veksCrossCorr(a.data(), kLen, signal.data(), kLen, b.data(), 0, kLen - 1);
  veksRealFft(b.data(), kOrder, VEK_FORWARD);
  return b;
}

TEST(Threads, DoNotDisturbEachOther) {
  const std::vector signal = Noise<float>(kLen, 1), taps = Noise<float>(kTaps, 2);
  const std::vector expected = Process(signal, taps);
  const long blocksBefore = LiveBlocks();

  constexpr int kThreads = 6;
  std::latch start(kThreads);
  const auto work = [&](int rounds, std::promise<void> running) {
    ReportRecorder reports("vekarith");
    running.set_value();
    start.arrive_and_wait();
    for (int round = 0; round < rounds; ++round) {
      EXPECT_TRUE(Same(Process(signal, taps), expected));
      EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_NO_ERROR);
      EXPECT_REFUSED(reports, veksbZero(nullptr, 1), "dst==0");
    }
  };
  {
    // Each ends at another time, with its caches full. They are created one by one because QEMU,
    // which runs the Windows tests, mixes up the segments of threads that start together.
    std::vector<std::jthread> threads;
    for (int i = 1; i <= kThreads; ++i) {
      std::promise<void> running;
      const std::future isRunning = running.get_future();
      threads.emplace_back(work, i, std::move(running));
      isRunning.wait();
    }
  }
  EXPECT_EQ(LiveBlocks(), blocksBefore);
}

}  // namespace
}  // namespace vek::test
