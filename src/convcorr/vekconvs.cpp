// 1-D convolution in single precision.
#include "convcorr/convolution.h"

namespace vek {
namespace {

// Connects the four single-precision 1-D convolutions to the shared Conv and MixedConv. What sets
// them apart is the data here: a table of limits and two report sites for each pairing of real and
// complex operands, with a separate table for each order of a mixed pair.
constexpr char kFile[] = "vekconvs";

constexpr DirectLimit kRealLimits[] = {{9, 53243}, {16, 27679}, {18, 30254}, {34, 6324},
                                       {35, 2580}, {68, 389},   {69, 176},   {110, 111}};
constexpr ConvForm kReal = {Site(kFile, __LINE__, "veksConv1"), Site(kFile, __LINE__, "veksConvm"),
                            kRealLimits};

constexpr DirectLimit kComplexLimits[] = {{5, 31705}, {8, 13261}, {9, 5621}, {14, 1588},
                                          {15, 820},  {34, 150},  {35, 73},  {48, 50}};
// __LINE__ is taken where each Site is written, so these two sites carry different numbers, which
// change when lines are moved.
constexpr ConvForm kComplex = {Site(kFile, __LINE__, "vekcConv1"),
                               Site(kFile, __LINE__, "vekcConvm"), kComplexLimits};

// The second number rises once, from 61684 to 70133, before it falls.
constexpr DirectLimit kComplexRealLimits[] = {{5, 61684}, {6, 70133}, {7, 25077},
                                              {15, 5617}, {36, 1319}, {37, 678},
                                              {47, 365},  {48, 194},  {98, 102}};
constexpr ConvForm kComplexReal = {Site(kFile, __LINE__, "vekcsConv1"),
                                   Site(kFile, __LINE__, "vekcsConvm"), kComplexRealLimits};

constexpr DirectLimit kRealComplexLimits[] = {{7, 36388}, {24, 5524}, {25, 2964},
                                              {44, 539},  {45, 282},  {98, 99}};
constexpr ConvForm kRealComplex = {Site(kFile, __LINE__, "vekscConv1"),
                                   Site(kFile, __LINE__, "vekscConvm"), kRealComplexLimits};

}  // namespace
}  // namespace vek

using namespace vek;

// y takes xLen + hLen - 1 values, so 100 samples with 20 taps need room for 119.
void VEK_CALL veksConv(const float* x, int xLen, const float* h, int hLen, float* y) {
  Conv(Site(kFile), kReal, x, xLen, h, hLen, y);
}

void VEK_CALL vekcConv(const SCplx* x, int xLen, const SCplx* h, int hLen, SCplx* y) {
  Conv(Site(kFile), kComplex, x, xLen, h, hLen, y);
}

void VEK_CALL vekcsConv(const SCplx* x, int xLen, const float* h, int hLen, SCplx* y) {
  MixedConv(Site(kFile), kComplexReal, vekscConv, x, xLen, h, hLen, y);
}

// This and vekcsConv each pass the other to MixedConv, so their signatures have to change
// together.
void VEK_CALL vekscConv(const float* x, int xLen, const SCplx* h, int hLen, SCplx* y) {
  MixedConv(Site(kFile), kRealComplex, vekcsConv, x, xLen, h, hLen, y);
}
