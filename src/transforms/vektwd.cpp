// Tables of the roots of unity.
#include <cmath>
#include <numbers>

#include "core/complex.h"
#include "transforms/caches.h"
#include "transforms/checks.h"

namespace vek {
namespace {

// Computes tables of the complex roots of unity and keeps them in caches for reuse. The exported
// Get functions check their argument, then return the cached table for that length or order,
// building it on first use. The Calc functions fill an array of the caller's instead and leave the
// caches alone. Both paths end in FillRoots, so their values agree. The Free functions empty the
// caches, after which pointers from the Get functions must not be used.
constexpr char kFile[] = "vektwd";
constexpr double kQ14One = 16384;

// Calls use(k, cosine, sine) for the angles 2*pi*k/n.
template <class Use>
void ForEachAngle(std::int64_t n, Use use) {
  const double step = 2 * std::numbers::pi / static_cast<double>(n);
  for (std::int64_t k = 0; k < n; ++k) {
    // Multiplying by k, rather than adding up steps, keeps rounding errors from building up along
    // the table.
    const double angle = static_cast<double>(k) * step;
    use(k, std::cos(angle), std::sin(angle));
  }
}

// Q14 parts are truncated.
template <class T>
void FillRoots(T* tbl, std::int64_t n) {
  using Part = Scalar<T>;
  constexpr double kOne = std::integral<Part> ? kQ14One : 1;
  ForEachAngle(n, [=](std::int64_t k, double cosine, double sine) {
    // The sine is negated, so entry k is the conjugate root, e^(-2*pi*i*k/n). For n = 4 and k = 1
    // that is (0, -1), or (0, -16384) in Q14.
    tbl[k] = {static_cast<Part>(cosine * kOne), static_cast<Part>(sine * -kOne)};
  });
}

template <class T>
Buffer<T> BuildRoots(std::int64_t n) {
  Buffer<T> tbl(n);
  // After a failed allocation the empty buffer is returned unfilled, and the getters report it.
  if (tbl) FillRoots(tbl.get(), n);
  return tbl;
}

template <class T>
TwiddleTables<T>& CachedTwiddles() {
  return std::get<TwiddleTables<T>>(Caches().twiddles);
}

template <class T>
T* GetDftTwdTbl(const Site& site, int fullLine, int memoryLine, int length) {
  if (site.Refuses(length <= 0, "length<=0")) return nullptr;
  TablesByLength<T>& cache = CachedTwiddles<T>().dft;
  if (T* tbl = cache.Get(length, BuildRoots<T>)) return tbl;
  // Both failures give the same status; only the line and the message tell a full cache from
  // failed memory.
  if (cache.Full()) {
    site.At(fullLine).Report(VEK_STATUS_OUT_OF_MEMORY, "Full Table");
  } else {
    site.At(memoryLine).Report(VEK_STATUS_OUT_OF_MEMORY, "NULL Pointer");
  }
  return nullptr;
}

template <class T>
T* GetFftTwdTbl(const Site& site, int memoryLine, int order) {
  if (RefusesOrder(site, order)) return nullptr;
  T* tbl =
      CachedTwiddles<T>().fft.Get(order, [](int m) { return BuildRoots<T>(std::int64_t{1} << m); });
  // The result can be ignored, because a null tbl is returned either way.
  site.At(memoryLine).Refuses(!tbl, "NULL Pointer", VEK_STATUS_OUT_OF_MEMORY);
  return tbl;
}

template <class T>
void CalcDftTwdTbl(const Site& site, T* tbl, int length) {
  if (site.Refuses(length <= 0, "length<=0") || site.Refuses(!tbl, "tbl==0")) return;
  FillRoots(tbl, length);
}

template <class T>
void CalcFftTwdTbl(const Site& site, T* tbl, int order) {
  if (RefusesOrder(site, order) || site.Refuses(!tbl, "tbl==0")) return;
  // The caller's array must hold 2^order elements, so 8 for order 3.
  FillRoots(tbl, std::int64_t{1} << order);
}

Buffer<short> BuildQ14RotationTable(int order) {
  const std::int64_t n = std::int64_t{1} << order;
  Buffer<short> tbl(4 * n);
  if (tbl) FillQ14Rotations(tbl.get(), n);
  return tbl;
}

}  // namespace

void FillQ14Rotations(short* tbl, std::int64_t n) {
  ForEachAngle(n, [=](std::int64_t k, double cosine, double sine) {
    short* entry = tbl + 4 * k;
    // Each angle takes four shorts: cosine, sine, negated sine, cosine. They are rounded, not
    // truncated as in FillRoots: n = 16 and k = 1 give 15137, 6270, -6270, 15137.
    entry[0] = entry[3] = static_cast<short>(std::lround(cosine * kQ14One));
    entry[1] = static_cast<short>(std::lround(sine * kQ14One));
    entry[2] = static_cast<short>(-entry[1]);
  });
}

const short* GetQ14RotationTable(int order) {
  // The order is not checked here, so callers must pass a valid one.
  return Caches().q14.rotation.Get(order, BuildQ14RotationTable);
}

}  // namespace vek

using namespace vek;

SCplx* VEK_CALL vekcGetDftTwdTbl(int length) {
  return GetDftTwdTbl<SCplx>(Site(kFile, 214), 226, 234, length);
}

void VEK_CALL vekcCalcDftTwdTbl(SCplx* tbl, int length) {
  CalcDftTwdTbl(Site(kFile, 269), tbl, length);
}

SCplx* VEK_CALL vekcGetFftTwdTbl(int order) {
  return GetFftTwdTbl<SCplx>(Site(kFile, 661), 669, order);
}

void VEK_CALL vekcCalcFftTwdTbl(SCplx* tbl, int order) {
  CalcFftTwdTbl(Site(kFile, 771), tbl, order);
}

void VEK_CALL vekcFreeTwdTbls() {
  CachedTwiddles<SCplx>() = {};
  FreeFftTables<float>();
  FreeSCplxWorkBufs();
}

DCplx* VEK_CALL vekzGetDftTwdTbl(int length) {
  return GetDftTwdTbl<DCplx>(Site(kFile, 369), 381, 389, length);
}

void VEK_CALL vekzCalcDftTwdTbl(DCplx* tbl, int length) {
  CalcDftTwdTbl(Site(kFile, 424), tbl, length);
}

DCplx* VEK_CALL vekzGetFftTwdTbl(int order) {
  return GetFftTwdTbl<DCplx>(Site(kFile, 807), 815, order);
}

void VEK_CALL vekzCalcFftTwdTbl(DCplx* tbl, int order) {
  CalcFftTwdTbl(Site(kFile, 916), tbl, order);
}

void VEK_CALL vekzFreeTwdTbls() {
  CachedTwiddles<DCplx>() = {};
  FreeFftTables<double>();
  // These work buffers are the ones vekcFreeTwdTbls releases too.
  FreeSCplxWorkBufs();
}

WCplx* VEK_CALL vekvGetDftTwdTbl(int length) {
  return GetDftTwdTbl<WCplx>(Site(kFile, 523), 539, 548, length);
}

void VEK_CALL vekvCalcDftTwdTbl(WCplx* tbl, int length) {
  CalcDftTwdTbl(Site(kFile, 581), tbl, length);
}

WCplx* VEK_CALL vekvGetFftTwdTbl(int order) {
  return GetFftTwdTbl<WCplx>(Site(kFile, 952), 960, order);
}

void VEK_CALL vekvCalcFftTwdTbl(WCplx* tbl, int order) {
  CalcFftTwdTbl(Site(kFile, 993), tbl, order);
}

void VEK_CALL vekvFreeTwdTbls() {
  CachedTwiddles<WCplx>() = {};
  FreeQ14Tables();
  FreeWorkBufs();
}
