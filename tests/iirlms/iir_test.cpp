// The floating-point IIR filters.
#include <climits>

#include "support/harness.h"

namespace vek::test {
namespace {

// Tests the floating-point IIR filters for real, complex and mixed types. A Variant lists the
// functions of one type combination, and its Check runs them over many shapes at the low level,
// where the caller owns the coefficients and the delay line, and at the high level, where an
// IirState does. CheckSignal compares the outputs with a direct evaluation of the difference
// equation. Separate tests reproduce the exact roundings of the float kernels. The rest cover
// set-up, error reports, the life of a state and failed allocations.
constexpr char kNoTaps[] = "structure *tapStPtr wasn't initialized";
constexpr char kNoLine[] = "structure *dlyStPtr wasn't initialized";
constexpr char kNoMemory[] = "insufficiency of memory for IIR filter state";
constexpr char kZeroTap[] = "taps[?] equals zero";
constexpr char kNotInitialized[] = "IIR filter wasn't initialized";
constexpr VekStatus kBad = VEK_STATUS_BAD_ARGUMENT;

// For biquads size counts the sections, each of order 2; otherwise it is the order of a single
// section.
struct Shape {
  bool biquads;
  int size;

  int Order() const { return biquads ? 2 : size; }
  int Sections() const { return biquads ? size : 1; }
};

// Every length that has a kernel of its own, and both parities beyond.
void ForEachShape(const std::function<void(Shape, Placement)>& test) {
  for (const bool biquads : {false, true}) {
    // Starts at order 0 but at one biquad, because zero sections are refused.
    for (int size = biquads; size <= (biquads ? 6 : 11); ++size) {
      SCOPED_TRACE((biquads ? "quads: " : "order: ") + std::to_string(size));
      for (const int i : {0, 2}) test({biquads, size}, kPlacements[i]);
    }
  }
}

// A stable filter whose leading coefficients are not 1.
template <class C>
std::vector<C> StableTaps(Shape shape) {
  // The noise shrinks as the section gets longer, so the feedback coefficients together stay small
  // beside a0. Calls with the same shape must return the same values, since the checks call this
  // again to get the original coefficients.
  const int each = shape.Order() + 1;
  std::vector taps = Noise<C>(2 * each * shape.Sections(), 7, 1.0 / each);
  for (int i = 0; i < 2 * shape.Sections(); ++i) {
    // Even groups are b and odd ones a, so the two leaders differ and a set-up that forgets to
    // divide by a0 gives wrong results.
    taps[i * each] = FromExact<C>(i % 2 ? Exact(1.5, -0.5) : Exact(-1.25, 0.75));
  }
  return taps;
}

std::vector<Exact> DifferenceEquation(const std::vector<Exact>& taps, Shape shape,
                                      std::vector<Exact> x) {
  const int order = shape.Order();
  for (int s = 0; s < shape.Sections(); ++s) {
    // Each section has order + 1 b values followed by as many a values.
    const Exact *b = &taps[s * (2 * order + 2)], *a = b + order + 1;
    std::vector<Exact> y(x.size());
    for (int n = 0; n < std::ssize(x); ++n) {
      Exact sum = b[0] * x[n];
      // Samples before the start count as zero, which matches a cleared delay line.
      for (int i = 1; i <= std::min(order, n); ++i) sum += b[i] * x[n - i] - a[i] * y[n - i];
      y[n] = sum / a[0];
    }
    // The output of one section is the input of the next.
    x = y;
  }
  return x;
}

// The functions of one type variant, at either level.
template <class X, class C, class Y>
struct Variant {
  // Index 0 is the order form and index 1 the biquad form, so shape.biquads selects the entry. The
  // low level takes writable coefficients because it may convert them in place.
  void (*initLow[2])(int, C*, int, IirTapState*);
  void (*initLine)(const IirTapState*, Y*, IirDlyState*);
  Y (*sampleLow)(const IirTapState*, IirDlyState*, X);
  void (*blockLow)(const IirTapState*, IirDlyState*, const X*, Y*, int);
  void (*init[2])(int, const C*, int, IirState*);
  Y (*sample)(IirState*, X);
  void (*block)(IirState*, const X*, Y*, int);

  // Cuts a signal into blocks, some of them filtered in place, with single samples in between.
  void CheckSignal(Shape shape, Placement placement, const std::function<Y(X)>& one,
                   const std::function<void(const X*, Y*, int)>& many) const {
    std::vector<X> x;
    std::vector<Y> y;
    // Includes an empty block, which must be accepted and leave the state alone, and lengths that
    // are not multiples of four.
    for (const int n : {5, 1, 0, 2, 7, 4, 3, 18}) {
      const Guarded<X> src(Noise<X>(n, n), placement);
      const Guarded<Y> dst(n, placement.Other());
      const X* from = src;
      if constexpr (std::same_as<X, Y>) {
        // Runs blocks of 1, 7 and 4 in place, which is possible only if input and output have one
        // type.
        if (n % 3 == 1) from = dst, std::ranges::copy(src, dst.begin());
      }
      many(from, dst, n);
      // Reads the input from src and not from the pointer passed on, since an in-place block has
      // overwritten that array by now.
      x.insert(x.end(), src.begin(), src.end());
      y.insert(y.end(), dst.begin(), dst.end());
      x.push_back(FromExact<X>({0.1 * n, -0.5}));
      y.push_back(one(x.back()));
    }
    // The pieces are compared with one run over the joined signal, so a state lost between two
    // calls would show up here.
    EXPECT_TRUE(Near(y, DifferenceEquation(ToExacts(StableTaps<C>(shape)), shape, ToExacts(x)),
                     16 * std::numeric_limits<Scalar<Y>>::epsilon()));
  }

  void CheckLowLevel(Shape shape, Placement placement, int iirType) const {
    const Guarded<C> taps(StableTaps<C>(shape), placement);
    const Guarded<Y> line(shape.Order() * shape.Sections(), placement);
    C* pointer = taps;
    IirTapState record;
    IirDlyState dly;
    // For type 2 the argument is the address of pointer. Set-up then changes pointer to null or to
    // a working block of its own.
    initLow[shape.biquads](iirType, iirType == 2 ? reinterpret_cast<C*>(&pointer) : pointer,
                           shape.size, &record);
    // A filter of order 0 needs no delay line, so null has to be accepted for it.
    initLine(&record, line.size() ? line.data() : nullptr, &dly);
    CheckSignal(
        shape, placement, [&](X x) { return sampleLow(&record, &dly, x); },
        [&](const X* src, Y* dst, int n) { blockLow(&record, &dly, src, dst, n); });
    // Only type 2 may leave a working block behind, and the caller has to free it after the last
    // use of the record. Where the array was converted in place, pointer is null.
    if (iirType == 2) vekFree(pointer);
  }

  void CheckHighLevel(Shape shape, Placement placement) const {
    const Guarded<C> taps(StableTaps<C>(shape), placement);
    IirState state = {};
    init[shape.biquads](1, taps, shape.size, &state);
    // The high level must filter with a copy and leave the caller's coefficients as they were.
    EXPECT_TRUE(Same(taps, StableTaps<C>(shape)));
    EXPECT_EQ(state.tapState.iirType, 1);
    CheckSignal(
        shape, placement, [&](X x) { return sample(&state, x); },
        [&](const X* src, Y* dst, int n) { block(&state, src, dst, n); });
    vekIirFree(&state);
  }

  void Check() const {
    // Set-up and clean-up have to balance over all shapes and both levels, so the number of live
    // blocks must be the same afterwards.
    const long blocks = LiveBlocks();
    ForEachShape([&](Shape shape, Placement placement) {
      CheckLowLevel(shape, placement, placement.gap);
      CheckLowLevel(shape, placement, 2);
      CheckHighLevel(shape, placement);
    });
    EXPECT_EQ(LiveBlocks(), blocks);
  }
};

TEST(Iir, RealFiltersFollowTheDifferenceEquation) {
  Variant<float, float, float>{
      {veksIirlInit, veksIirlInitBq}, veksIirlInitDlyl, veksIirl, veksbIirl,
      {veksIirInit, veksIirInitBq},   veksIir,          veksbIir}
      .Check();
  Variant<double, double, double>{
      {vekdIirlInit, vekdIirlInitBq}, vekdIirlInitDlyl, vekdIirl, vekdbIirl,
      {vekdIirInit, vekdIirInitBq},   vekdIir,          vekdbIir}
      .Check();
}

TEST(Iir, ComplexFiltersFollowTheDifferenceEquation) {
  Variant<SCplx, SCplx, SCplx>{
      {vekcIirlInit, vekcIirlInitBq}, vekcIirlInitDlyl, vekcIirl, vekcbIirl,
      {vekcIirInit, vekcIirInitBq},   vekcIir,          vekcbIir}
      .Check();
  Variant<DCplx, DCplx, DCplx>{
      {vekzIirlInit, vekzIirlInitBq}, vekzIirlInitDlyl, vekzIirl, vekzbIirl,
      {vekzIirInit, vekzIirInitBq},   vekzIir,          vekzbIir}
      .Check();
}

TEST(Iir, MixedFiltersFollowTheDifferenceEquation) {
  // The coefficient set-up follows the type of the coefficients and the delay line that of the
  // output. Complex data with float coefficients thus uses veksIirlInit together with
  // vekcIirlInitDlyl.
  Variant<SCplx, float, SCplx>{
      {veksIirlInit, veksIirlInitBq}, vekcIirlInitDlyl, vekcsIirl, vekcsbIirl,
      {vekcsIirInit, vekcsIirInitBq}, vekcsIir,         vekcsbIir}
      .Check();
  Variant<float, SCplx, SCplx>{
      {vekcIirlInit, vekcIirlInitBq}, vekcIirlInitDlyl, vekscIirl, vekscbIirl,
      {vekscIirInit, vekscIirInitBq}, vekscIir,         vekscbIir}
      .Check();
  Variant<DCplx, double, DCplx>{
      {vekdIirlInit, vekdIirlInitBq}, vekzIirlInitDlyl, vekzdIirl, vekzdbIirl,
      {vekzdIirInit, vekzdIirInitBq}, vekzdIir,         vekzdbIir}
      .Check();
  Variant<double, DCplx, DCplx>{
      {vekzIirlInit, vekzIirlInitBq}, vekzIirlInitDlyl, vekdzIirl, vekdzbIirl,
      {vekdzIirInit, vekdzIirInitBq}, vekdzIir,         vekdzbIir}
      .Check();
}

TEST(Iir, OutFormsStoreTheResult) {
  const SCplx taps[] = {{0, 4}, {2, 0}};
  const float realTaps[] = {6, 2};
  IirState c = {}, s = {};
  vekcIirInit(0, taps, 0, &c);
  vekcsIirInit(0, realTaps, 0, &s);
  std::vector<SCplx> y(6);
  // The complex filter multiplies by 4i / 2 = 2i, so 1 + 2i becomes -4 + 2i and 3 becomes 6i. The
  // real one multiplies by 6 / 2 = 3. The same states serve the low-level calls below, because
  // order 0 has no memory.
  vekcIirOut(&c, {1, 2}, &y[0]);
  vekscIirOut(&c, 3, &y[1]);
  vekcsIirOut(&s, {1, 2}, &y[2]);
  vekcIirlOut(&c.tapState, &c.dlyState, {1, 2}, &y[3]);
  vekscIirlOut(&c.tapState, &c.dlyState, 3, &y[4]);
  vekcsIirlOut(&s.tapState, &s.dlyState, {1, 2}, &y[5]);
  EXPECT_TRUE(Same(y, {{-4, 2}, {0, 6}, {3, 6}, {-4, 2}, {0, 6}, {3, 6}}));

  ReportRecorder low("vekiirl");
  EXPECT_REFUSED(low, vekcIirlOut(&c.tapState, &c.dlyState, {}, nullptr), "val==0", 763);
  ReportRecorder high("vekiirh");
  EXPECT_REFUSED(high, vekscIirOut(&c, 0, nullptr), "val==0", 849);
  vekIirFree(&c);
  vekIirFree(&s);
}

// ---- The roundings of the single-precision block kernels ----

// The normalised coefficients of a high-level filter, and its outputs for x.
std::pair<std::vector<float>, std::vector<float>> FilterFloats(Shape shape, std::vector<float> x) {
  const std::vector taps = StableTaps<float>(shape);
  IirState state = {};
  (shape.biquads ? veksIirInitBq : veksIirInit)(0, taps.data(), shape.size, &state);
  veksbIir(&state, x.data(), x.data(), static_cast<int>(x.size()));
  const auto* block = static_cast<const float*>(state.tapState.taps);
  // The coefficients belong to the state, so they have to be copied out before it is freed.
  const std::vector normalized(block, block + taps.size());
  vekIirFree(&state);
  return {normalized, x};
}

TEST(IirRounding, BiquadsUseDoublePrecisionAtTheEndsOfAPair) {
  const std::vector x = Noise<float>(64);
  for (int quads = 1; quads <= 5; ++quads) {
    const auto [taps, actual] = FilterFloats({true, quads}, x);
    std::vector<double> v;
    // The gain is applied in double precision to even samples and in float to odd ones.
    for (int n = 0; n < 64; ++n) v.push_back(n % 2 ? taps[0] * x[n] : double{taps[0]} * x[n]);
    for (int q = 0; q < quads; ++q) {
      const float a1 = taps[4 * q + 1], a2 = taps[4 * q + 2];
      // Since w already contains the feedback, the output can be taken from v with the differences
      // of a and b / b0 as coefficients.
      const float e1 = a1 - taps[4 * q + 3], e2 = a2 - taps[4 * q + 4];
      float d0 = 0, d1 = 0;
      for (int n = 0; n < 64; ++n) {
        // In a pair of samples the even one is wide in the first section and the odd one in the
        // last. With a single section both conditions name section 0, so each sample is wide.
        const bool wide = q == (n % 2 ? quads - 1 : 0);
        const float u = v[n];
        const float w = wide ? v[n] - double{a1} * d0 - double{a2} * d1 : u - a1 * d0 - a2 * d1;
        // The float branch subtracts the two products in the opposite order. That changes the
        // rounding, so the terms must not be rearranged. The delay values are floats in both
        // branches.
        const float y = wide ? v[n] - double{e1} * d0 - double{e2} * d1 : u - e2 * d1 - e1 * d0;
        v[n] = y;
        d1 = std::exchange(d0, w);
      }
    }
    EXPECT_TRUE(Same(actual, std::vector<float>(v.begin(), v.end()))) << quads;
  }
}

TEST(IirRounding, TheOrderFormRoundsItsLineOnceInFourSamples) {
  const std::vector x = Noise<float>(64);
  for (int order = 3; order <= 9; ++order) {
    const auto [taps, actual] = FilterFloats({false, order}, x);
    std::vector<float> expected;
    // Each sample adds its share to the outputs after it, so the array extends past the signal by
    // the order.
    std::vector<double> sums(64 + order);  // What each output has gathered so far.
    for (int n = 0; n < 64; ++n) {
      const double y = sums[n] + taps[0] * x[n];
      const float rounded = expected.emplace_back(y);
      for (int i = 1; i <= order; ++i) {
        // The normalised a0 is left out, so a1 follows directly after the b values at taps[order +
        // 1].
        const float bx = taps[i] * x[n], a = taps[order + i];
        // Beyond the third coefficient the whole term is computed in float. The first uses the
        // unrounded output, and the second and third use the rounded one only for the first sample
        // of each four.
        sums[n + i] += i > 3 ? bx - a * rounded : bx - a * (i > 1 && n % 4 == 0 ? rounded : y);
      }
      // After the fourth sample of each group the pending sums are stored as floats, which rounds
      // them once.
      for (int i = 1; n % 4 == 3 && i <= order; ++i) sums[n + i] = static_cast<float>(sums[n + i]);
    }
    EXPECT_TRUE(Same(actual, expected)) << order;
  }
}

// ---- Set-up ----

TEST(IirSetup, NormalisesInPlace) {
  IirTapState record;
  std::vector<double> order = {1, 2, 3, 2, 4, 8};
  vekdIirlInit(1, order.data(), 2, &record);
  // Everything is divided by a0 = 2. Since a0 itself is not stored, a1 = 2 and a2 = 4 move forward
  // by one place, and the last element keeps its old 8.
  EXPECT_TRUE(Same(order, {0.5, 1, 1.5, 2, 4, 8}));
  EXPECT_EQ(std::tuple(record.len, record.iirType, record.form), std::tuple(2, 1, 0));

  std::vector<double> quads = {2, 4, 6, 4, 8, 12, 2, 4, 8, 4, 2, 1};
  double* pointer = quads.data();
  vekdIirlInitBq(2, reinterpret_cast<double*>(&pointer), 2, &record);
  EXPECT_EQ(pointer, nullptr);
  EXPECT_EQ(record.taps, quads.data());
  EXPECT_EQ(std::tuple(record.len, record.iirType, record.form), std::tuple(4, 2, 2));
  quads.resize(9);
  // The two gains of 2 / 4 combine into 0.25 at the front. Each section then follows as a1, a2, b1
  // / b0 and b2 / b0, so two sections fill 4 * 2 + 1 = 9 values.
  EXPECT_TRUE(Same(quads, {0.25, 2, 3, 2, 3, 0.5, 0.25, 2, 4}));
}

TEST(IirSetup, SinglePrecisionMakesAWorkingBlock) {
  std::vector<float> taps = {2, 4, 6, 4, 2, 1};
  float* block = taps.data();
  IirTapState record;
  veksIirlInitBq(2, reinterpret_cast<float*>(&block), 1, &record);
  // Unlike the double form, this one leaves the array alone and returns a block of its own through
  // the pointer, which the caller frees with vekFree.
  EXPECT_TRUE(Same(taps, {2, 4, 6, 4, 2, 1}));
  EXPECT_EQ(record.taps, block);
  EXPECT_EQ(record.form, 3);
  EXPECT_TRUE(Same(std::vector(block, block + 5), {0.5, 0.5, 0.25, 2, 3}));
  vekFree(block);
}

TEST(IirSetup, AcceptsComplexLeadersOfAnyMagnitude) {
  IirTapState record;
  // The quotient is 3, but the squared magnitude of the divisor, 1e-60, is zero in float. The
  // doubles below underflow and overflow in the same way, so a plain complex division would fail.
  std::vector<SCplx> single = {{0, 3e-30f}, {0, 1e-30f}};
  vekcIirlInit(0, single.data(), 0, &record);
  EXPECT_TRUE(Near(std::vector{single[0]}, {{3, 0}}, 1e-6));
  for (const DCplx a0 : {DCplx{0, 1e-200}, {1e200, 1e200}}) {
    std::vector<DCplx> taps = {a0, a0};
    vekzIirlInit(0, taps.data(), 0, &record);
    EXPECT_TRUE(Near(std::vector{taps[0]}, {{1, 0}}, 1e-15));
  }
}

TEST(IirSetup, DoubleFormsReportTheFirstFailure) {
  ReportRecorder reports("vekiirl");
  IirTapState record = {};
  // The NaN serves as a0 of the order 0 filter and is refused with the message for zero. The
  // leading 0 is b0 of the biquad, which has to be non-zero because b1 and b2 are divided by it.
  double taps[] = {0, kNan<double>, 1, 1, 1, 1}, *none = nullptr;
  DCplx complexTaps[] = {{1, 0}, {kNan<double>, 0}, {}, {}, {}, {}};
  EXPECT_REFUSED(reports, vekdIirlInit(3, nullptr, -1, nullptr), "tapStPtr==0", 136);
  EXPECT_REFUSED(reports, vekzIirlInit(2, nullptr, -1, &record), "taps==0", 216);
  EXPECT_REFUSED(reports, vekdIirlInit(3, taps, -1, &record), "order < 0", 136);
  EXPECT_REFUSED(reports, vekzIirlInitBq(0, complexTaps, 0, &record), "numQuads <= 0", 444);
  EXPECT_REFUSED(reports, vekdIirlInitBq(-1, taps, 1, &record), "iirType is out of range", 358);
  EXPECT_REFUSED(reports, vekdIirlInit(2, reinterpret_cast<double*>(&none), 1, &record),
                 "*((float**)taps)==0", 136);
  // Refused arguments leave the record as it was.
  EXPECT_EQ(record.taps, nullptr);
  EXPECT_REFUSED(reports, vekdIirlInit(0, taps, 0, &record), "taps[order+1] equals zero", 157);
  EXPECT_REFUSED(reports, vekzIirlInit(0, complexTaps, 0, &record), "taps[order+1] equals zero",
                 236);
  EXPECT_REFUSED(reports, vekdIirlInitBq(0, taps, 1, &record), kZeroTap, 377);
  EXPECT_REFUSED(reports, vekzIirlInitBq(0, complexTaps, 1, &record), kZeroTap, 464);
}

TEST(IirSetup, SingleFormsReportEveryFailure) {
  ReportRecorder reports("rzoiirl");
  IirTapState record;
  veksIirlInit(3, nullptr, -1, nullptr);
  // One call yields a report for each wrong argument, all with the same line, while the double
  // form stops at the first.
  reports.Expect({{kBad, "veksIirlInit", "tapStPtr==0", 244},
                  {kBad, "veksIirlInit", "taps==0", 244},
                  {kBad, "veksIirlInit", "Order < 0", 244},
                  {kBad, "veksIirlInit", "iirType out of range", 244}});
  SCplx* none = nullptr;
  vekcIirlInitBq(2, reinterpret_cast<SCplx*>(&none), 0, &record);
  reports.Expect({{kBad, "vekcIirlInitBq", "NumQuads <= 0", 284},
                  {kBad, "vekcIirlInitBq", "*((float**)taps)==0", 284}});
  float taps[] = {1, 0};
  EXPECT_REFUSED(reports, veksIirlInit(0, taps, 0, &record), kZeroTap, 244);
}

TEST(IirSetup, AFailedWorkingBlockLeavesNoPointer) {
  ReportRecorder reports("rzoiirl");
  const long blocks = LiveBlocks();
  const Guarded<float> taps(std::vector<float>{1, 1, 1, 0, 1, 1});
  // One section fails because its a0 is zero, after which the working block must not remain
  // allocated. The larger counts fail for lack of memory.
  for (const int quads : {1, 1 << 28, INT_MAX}) {
    float* pointer = taps;
    IirTapState record;
    veksIirlInitBq(2, reinterpret_cast<float*>(&pointer), quads, &record);
    reports.Expect({quads == 1
                        ? Report{kBad, "veksIirlInitBq", kZeroTap, 283}
                        : Report{VEK_STATUS_OUT_OF_MEMORY, "veksIirlInitBq", kNoMemory, 283}});
    // After a failure the pointer is null and does not go back to the caller's array, so the array
    // must be reachable in another way. The 16-bit set-up differs here and keeps the pointer.
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(record.taps, nullptr);
  }
  EXPECT_EQ(LiveBlocks(), blocks);
}

TEST(IirRecords, EveryFailedCheckOfAGroupIsReported) {
  const IirTapState broken = {2, nullptr, 0, 7, 0};
  IirDlyState dly = {};
  const Guarded<float> out(1);
  ReportRecorder reports("vekiirl");
  vekzIirlInitDlyl(nullptr, nullptr, nullptr);
  reports.Expect({{kBad, "vekzIirlInitDlyl", "tapStPtr==0", 575},
                  {kBad, "vekzIirlInitDlyl", "dlyStPtr==0", 575}});
  // The record has both a null array and an unknown form, and each is reported on its own line,
  // together with the missing delay line.
  veksIirlInitDlyl(&broken, nullptr, &dly);
  reports.Expect({{kBad, "veksIirlInitDlyl", kNoTaps, 528},
                  {kBad, "veksIirlInitDlyl", kNoTaps, 534},
                  {kBad, "veksIirlInitDlyl", "dlyl==0", 537}});
  // A null argument ends the checks, so the broken record is not reported as well.
  EXPECT_REFUSED_WITH(0, reports, vekdIirl(&broken, nullptr, 1), "dlyStPtr==0", 923);
  // For the same reason the count of -1 goes unreported after the three null pointers.
  vekdzbIirl(nullptr, &dly, nullptr, nullptr, -1);
  reports.Expect({{kBad, "vekdzbIirl", "tapStPtr==0", 3054},
                  {kBad, "vekdzbIirl", "inSamps==0", 3054},
                  {kBad, "vekdzbIirl", "outSamps==0", 3054}});

  ReportRecorder single("rzoiirl");
  const IirTapState valid = {1, out, 0, 0, 0};
  EXPECT_REFUSED_WITH(SCplx{}, single, vekscIirl(&valid, &dly, 1), kNoLine, 622);
  veksbIirl(&broken, &dly, out, out, -1);
  single.Expect({{kBad, "veksbIirl", kNoTaps, 766},
                 {kBad, "veksbIirl", kNoTaps, 770},
                 {kBad, "veksbIirl", kNoLine, 773},
                 {kBad, "veksbIirl", "numIters < 0", 775}});
  // None of the refused calls may have written an output.
  EXPECT_TRUE(out.Untouched());
}

// ---- The high-level state ----

constexpr double kDoubles[] = {1, 0.5, 0.25, 1, -0.5, 0.25};
// With a leading a0 of 1 these serve both as a filter of order 2 and as one biquad.
constexpr float kFloats[] = {1, 0.5, 0.25, 1, -0.5, 0.25};

TEST(IirState, GoesThroughItsLifeCycle) {
  ReportRecorder reports("vekiirh");
  IirState state = {};
  double x = 1;
  EXPECT_REFUSED(reports, vekdIirInit(2, nullptr, -1, nullptr), "statePtr==0", 194);
  EXPECT_REFUSED(reports, vekzIirInit(2, nullptr, -1, &state), "tapVals==0", 220);
  EXPECT_REFUSED(reports, vekzdIirInit(2, kDoubles, -1, &state), "order < 0", 335);
  EXPECT_REFUSED(reports, vekdIirInitBq(2, kDoubles, 0, &state), "numQuads <= 0", 514);
  // The high level refuses type 2, which the low level accepts.
  EXPECT_REFUSED(reports, vekdIirInit(2, kDoubles, 2, &state), "iirType is out of range", 194);
  EXPECT_REFUSED_WITH(0, reports, veksIir(nullptr, 1), "statePtr==0", 797);
  EXPECT_REFUSED(reports, vekIirFree(nullptr), "statePtr==0", 711);

  vekdIirInit(0, kDoubles, 2, &state);
  // A state in use must be freed before it can be set up again. The refusal keeps the filter,
  // which the calls below still use.
  EXPECT_REFUSED(reports, vekdIirInit(0, kDoubles, 0, &state),
                 "IIR filter state structure is already initialized! Use vekIirFree to free it");
  // The low level finds the error, and the high level adds a backtrace entry with its own name and
  // line.
  vekdbIir(&state, &x, &x, -1);
  reports.Expect({{kBad, "vekdbIirl", "numIters < 0", 2303, "vekiirl"},
                  {VEK_STATUS_BACKTRACE, "vekdbIir", nullptr, 992}});
  vekIirFree(&state);
  // Freeing makes the state uninitialised again, so a second call is refused.
  EXPECT_REFUSED(reports, vekIirFree(&state), kNotInitialized, 714);
  EXPECT_REFUSED(reports, vekdbIir(&state, &x, &x, 1), kNotInitialized, 988);
}

TEST(IirState, AnEarlierFailureCostsNoResult) {
  ReportRecorder reports("vekiirh");
  IirState single = {}, wide = {};
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  veksIirInitBq(0, kFloats, 1, &single);
  vekdIirInit(0, kDoubles, 2, &wide);
  // These set-ups keep an earlier error status, whereas the 16-bit ones reset it to zero.
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  EXPECT_EQ(veksIir(&single, 3), 3);
  std::vector<double> x = {1, 0, 0, 0, 0};
  vekdbIir(&wide, x.data(), x.data(), 5);
  // The impulse response by hand: 1, then 0.5 + 0.5 = 1, then 0.25 + 0.5 - 0.25 = 0.5, then 0.25 -
  // 0.25 = 0, then -0.125.
  EXPECT_TRUE(Near(x, {1, 1, 0.5, 0, -0.125}, 0));
  // The block function sees the old status after its work and reports a backtrace, although its
  // result is complete.
  reports.Expect({{VEK_STATUS_BACKTRACE, "vekdbIir", nullptr, 992}});
  vekIirFree(&single);
  vekIirFree(&wide);
}

TEST(IirState, AFailedSetUpHoldsNothing) {
  ReportRecorder reports("vekiirh");
  const long blocks = LiveBlocks();
  const double doubles[] = {1, 0};
  const float floats[] = {1, 0};
  IirState state = {};
  // Starts with a non-zero marker to show that a failed set-up clears it.
  state.marker = 1;
  vekdIirInit(0, doubles, 0, &state);
  reports.Expect({{kBad, "vekdIirlInit", "taps[order+1] equals zero", 157, "vekiirl"},
                  {VEK_STATUS_BACKTRACE, "vekdIirInit", nullptr, 206}});
  EXPECT_EQ(state.marker, 0);
  vekcsIirInit(0, floats, 0, &state);
  reports.Expect({{kBad, "veksIirlInit", kZeroTap, 244, "rzoiirl"},
                  {VEK_STATUS_BACKTRACE, "vekcsIirInit", nullptr, 80, "rzoiirh"}});

  // Sizes at which 32-bit counts of elements would wrap to little or nothing.
  vekdIirInit(0, doubles, INT_MAX, &state);
  reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekdIirInit", kNoMemory, 200}});
  vekzdIirInitBq(0, doubles, 715827883, &state);
  reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekzdIirInitBq", kNoMemory, 661}});
  veksIirInitBq(0, floats, INT_MAX, &state);
  reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "veksIirInitBq", kNoMemory, 124, "rzoiirh"}});
  EXPECT_EQ(state.marker, 0);
  EXPECT_EQ(LiveBlocks(), blocks);
}

TEST(IirState, SurvivesFailingAllocation) {
  // One set-up each for double, float and 16-bit coefficients.
  const std::function<void(IirState*)> inits[] = {
      [](IirState* state) { vekdIirInit(0, kDoubles, 2, state); },
      [](IirState* state) { veksIirInit(0, kFloats, 2, state); },
      [](IirState* state) { vekwIirInitBq(0, kFloats, 1, state); }};
  for (const auto& init : inits) {
    ForEachAllocationFault([&](AllocationFault& fault) {
      ReportRecorder reports;
      IirState state = {};
      // Without a strike the set-up has succeeded and the state must be freed. After a failure
      // there is nothing to free.
      if (!fault.Strikes([&] { init(&state); })) return vekIirFree(&state);
      EXPECT_EQ(reports.Discard().at(0), VEK_STATUS_OUT_OF_MEMORY);
      EXPECT_EQ(state.marker, 0);
      EXPECT_EQ(state.tapState.taps, nullptr);
    });
  }
}

}  // namespace
}  // namespace vek::test
