// 1-D convolution in double precision.
#include "convcorr/convolution.h"

namespace vek {
namespace {

// Offers 1-D convolution in double precision for the four pairings of real and complex operands.
// Each entry point hands its arguments to Conv or MixedConv together with a ConvForm, which joins
// two report sites to a table of limits; no arithmetic is done here.
constexpr char kFile[] = "vekconvd";

constexpr DirectLimit kRealLimits[] = {{5, 44034}, {14, 11815}, {15, 5542},
                                       {70, 421},  {71, 177},   {108, 109}};
// Both sites stand on one source line, so __LINE__ gives them the same number and just the names
// tell their reports apart.
constexpr ConvForm kReal = {Site(kFile, __LINE__, "vekdConv1"), Site(kFile, __LINE__, "vekdConvm"),
                            kRealLimits};

constexpr DirectLimit kComplexLimits[] = {{3, 12801}, {10, 2805}, {11, 1269}, {59, 61}};
constexpr ConvForm kComplex = {Site(kFile, __LINE__, "vekzConv1"),
                               Site(kFile, __LINE__, "vekzConvm"), kComplexLimits};

// The second numbers do not fall steadily: 1772 is followed by 5532.
constexpr DirectLimit kComplexRealLimits[] = {{3, 16482}, {11, 3821}, {12, 1772}, {24, 5532},
                                              {25, 2715}, {27, 923},  {106, 108}};
constexpr ConvForm kComplexReal = {Site(kFile, __LINE__, "vekzdConv1"),
                                   Site(kFile, __LINE__, "vekzdConvm"), kComplexRealLimits};

constexpr DirectLimit kRealComplexLimits[] = {
    {3, 17759}, {21, 4141}, {22, 2072}, {23, 792}, {110, 111}};
constexpr ConvForm kRealComplex = {Site(kFile, __LINE__, "vekdzConv1"),
                                   Site(kFile, __LINE__, "vekdzConvm"), kRealComplexLimits};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekdConv(const double* x, int xLen, const double* h, int hLen, double* y) {
  Conv(Site(kFile), kReal, x, xLen, h, hLen, y);
}

void VEK_CALL vekzConv(const DCplx* x, int xLen, const DCplx* h, int hLen, DCplx* y) {
  Conv(Site(kFile), kComplex, x, xLen, h, hLen, y);
}

// Convolution commutes, so vekdzConv with the operands exchanged has the same result; MixedConv is
// given it as the counterpart.
void VEK_CALL vekzdConv(const DCplx* x, int xLen, const double* h, int hLen, DCplx* y) {
  MixedConv(Site(kFile), kComplexReal, vekdzConv, x, xLen, h, hLen, y);
}

void VEK_CALL vekdzConv(const double* x, int xLen, const DCplx* h, int hLen, DCplx* y) {
  MixedConv(Site(kFile), kRealComplex, vekzdConv, x, xLen, h, hLen, y);
}
