// Conversions of float and SCplx arrays.
#include "vecmath/fixed_point.h"
#include "vek/convert.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekcvrts";

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksbFloatToInt(const float* src, void* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL veksbIntToFloat(const void* src, float* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL veksbFloatToFix(const float* src, void* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL veksbFixToFloat(const void* src, float* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL veksbFloatToS7Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS7Fix, flags);
}

void VEK_CALL veksbFloatToS15Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS15Fix, flags);
}

void VEK_CALL veksbFloatToS31Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS31Fix, flags);
}

void VEK_CALL veksbFloatToS1516Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS1516Fix, flags);
}

void VEK_CALL veksbS7FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS7Fix);
}

void VEK_CALL veksbS15FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS15Fix);
}

void VEK_CALL veksbS31FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS31Fix);
}

void VEK_CALL veksbS1516FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS1516Fix);
}
