// Runs the three operand forms of a vector function against one definition.
#pragma once

#include "support/harness.h"

namespace vek::test {

// agree(actual, a, b) judges an array of results by the operands that went into it.
template <class T, class Agree>
void CheckForms(const std::function<void(T, T*, int)>& form1,
                const std::function<void(const T*, T*, int)>& form2,
                const std::function<void(const T*, const T*, T*, int)>& form3, Agree agree) {
  ForEachLayout([&](int n, Placement placement) {
    const std::vector a = Noise<T>(n, 1), b = Noise<T>(n, 2);
    const Guarded srcA(a, placement.Other()), srcB(b, placement);
    const Guarded dst1(a, placement), dst2(a, placement.Other()), overB(b, placement);
    const Guarded<T> dst3(n, placement);
    form1(b.back(), dst1, n);
    form2(srcB, dst2, n);
    form3(srcA, srcB, dst3, n);
    form3(srcA, overB, overB, n);
    EXPECT_TRUE(agree(dst1, a, std::vector(n, b.back())));
    EXPECT_TRUE(agree(dst2, a, b));
    EXPECT_TRUE(agree(dst3, a, b));
    EXPECT_TRUE(Same(overB, dst3));
  });
}

// op(a[i], b[i]) for every i.
template <class T, class Op>
auto Zip(const std::vector<T>& a, const std::vector<T>& b, Op op) {
  std::vector<decltype(op(a[0], b[0]))> results(a.size());
  std::ranges::transform(a, b, results.begin(), op);
  return results;
}

// The judge for CheckForms that wants the very bits of op(a, b).
template <class Op>
auto Exactly(Op op) {
  return [=]<class T>(const Guarded<T>& actual, const std::vector<T>& a, const std::vector<T>& b) {
    return Same(actual, Zip(a, b, [=](T x, T y) { return static_cast<T>(op(x, y)); }));
  };
}

}  // namespace vek::test
