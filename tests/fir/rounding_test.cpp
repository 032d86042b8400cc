// The orders of summation of the floating-point filters, to the last bit.
#include <array>

#include "core/complex.h"
#include "fir/model.h"

namespace vek::test {
namespace {

// One output, in each of the orders. Tap k meets x[-k].
template <class S, class T, class R>
struct Orders {
  static constexpr bool kBothComplex = Complex<S> && Complex<T>;
  // Only a reference and a pointer are kept. The caller must provide enough samples before `x` for
  // the last tap, since x[-k] is read up to that one.
  const std::vector<T>& h;
  const S* x;
  int len = static_cast<int>(h.size());

  // One running sum in double over every step-th tap from `first` on.
  R Running(bool oldestFirst = false, int first = 0, int step = 1) const {
    decltype(InPrecision<double>(R{})) sum = {};
    // Rounds up, as the branch may end before a full step: 29 taps from tap 1 in steps of 2 give
    // 14.
    const int count = (len - first + step - 1) / step;
    for (int i = 0; i < count; ++i) {
      const int j = oldestFirst ? count - 1 - i : i;
      sum += InPrecision<double>(h[first + j * step]) * InPrecision<double>(x[-j]);
    }
    // Rounded to the precision of the output once, after the last addition.
    return InPrecision<Scalar<R>>(sum);
  }

  // The first `lead` taps open sum 0, and the others go round the sums.
  template <class Term>
  auto Partial(int sums, int lead, Term term) const {
    std::array<decltype(term(0)), 4> a = {};
    // With 15 taps, 4 sums and a lead of 3, taps 0 to 2 go to sum 0, and tap 3 starts the round
    // there again.
    for (int k = 0; k < len; ++k) a[k < lead ? 0 : (k - lead) % sums] += term(k);
    // The order of these additions is part of the result. With fewer than four sums the unused
    // ones are zero and drop out.
    return (a[0] + a[2]) + (a[1] + a[3]);
  }

  R Partial(int sums, int lead) const {
    return Partial(sums, lead, [&](int k) { return h[k] * x[-k]; });
  }

  // The sums over the real and over the imaginary parts of the taps.
  std::array<R, 2> ByParts(int sums) const {
    return {Partial(sums, 0, [&](int k) { return h[k].re * x[-k]; }),
            Partial(sums, 0, [&](int k) { return h[k].im * x[-k]; })};
  }

  R SingleSample() const {
    if constexpr (kBothComplex) {
      const auto [a, b] = ByParts(1);
      // Algebraically a.re - b.im, but each step rounds, so the shorter form could differ in the
      // last bit.
      return {((a.re + b.im) - b.im) - b.im, a.im + b.re};
    } else {
      return Complex<R> ? Partial(2, len % 2) : Partial(4, len % 4);
    }
  }

  R Packed(bool lowLevel) const {
    if constexpr (kBothComplex) {
      // Two complex factors are combined from the sums by parts, one running sum for each part at
      // the low level and two at the high level.
      const auto [a, b] = ByParts(lowLevel ? 1 : 2);
      return {a.re - b.im, a.im + b.re};
    } else {
      return Partial(2, lowLevel && Complex<S> ? len % 2 : 0);
    }
  }

  // Adjacent outputs share a product. For taps c and c + 1 both need (h[c] + h[c + 1]) times the
  // same sample, and each adds one product with a difference of neighbouring samples. For the
  // first output, h[c + 1] * (x[-c - 1] - x[-c]) + (h[c] + h[c + 1]) * x[-c] is h[c] * x[-c] + h[c
  // + 1] * x[-c - 1].
  R OfPair(bool second) const {
    R sum = len % 2 ? h[0] * x[0] : R{};
    for (int c = len % 2; c < len; c += 2) {
      // For the second output `x` is one sample later, and going back by one lands on the sample
      // of the first.
      const S* shared = x - second - c;
      sum += second ? h[c] * (shared[1] - *shared) : h[c + 1] * (shared[-1] - *shared);
      sum += (h[c] + h[c + 1]) * *shared;
    }
    return sum;
  }

  // Output i of a single-rate block of n.
  R InBlock(bool lowLevel, int i, int n) const {
    if constexpr (std::same_as<Scalar<R>, double>) {
      if (!lowLevel) return Running(true);
      // The pairs end with the block, so an odd remainder goes to one more running sum. With 14
      // taps and n = 81, outputs 0 to 14 are running sums and 15 to 80 form 33 pairs.
      return i < len || i < len + (n - len) % 2 ? Running() : OfPair((n - i) % 2);
    } else {
      // The first len - 1 outputs still reach into the history and are grouped apart from the
      // rest.
      const int head = std::min(n, len - 1);
      if (lowLevel && i < head) return SingleSample();
      const int first = i < head ? 0 : head, end = i < head ? head : n;
      const int perPass = Complex<R> ? 2 : 4;
      // Each range is done in passes of 2 or 4 outputs, and what is left at its end uses the
      // running sum. With 14 taps, n = 82 and real values, 69 outputs follow the head, so output
      // 81 is left over.
      return i < end - (end - first) % perPass ? Packed(lowLevel) : Running();
    }
  }
};

template <class S, class T, class R>
void CheckOrders(void (*blockl)(FirTapState*, FirDlyState*, const S*, R*, int),
                 void (*initMr)(const T*, int, const S*, int, int, int, int, FirState*),
                 void (*block)(FirState*, const S*, R*, int)) {
  for (const FirShape s : {FirShape{14}, {15}, {16}, {17}, {15, 1, 0, 3}, {29, 2}, {29, 3, 0, 2}}) {
    // 6 is shorter than every filter here, and 81 and 82 give both parities after the head.
    for (const int n : {6, 81, 82}) {
      SCOPED_TRACE(testing::Message() << s << ", " << n << " iterations");
      std::vector h = Noise<T>(s.tapsLen, 1);
      const std::vector x = Noise<S>(s.history() + n * s.down, 2);
      const S* src = &x[s.history()];
      std::vector<R> low, high, y(n * s.up);
      for (int i = 0; i < n * s.up; ++i) {
        // Both phases are 0, so output i meets input i * down / up as its newest, and the
        // remainder is its first tap.
        const Orders<S, T, R> orders = {h, src + i * s.down / s.up};
        const int branch = i * s.down % s.up;
        low.push_back(s.multiRate() ? orders.Running(false, branch, s.up)
                                    : orders.InBlock(true, i, n));
        high.push_back(s.multiRate() ? orders.Running(true, branch, s.up)
                                     : orders.InBlock(false, i, n));
      }
      std::vector<S> line(s.lineLen());
      // The line is stored newest first, the reverse of the signal. A single-rate line has one
      // more place than the history, which stays zero.
      std::reverse_copy(x.data(), src, line.begin());
      // The states are filled in directly, already in filter mode, so no set-up call is needed
      // before the block.
      FirTapState ts = {h.data(), s.tapsLen, s.up, 0, s.down, 0, s.multiRate(), 1, 0};
      FirDlyState ds = {line.data(), s.lineLen(), 1};
      blockl(&ts, &ds, src, y.data(), n);
      EXPECT_TRUE(Same(y, low));
      OwnedFir fir;
      initMr(h.data(), s.tapsLen, x.data(), s.up, 0, s.down, 0, &fir);
      block(&fir, src, y.data(), n);
      EXPECT_TRUE(Same(y, high));
    }
  }
}

// The element types are deduced from all three functions together, so names from different pairs
// do not compile.
TEST(FirRounding, EveryPair) {
  CheckOrders(veksbFirl, veksFirInitMr, veksbFir);
  CheckOrders(vekcbFirl, vekcFirInitMr, vekcbFir);
  CheckOrders(vekscbFirl, vekscFirInitMr, vekscbFir);
  CheckOrders(vekcsbFirl, vekcsFirInitMr, vekcsbFir);
  CheckOrders(vekdbFirl, vekdFirInitMr, vekdbFir);
  CheckOrders(vekzbFirl, vekzFirInitMr, vekzbFir);
  CheckOrders(vekdzbFirl, vekdzFirInitMr, vekdzbFir);
  CheckOrders(vekzdbFirl, vekzdFirInitMr, vekzdbFir);
}

}  // namespace
}  // namespace vek::test
