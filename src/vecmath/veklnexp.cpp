// Natural logarithm and exponential of float and double.
#include "vecmath/arguments.h"
#include "vecmath/exponential.h"
#include "vecmath/logarithm.h"
#include "vek/elementwise.h"

namespace vek {
namespace {

// Takes natural logarithms and exponentials of float and double vectors, including mixed forms
// from double to float and from float to double. Each export builds a Unary whose element types
// select the Ln or Exp overload, and that overload checks the arguments before it runs a kernel.
// The mixed forms and the double exponential hold a RoundingScope set to nearest around the
// kernel; the other overloads open none here.
constexpr char kFile[] = "veklnexp";

// The mixed kernels are not inlined, so that they stay inside the RoundingScope.

[[gnu::noinline]] void DoublesToFloatsLn(const double* src, float* dst, Index n) {
  const auto block = [](const double* in, float* out) {
    // Each Load takes two doubles, so two logarithms fill the four floats of one Store. The
    // narrowing rounds, which is why the caller fixes the rounding mode first.
    Store(out, ToFloat(Logarithm<LogBase::kE>(Load(in)), Logarithm<LogBase::kE>(Load(in + 2))));
  };
  ForBlocks<4>(n, block, src, dst);
}

// As in the float form, the first n % 4 elements count however small they are.
[[gnu::noinline]] void FloatsToDoublesExp(const float* src, double* dst, Index n) {
  const auto store = [](double* out, F32x4 x) {
    Store(out, WidenedExp(LowToDouble(x)));
    Store(out + 2, WidenedExp(HighToDouble(x)));
  };
  const auto single = [=](const float* in, double* out) { store(out, Load(in)); };
  const auto group = [=](const float* in, double* out) {
    store(out, FlushTinyExponents(Load(in)));
  };
  // The odd elements go first, so the flushing kernel gets full blocks only: for n = 10, two
  // elements take the unflushed path and the other eight start at src + 2. A vector shorter than
  // four is never flushed.
  const Index head = n % 4;
  ForBlocks<4>(head, single, src, dst);
  ForBlocks<4>(n - head, group, src + head, dst + head);
}

template <class T>
void Ln(const Site& site, Unary<T> v) {
  if (!v.RefusedAt(site)) Logarithms<LogBase::kE>(v.src, v.dst, v.len);
}

void Ln(const Site& site, Unary<double, float> v) {
  if (v.RefusedAt(site)) return;
  const RoundingScope nearest(Rounding::kNearest);
  DoublesToFloatsLn(v.src, v.dst, v.len);
}

void Exp(const Site& site, Unary<float> v) {
  if (!v.RefusedAt(site)) MapInGroups<PreciseExp, FastExp>(v.src, v.dst, v.len);
}

void Exp(const Site& site, Unary<double> v) {
  if (v.RefusedAt(site)) return;
  // Opened after the check, so a refused call does not touch the rounding mode, and held until the
  // kernel has returned.
  const RoundingScope nearest(Rounding::kNearest);
  MapFunction<DoubleExp>(v.src, v.dst, v.len);
}

void Exp(const Site& site, Unary<float, double> v) {
  if (v.RefusedAt(site)) return;
  const RoundingScope nearest(Rounding::kNearest);
  FloatsToDoublesExp(v.src, v.dst, v.len);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksbLn1(float* vec, int len) { Ln(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL veksbLn2(const float* src, float* dst, int len) {
  Ln(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbLn1(double* vec, int len) { Ln(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekdbLn2(const double* src, double* dst, int len) {
  Ln(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdsbLn(const double* src, float* dst, int len) {
  // The differing element types of src and dst select the overload that narrows to float.
  Ln(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL veksbExp1(float* vec, int len) { Exp(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL veksbExp2(const float* src, float* dst, int len) {
  Exp(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbExp1(double* vec, int len) { Exp(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekdbExp2(const double* src, double* dst, int len) {
  Exp(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL veksdbExp(const float* src, double* dst, int len) {
  Exp(Site(kFile), Unary{src, dst, len});
}
