// Conversions of double and DCplx arrays.
#include "vecmath/fixed_point.h"
#include "vek/convert.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekcvrtd";

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekdbFloatToInt(const double* src, void* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL vekdbIntToFloat(const void* src, double* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL vekdbFloatToFix(const double* src, void* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL vekdbFixToFloat(const void* src, double* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL vekdbFloatToS7Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS7Fix, flags);
}

void VEK_CALL vekdbFloatToS15Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS15Fix, flags);
}

void VEK_CALL vekdbFloatToS31Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS31Fix, flags);
}

void VEK_CALL vekdbFloatToS1516Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS1516Fix, flags);
}

void VEK_CALL vekdbS7FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS7Fix);
}

void VEK_CALL vekdbS15FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS15Fix);
}

void VEK_CALL vekdbS31FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS31Fix);
}

void VEK_CALL vekdbS1516FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS1516Fix);
}
