// Wavelet transforms.
#include "wavelet/state.h"
#include "wavelet/transform.h"

namespace vek {
namespace {

// Every entry point hands Site this name with a number that no other entry uses, so the number has
// to move with its function when an entry is copied or renamed.
constexpr char kFile[] = "vekwlt";

}  // namespace
}  // namespace vek

using namespace vek;
using namespace vek::wavelet;

// The template argument has to match the transforms used later, because Transform refuses a state
// whose core is not kCore<T>. Daubechies with par1 = 1 runs the Haar kernels, a spline with par1 =
// par2 = 1 the biorthogonal 1.1 kernels, and a state of level 0 turns both transforms into a plain
// copy.
void VEK_CALL veksWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                            int* len_dec) {
  InitLen<float>(Site(kFile, 3407), 3441, {3564, {3572, 3579, 3587, 3596}}, par1, par2, len, level,
                 st, wtType, len_dec);
}

void VEK_CALL vekdWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                            int* len_dec) {
  InitLen<double>(Site(kFile, 3191), 3226, {3350}, par1, par2, len, level, st, wtType, len_dec);
}

void VEK_CALL vekwWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                            int* len_dec) {
  InitLen<short>(Site(kFile, 3670), 3704, {3834, {3842, 3849, 3857, 3866}}, par1, par2, len, level,
                 st, wtType, len_dec);
}

VekStatus VEK_CALL veksWtInitUserFilter(const float* tap_filt[4], const int len_filt[4],
                                        const int ofs_filt[4], int len, int level, wtState* st,
                                        int* len_dec) {
  return InitUserFilter<float>(Site(kFile, 4051), {4063, {4070, 4078, 4087, 4097}}, tap_filt,
                               len_filt, ofs_filt, len, level, st, len_dec);
}

VekStatus VEK_CALL vekdWtInitUserFilter(const double* tap_filt[4], const int len_filt[4],
                                        const int ofs_filt[4], int len, int level, wtState* st,
                                        int* len_dec) {
  return InitUserFilter<double>(Site(kFile, 3941), {3953, {3960, 3968, 3977, 3987}}, tap_filt,
                                len_filt, ofs_filt, len, level, st, len_dec);
}

// The taps are floats although the samples are 16-bit: filters without a two-tap kernel run
// through Decompose<float> and Reconstruct<float>, which read the state's taps as floats.
VekStatus VEK_CALL vekwWtInitUserFilter(const float* tap_filt[4], const int len_filt[4],
                                        const int ofs_filt[4], int len, int level, wtState* st,
                                        int* len_dec) {
  return InitUserFilter<short>(Site(kFile, 4161), {4173, {4180, 4188, 4197, 4207}}, tap_filt,
                               len_filt, ofs_filt, len, level, st, len_dec);
}

void VEK_CALL veksWtInit(int par1, int par2, int dataOrder, int level, wtState* st, int wtType) {
  Init(Site(kFile, 4303), {veksWtInitLen, "out veksWtInitLen", 4306}, par1, par2, dataOrder, level,
       st, wtType);
}

void VEK_CALL vekdWtInit(int par1, int par2, int dataOrder, int level, wtState* st, int wtType) {
  Init(Site(kFile, 4262), {vekdWtInitLen, "out vekdWtInitLen", 4265}, par1, par2, dataOrder, level,
       st, wtType);
}

void VEK_CALL vekwWtInit(int par1, int par2, int dataOrder, int level, wtState* st, int wtType) {
  Init(Site(kFile, 4344), {vekwWtInitLen, "out vekwWtInitLen", 4347}, par1, par2, dataOrder, level,
       st, wtType);
}

// SetState receives both ways to fill a state, from the caller's filters and from a wavelet type.
// Both must be of the same precision as this entry, or the transforms would refuse the state.
void VEK_CALL veksWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder, int level,
                             const float* tap_filt[4], const int len_filt[4],
                             const int ofs_filt[4]) {
  SetState(Site(kFile, 4936), {veksWtInitUserFilter, "out veksWtInitUserFilter", 4940},
           {veksWtInit, "out veksWtInit", 4945}, st, wtType, par1, par2, dataOrder, level, tap_filt,
           len_filt, ofs_filt);
}

void VEK_CALL vekdWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder, int level,
                             const double* tap_filt[4], const int len_filt[4],
                             const int ofs_filt[4]) {
  SetState(Site(kFile, 4874), {vekdWtInitUserFilter, "out vekdWtInitUserFilter", 4878},
           {vekdWtInit, "out vekdWtInit", 4883}, st, wtType, par1, par2, dataOrder, level, tap_filt,
           len_filt, ofs_filt);
}

void VEK_CALL vekwWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder, int level,
                             const float* tap_filt[4], const int len_filt[4],
                             const int ofs_filt[4]) {
  SetState(Site(kFile, 4998), {vekwWtInitUserFilter, "out vekwWtInitUserFilter", 5002},
           {vekwWtInit, "out vekwWtInit", 5007}, st, wtType, par1, par2, dataOrder, level, tap_filt,
           len_filt, ofs_filt);
}

void VEK_CALL veksWtGetState(const wtState* st, int* wtType, int* par1, int* par2, int* dataOrder,
                             int* level, float* tap_filt[4], int len_filt[4], int ofs_filt[4]) {
  GetState(Site(kFile, 5122), st, wtType, par1, par2, dataOrder, level, tap_filt, len_filt,
           ofs_filt);
}

void VEK_CALL vekdWtGetState(const wtState* st, int* wtType, int* par1, int* par2, int* dataOrder,
                             int* level, double* tap_filt[4], int len_filt[4], int ofs_filt[4]) {
  GetState(Site(kFile, 5058), st, wtType, par1, par2, dataOrder, level, tap_filt, len_filt,
           ofs_filt);
}

// The argument types equal those of veksWtGetState, so both run the same GetState and differ only
// in the Site. The taps come back as floats here too.
void VEK_CALL vekwWtGetState(const wtState* st, int* wtType, int* par1, int* par2, int* dataOrder,
                             int* level, float* tap_filt[4], int len_filt[4], int ofs_filt[4]) {
  GetState(Site(kFile, 5186), st, wtType, par1, par2, dataOrder, level, tap_filt, len_filt,
           ofs_filt);
}

void VEK_CALL vekWtFree(wtState* st) { Free(Site(kFile, 4371), st); }

// Writes the last approximation first, then the details from the deepest level to level 1. Haar
// with two levels turns {1, 3, 5, 7} into means {2, 6} and details {1, 1}, then into mean 4 and
// detail 2, so dst is {4, 2, 1, 1}. dst must not overlap src, since level 1 stores details while
// it still reads samples. Threads must not share a state, because its work buffer holds
// intermediate results.
void VEK_CALL veksWtDecompose(wtState* st, const float* src, float* dst) {
  Transform(Site(kFile, 4496), Decompose<float>, st, src, dst);
}

void VEK_CALL vekdWtDecompose(wtState* st, const double* src, double* dst) {
  Transform(Site(kFile, 4427), Decompose<double>, st, src, dst);
}

// Two-tap wavelets of up to 14 levels keep exact 32-bit sums, at most 2^14 * 2^15 = 2^29 in size,
// and scale them once at the end. Other cases go through floats, rounded to nearest and clipped to
// 16 bits.
void VEK_CALL vekwWtDecompose(wtState* st, const short* src, short* dst) {
  Transform(Site(kFile, 4565), Decompose<short>, st, src, dst);
}

// Reads len_dec values and writes len_lev[0] samples. For {4, 2, 1, 1} from two Haar levels, level
// 2 gives {4 - 2, 4 + 2} = {2, 6} in the work buffer, and level 1 gives {1, 3, 5, 7} in dst.
void VEK_CALL veksWtReconstruct(wtState* st, const float* src, float* dst) {
  Transform(Site(kFile, 4703), Reconstruct<float>, st, src, dst);
}

void VEK_CALL vekdWtReconstruct(wtState* st, const double* src, double* dst) {
  Transform(Site(kFile, 4634), Reconstruct<double>, st, src, dst);
}

// Two-tap wavelets add and subtract with saturation in 16 bits, at any level. The round trip can
// lose a bit: mean - detail and mean + detail add up to an even number, so {0, 1} cannot come
// back.
void VEK_CALL vekwWtReconstruct(wtState* st, const short* src, short* dst) {
  Transform(Site(kFile, 4772), Reconstruct<short>, st, src, dst);
}
