// Arctangent.
#include "core/report.h"
#include "vecmath/arctangent.h"
#include "vek/elementwise.h"

namespace vek {
namespace {

// Takes arctangents of float and double arrays, in place or into a second array, once a null
// pointer or a length below 1 has been refused.
constexpr char kFile[] = "vekatan";

template <class T>
void Arctan1(const Site& site, T* vec, int len) {
  // The pointer is tested before the length, so a null vector of length 0 draws the pointer
  // message.
  if (site.Refuses(!vec, "Bad pointer on vector") ||
      site.Refuses(len <= 0, "Vector does not contain units")) {
    return;
  }
  // Source and destination are one array here, so Arctangents has to work under full overlap.
  Arctangents(vec, vec, len);
}

// The messages are parameters because the float and double entry points word them differently,
// "src-vector" against "src vector".
template <class T>
void Arctan2(const Site& site, const T* src, const char* nullSrc, T* dst, const char* nullDst,
             int len) {
  if (site.RefusesNull({{src, nullSrc}, {dst, nullDst}}) ||
      site.Refuses(len <= 0, "Vectors does not contain units")) {
    return;
  }
  Arctangents(src, dst, len);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksbArctan1(float* vec, int len) { Arctan1(Site(kFile), vec, len); }

void VEK_CALL veksbArctan2(const float* src, float* dst, int len) {
  Arctan2(Site(kFile), src, "Bad pointer on src-vector", dst, "Bad pointer on dst-vector", len);
}

void VEK_CALL vekdbArctan1(double* vec, int len) { Arctan1(Site(kFile), vec, len); }

void VEK_CALL vekdbArctan2(const double* src, double* dst, int len) {
  Arctan2(Site(kFile), src, "Bad pointer on src vector", dst, "Bad pointer on dst vector", len);
}
