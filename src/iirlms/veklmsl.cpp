// The low-level LMS filters, floating-point and 16-bit.
#include <bit>

#include "iirlms/lms_kernels.h"
#include "iirlms/lms_records.h"
#include "iirlms/lms_short.h"
#include "vek/fir.h"

namespace vek::lms {
namespace {

// Each Site built below pairs this name with a number that belongs to one entry point. A function
// that calls another entry point therefore runs the inner checks under the inner function's
// number, as vekcLmslOut does with vekcLmsl.
constexpr char kFile[] = "veklmsl";

// A line that was set up without adaptation has no room for the error delay.
bool RefusesAdapting(const Checks& checks, const LmsTapState* tapState,
                     const LmsDlyState* dlyState) {
  // The record check must come first: the || stops on its refusal, so the fields of both records
  // are read only after it has passed. With adapt at 0, an errDly of 3 is refused and an errDly of
  // 0 is accepted. With adapt nonzero, this test accepts either.
  return RefusesRecords(checks, tapState, dlyState) ||
         checks[1].Refuses(!dlyState->adapt && tapState->errDly > 0, kInvalidErrDly);
}

// Only a step of 0 or less stops the update; a NaN does not.
template <class T>
Update<T> UnlessStopped(const LmsTapState& tapState, T err) {
  // The negated comparison is what lets a NaN through, because NaN <= 0 is false. Rewriting it as
  // value > 0 would stop on NaN. A step of 0.01 applies, while 0, -0.0 and -0.5 do not. The error
  // is widened to double precision before the update is built from it.
  return {tapState, InPrecision<double>(err), !(tapState.step.value <= 0)};
}

// Runs one sample through the filter. T comes from the error and S from the sample, so a real
// sample can go with complex taps and give a complex output. The records hold untyped pointers, so
// the compiler cannot catch a call whose types differ from those the records were set up with.
template <class T, class S>
T AdaptSample(const Site& site, const LmsTapState* tapState, const LmsDlyState* dlyState, S samp,
              T err) {
  // A refused call returns a zero value, which a caller cannot tell from a real output of zero.
  if (RefusesAdapting(site, tapState, dlyState)) return {};
  // samp is a local copy holding a single value, so the pace is left at its default here.
  // BlockPace belongs to callers that pass a whole array. The step is read anew on each call, so a
  // change made through veksLmslSetStep takes effect with the next sample.
  return Iterate(*tapState, *dlyState, {}, &samp, UnlessStopped(*tapState, err));
}

// The block form of AdaptSample: one error value and one decision on whether to adapt serve the
// whole call, and a single output comes back however many samples are consumed. How far src is
// read follows from BlockPace, so the caller must supply as many samples as the tap state's rate
// settings call for.
template <class T, class S>
T AdaptBlock(const Site& site, const LmsTapState* tapState, const LmsDlyState* dlyState,
             const S* src, T err) {
  // src is tested ahead of the records, so a call with several bad arguments is refused for the
  // null source first. BlockPace reads the tap state and so has to wait until these checks have
  // passed.
  if (site.Refuses(!src, kNull) || RefusesAdapting(site, tapState, dlyState)) return {};
  return Iterate(*tapState, *dlyState, BlockPace(*tapState), src, UnlessStopped(*tapState, err));
}

// The output comes from the new tap before that is rounded.
float AdaptOnlyTap(float& stored, float& line, float samp, Update<float> update) {
  // The update uses the sample still in the line, the one from the previous call, so this must run
  // before the line is overwritten. With keep 1, mu 0.5, a stored tap of 2, a line of 4 and a new
  // sample of 3, the tap becomes 1*2 + 0.5*4 = 4 and the output is 4*3 = 12.
  const double tap = update.keep * stored + update.mu * line;
  stored = static_cast<float>(tap);
  line = samp;
  // Multiplying by stored instead of tap would round twice and could change the last bits of the
  // output.
  return static_cast<float>(tap * samp);
}

// Unlike the other forms, this one adapts with every step but +0.0.
float AdaptFloatSample(const Checks& checks, const LmsTapState* tapState,
                       const LmsDlyState* dlyState, float samp, float err) {
  if (RefusesAdapting(checks, tapState, dlyState)) return 0;
  // The test looks at the bits rather than the value, so -0.0, negative steps and NaN all count as
  // a step. A step of -0.01 adapts here but stops vekdLmsl and the block forms, which go through
  // UnlessStopped. Replacing this with a numeric comparison would change the result for -0.0.
  const Update<float> update(*tapState, err,
                             std::bit_cast<std::uint32_t>(tapState->step.value) != 0);
  // With a single entry in the line there is nothing to shift and one product to form, so the
  // general loop is skipped. The shortcut touches just the first float behind taps and dlyl. It is
  // limited to updates that apply, since AdaptOnlyTap changes the tap unconditionally.
  if (update.applies && dlyState->dlyLen == 1) {
    return AdaptOnlyTap(*static_cast<float*>(tapState->taps), *static_cast<float*>(dlyState->dlyl),
                        samp, update);
  }
  return Iterate(*tapState, *dlyState, {}, &samp, update);
}

// Runs a FIR function on copies of the shared fields. It changes only the line that they point to.
template <class Fir, class... Args>
auto CallFir(const Site& site, Fir fir, const LmsTapState* tapState, const LmsDlyState* dlyState,
             Args... args) {
  // The return type is spelled out from the FIR call itself so that both returns deduce the same
  // type. It gives zero for a value and also compiles for the block functions, which return void.
  // Nothing adapts here, so the errDly test of RefusesAdapting is left out and a line set up with
  // adapt at 0 can be used.
  if (RefusesRecords(site, tapState, dlyState)) return decltype(fir(nullptr, nullptr, args...))();
  const LmsTapState& t = *tapState;
  // The fields are filled by position, so their order must follow FirTapState. Whatever the FIR
  // function writes into this copy, such as a phase or a mode, is dropped on return and the LMS
  // record keeps its own values.
  FirTapState taps = {t.taps,      t.tapsLen,     t.upFactor,   t.upPhase, t.downFactor,
                      t.downPhase, t.isMultiRate, t.filterMode, 0};
  // The copy shares the dlyl pointer, so the samples that the FIR function stores remain for the
  // next call, whether that one adapts or not.
  FirDlyState line = {dlyState->dlyl, dlyState->dlyLen, dlyState->filterMode};
  return fir(&taps, &line, args...);
}

// The block counterpart of CallFir. Source and destination types are deduced separately, which
// lets real input produce complex output.
template <class Fir, class S, class R>
void CallFirBlock(const Site& site, Fir fir, const LmsTapState* tapState,
                  const LmsDlyState* dlyState, const S* src, R* dst, int numIters) {
  // All four pointers are tested before the count, so a null is refused ahead of a bad length. A
  // count of 0 is refused as well and does not pass as an empty block. In either case dst is left
  // unwritten.
  if (site.Refuses(!dlyState || !tapState || !dst || !src, kNull) ||
      site.Refuses(numIters < 1, kInvalidLength)) {
    return;
  }
  CallFir(site, fir, tapState, dlyState, src, dst, numIters);
}

}  // namespace
}  // namespace vek::lms

using namespace vek;
using namespace vek::lms;

// The settings leave out the two downsampling values, which then take the defaults of the settings
// type; veksLmslInitMr passes them explicitly. The taps' element type selects the kind of filter,
// and the functions used on this state later have to match it. Step and leak are float even for
// double and complex taps.
void VEK_CALL veksLmslInit(int lmsType, float* taps, int tapsLen, float step, float leak,
                           int errDly, LmsTapState* tapState) {
  Init(Site(kFile, 63), taps, {lmsType, tapsLen, step, leak, errDly}, tapState);
}

void VEK_CALL vekdLmslInit(int lmsType, double* taps, int tapsLen, float step, float leak,
                           int errDly, LmsTapState* tapState) {
  Init(Site(kFile, 65), taps, {lmsType, tapsLen, step, leak, errDly}, tapState);
}

void VEK_CALL vekcLmslInit(int lmsType, SCplx* taps, int tapsLen, float step, float leak,
                           int errDly, LmsTapState* tapState) {
  Init(Site(kFile, 67), taps, {lmsType, tapsLen, step, leak, errDly}, tapState);
}

void VEK_CALL vekzLmslInit(int lmsType, DCplx* taps, int tapsLen, float step, float leak,
                           int errDly, LmsTapState* tapState) {
  Init(Site(kFile, 69), taps, {lmsType, tapsLen, step, leak, errDly}, tapState);
}

// The multirate form differs from veksLmslInit only in passing downFactor and downPhase. The block
// functions are the ones that take their pace from the tap state; the adapting single-sample
// functions use the default pace.
void VEK_CALL veksLmslInitMr(int lmsType, float* taps, int tapsLen, float step, float leak,
                             int errDly, int downFactor, int downPhase, LmsTapState* tapState) {
  Init(Site(kFile, 82), taps, {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase},
       tapState);
}

void VEK_CALL vekdLmslInitMr(int lmsType, double* taps, int tapsLen, float step, float leak,
                             int errDly, int downFactor, int downPhase, LmsTapState* tapState) {
  Init(Site(kFile, 84), taps, {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase},
       tapState);
}

void VEK_CALL vekcLmslInitMr(int lmsType, SCplx* taps, int tapsLen, float step, float leak,
                             int errDly, int downFactor, int downPhase, LmsTapState* tapState) {
  Init(Site(kFile, 86), taps, {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase},
       tapState);
}

void VEK_CALL vekzLmslInitMr(int lmsType, DCplx* taps, int tapsLen, float step, float leak,
                             int errDly, int downFactor, int downPhase, LmsTapState* tapState) {
  Init(Site(kFile, 88), taps, {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase},
       tapState);
}

// The adapt flag decides how the line may be used later. With 0, the adapting functions refuse it
// when the tap state has an errDly above 0, while the Na functions do not make that test.
void VEK_CALL veksLmslInitDlyl(const LmsTapState* tapState, float* dlyl, int adapt,
                               LmsDlyState* dlyState) {
  InitDlyl(Site(kFile, 100), tapState, dlyl, adapt, dlyState);
}

void VEK_CALL vekdLmslInitDlyl(const LmsTapState* tapState, double* dlyl, int adapt,
                               LmsDlyState* dlyState) {
  InitDlyl(Site(kFile, 102), tapState, dlyl, adapt, dlyState);
}

void VEK_CALL vekcLmslInitDlyl(const LmsTapState* tapState, SCplx* dlyl, int adapt,
                               LmsDlyState* dlyState) {
  InitDlyl(Site(kFile, 104), tapState, dlyl, adapt, dlyState);
}

void VEK_CALL vekzLmslInitDlyl(const LmsTapState* tapState, DCplx* dlyl, int adapt,
                               LmsDlyState* dlyState) {
  InitDlyl(Site(kFile, 106), tapState, dlyl, adapt, dlyState);
}

// Serves all the floating-point types, because the step is a float in each of them. The 16-bit
// filters keep theirs in step.q13 and need vekwLmslGetStep. A null state gives 0, which is also a
// valid step.
float VEK_CALL veksLmslGetStep(const LmsTapState* tapState) {
  return Site(kFile, 120).Refuses(!tapState, kNull) ? 0 : tapState->step.value;
}

// The value is stored without a range check. Setting 0 freezes the taps while the filter goes on
// producing output; a negative value does the same except in veksLmsl, which adapts with it.
void VEK_CALL veksLmslSetStep(float step, LmsTapState* tapState) {
  if (!Site(kFile, 126).Refuses(!tapState, kNull)) tapState->step.value = step;
}

float VEK_CALL veksLmslGetLeak(const LmsTapState* tapState) {
  return Site(kFile, 135).Refuses(!tapState, kNull) ? 0 : tapState->leak;
}

void VEK_CALL veksLmslSetLeak(float leak, LmsTapState* tapState) {
  if (!Site(kFile, 142).Refuses(!tapState, kNull)) tapState->leak = leak;
}

void VEK_CALL veksLmslGetTaps(LmsTapState* tapState, float* taps) {
  GetTaps(Site(kFile, 336), tapState, taps);
}

void VEK_CALL vekdLmslGetTaps(LmsTapState* tapState, double* taps) {
  GetTaps(Site(kFile, 338), tapState, taps);
}

void VEK_CALL vekcLmslGetTaps(LmsTapState* tapState, SCplx* taps) {
  GetTaps(Site(kFile, 340), tapState, taps);
}

void VEK_CALL vekzLmslGetTaps(LmsTapState* tapState, DCplx* taps) {
  GetTaps(Site(kFile, 342), tapState, taps);
}

void VEK_CALL veksLmslSetTaps(const float* taps, LmsTapState* tapState) {
  SetTaps(Site(kFile, 344), taps, tapState);
}

void VEK_CALL vekdLmslSetTaps(const double* taps, LmsTapState* tapState) {
  SetTaps(Site(kFile, 346), taps, tapState);
}

void VEK_CALL vekcLmslSetTaps(const SCplx* taps, LmsTapState* tapState) {
  SetTaps(Site(kFile, 348), taps, tapState);
}

void VEK_CALL vekzLmslSetTaps(const DCplx* taps, LmsTapState* tapState) {
  SetTaps(Site(kFile, 350), taps, tapState);
}

// The element type of dlyl selects how the line is read, so it must be the type the line was set
// up with.
void VEK_CALL veksLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState, float* dlyl) {
  GetDlyl(Site(kFile, 353), tapState, dlyState, dlyl);
}

void VEK_CALL vekdLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState, double* dlyl) {
  GetDlyl(Site(kFile, 355), tapState, dlyState, dlyl);
}

void VEK_CALL vekcLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState, SCplx* dlyl) {
  GetDlyl(Site(kFile, 357), tapState, dlyState, dlyl);
}

void VEK_CALL vekzLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState, DCplx* dlyl) {
  GetDlyl(Site(kFile, 359), tapState, dlyState, dlyl);
}

void VEK_CALL veksLmslSetDlyl(const LmsTapState* tapState, const float* dlyl,
                              LmsDlyState* dlyState) {
  SetDlyl(Site(kFile, 361), tapState, dlyl, dlyState);
}

void VEK_CALL vekdLmslSetDlyl(const LmsTapState* tapState, const double* dlyl,
                              LmsDlyState* dlyState) {
  SetDlyl(Site(kFile, 363), tapState, dlyl, dlyState);
}

void VEK_CALL vekcLmslSetDlyl(const LmsTapState* tapState, const SCplx* dlyl,
                              LmsDlyState* dlyState) {
  SetDlyl(Site(kFile, 365), tapState, dlyl, dlyState);
}

void VEK_CALL vekzLmslSetDlyl(const LmsTapState* tapState, const DCplx* dlyl,
                              LmsDlyState* dlyState) {
  SetDlyl(Site(kFile, 367), tapState, dlyl, dlyState);
}

// The one floating-point entry that goes through AdaptFloatSample, with its own rule for when a
// step counts and its shortcut for a line of length 1.
float VEK_CALL veksLmsl(LmsTapState* tapState, LmsDlyState* dlyState, float samp, float err) {
  return AdaptFloatSample(SuccessiveLines(Site(kFile, 184)), tapState, dlyState, samp, err);
}

double VEK_CALL vekdLmsl(LmsTapState* tapState, LmsDlyState* dlyState, double samp, double err) {
  return AdaptSample(Site(kFile, 194), tapState, dlyState, samp, err);
}

SCplx VEK_CALL vekcLmsl(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp, SCplx err) {
  return AdaptSample(Site(kFile, 196), tapState, dlyState, samp, err);
}

DCplx VEK_CALL vekzLmsl(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp, DCplx err) {
  return AdaptSample(Site(kFile, 198), tapState, dlyState, samp, err);
}

// T is SCplx from the error and S is float from the sample: the output is complex while the
// samples stay real.
SCplx VEK_CALL vekscLmsl(LmsTapState* tapState, LmsDlyState* dlyState, float samp, SCplx err) {
  return AdaptSample(Site(kFile, 200), tapState, dlyState, samp, err);
}

DCplx VEK_CALL vekdzLmsl(LmsTapState* tapState, LmsDlyState* dlyState, double samp, DCplx err) {
  return AdaptSample(Site(kFile, 202), tapState, dlyState, samp, err);
}

void VEK_CALL vekcLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp, SCplx err,
                          SCplx* val) {
  // val is tested before the filter runs, so a refused call leaves taps and line as they were. If
  // instead vekcLmsl refuses the records, *val is still written, with zero.
  if (!Site(kFile, 208).Refuses(!val, "val==0")) *val = vekcLmsl(tapState, dlyState, samp, err);
}

void VEK_CALL vekscLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, float samp, SCplx err,
                           SCplx* val) {
  if (!Site(kFile, 216).Refuses(!val, "val==0")) *val = vekscLmsl(tapState, dlyState, samp, err);
}

// Although it shares its state type with veksLmsl, this form stops adapting on any step of 0 or
// less, so a negative step gives different taps in the two.
float VEK_CALL veksbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                         float err) {
  return AdaptBlock(Site(kFile, 229), tapState, dlyState, src, err);
}

double VEK_CALL vekdbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                          double err) {
  return AdaptBlock(Site(kFile, 231), tapState, dlyState, src, err);
}

SCplx VEK_CALL vekcbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                         SCplx err) {
  return AdaptBlock(Site(kFile, 233), tapState, dlyState, src, err);
}

DCplx VEK_CALL vekzbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                         DCplx err) {
  return AdaptBlock(Site(kFile, 235), tapState, dlyState, src, err);
}

SCplx VEK_CALL vekscbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                          SCplx err) {
  return AdaptBlock(Site(kFile, 237), tapState, dlyState, src, err);
}

DCplx VEK_CALL vekdzbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                          DCplx err) {
  return AdaptBlock(Site(kFile, 239), tapState, dlyState, src, err);
}

void VEK_CALL vekcbLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                           SCplx err, SCplx* val) {
  if (!Site(kFile, 245).Refuses(!val, "val==0")) *val = vekcbLmsl(tapState, dlyState, src, err);
}

void VEK_CALL vekscbLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                            SCplx err, SCplx* val) {
  if (!Site(kFile, 253).Refuses(!val, "val==0")) *val = vekscbLmsl(tapState, dlyState, src, err);
}

// Filters without touching the taps, so neither the step nor an error is involved. The new sample
// still enters the shared line, which lets calls to this and to veksLmsl be mixed on one signal.
float VEK_CALL veksLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, float samp) {
  return CallFir(Site(kFile, 268), veksFirl, tapState, dlyState, samp);
}

double VEK_CALL vekdLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, double samp) {
  return CallFir(Site(kFile, 270), vekdFirl, tapState, dlyState, samp);
}

SCplx VEK_CALL vekcLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp) {
  return CallFir(Site(kFile, 272), vekcFirl, tapState, dlyState, samp);
}

DCplx VEK_CALL vekzLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp) {
  return CallFir(Site(kFile, 274), vekzFirl, tapState, dlyState, samp);
}

SCplx VEK_CALL vekscLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, float samp) {
  return CallFir(Site(kFile, 276), vekscFirl, tapState, dlyState, samp);
}

// The cs and zd pairings take complex samples and occur here only in the non-adapting family.
SCplx VEK_CALL vekcsLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp) {
  return CallFir(Site(kFile, 278), vekcsFirl, tapState, dlyState, samp);
}

DCplx VEK_CALL vekdzLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, double samp) {
  return CallFir(Site(kFile, 280), vekdzFirl, tapState, dlyState, samp);
}

DCplx VEK_CALL vekzdLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp) {
  return CallFir(Site(kFile, 282), vekzdFirl, tapState, dlyState, samp);
}

void VEK_CALL vekcLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp, SCplx* val) {
  if (!Site(kFile, 288).Refuses(!val, "val==0")) *val = vekcLmslNa(tapState, dlyState, samp);
}

void VEK_CALL vekscLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, float samp, SCplx* val) {
  if (!Site(kFile, 296).Refuses(!val, "val==0")) *val = vekscLmslNa(tapState, dlyState, samp);
}

void VEK_CALL vekcsLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp, SCplx* val) {
  if (!Site(kFile, 304).Refuses(!val, "val==0")) *val = vekcsLmslNa(tapState, dlyState, samp);
}

void VEK_CALL veksbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                          float* dst, int numIters) {
  CallFirBlock(Site(kFile, 317), veksbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekdbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                          double* dst, int numIters) {
  CallFirBlock(Site(kFile, 319), vekdbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekcbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                          SCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 321), vekcbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekzbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                          DCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 323), vekzbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekscbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                           SCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 325), vekscbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekcsbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                           SCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 327), vekcsbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekdzbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                           DCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 329), vekdzbFirl, tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekzdbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                           DCplx* dst, int numIters) {
  CallFirBlock(Site(kFile, 331), vekzdbFirl, tapState, dlyState, src, dst, numIters);
}

// The 16-bit filter takes its taps as float but works on Q13 integers, where 0.5 is 4096. The
// caller's array is converted in place, so it no longer holds floats afterwards; vekwLmslGetTaps
// converts them back.
void VEK_CALL vekwLmslInit(int lmsType, float* taps, int tapsLen, float step, int errDly,
                           LmsTapState* tapState) {
  const Checks site = SuccessiveLines(Site(kFile, 425));
  // Init gets 0 for both step and leak, and the real step is stored afterwards in its Q13 form.
  // Leaving early on a refusal keeps the array unconverted and avoids using a tapsLen that was not
  // accepted.
  if (!Init(site, taps, {lmsType, tapsLen, 0, 0, errDly}, tapState)) return;
  tapState->step.q13 = ToQ13(step);
  ConvertTaps(ToQ13, taps, taps, tapsLen);
}

// Adaptation is always on for a 16-bit line, so there is no adapt parameter, and vekwLmsl can do
// with the plain record check.
void VEK_CALL vekwLmslInitDlyl(const LmsTapState* tapState, short* dlyl, LmsDlyState* dlyState) {
  InitDlyl(SuccessiveLines(Site(kFile, 470)), tapState, dlyl, 1, dlyState);
}

void VEK_CALL vekwLmslSetDlyl(const LmsTapState* tapState, const short* dlyl,
                              LmsDlyState* dlyState) {
  SetDlyl(SuccessiveLines(Site(kFile, 507)), tapState, dlyl, dlyState);
}

void VEK_CALL vekwLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState, short* dlyl) {
  GetDlyl(SuccessiveLines(Site(kFile, 555)), tapState, dlyState, dlyl);
}

void VEK_CALL vekwLmslSetTaps(const float* taps, LmsTapState* tapState) {
  const Site site(kFile, 604);
  if (site.Refuses(!tapState, kNull) || site.Below(1).Refuses(!tapState->taps, kNull)) return;
  // Mode 1 goes with Q13 taps and mode 0 with float ones. Passing the state's own array asks for a
  // conversion in place. A null source cannot look like that case, because the state's taps were
  // just found to be non-null.
  if (!EntersMode(tapState->filterMode, 1, taps == tapState->taps)) return;
  // A null source clears the taps. They are filled as 32-bit integers, the form the 16-bit filter
  // keeps them in, even though its samples are short.
  taps ? ConvertTaps(ToQ13, taps, tapState->taps, tapState->tapsLen)
       : FastFill(static_cast<std::int32_t*>(tapState->taps), 0, tapState->tapsLen);
}

void VEK_CALL vekwLmslGetTaps(LmsTapState* tapState, float* taps) {
  const Site site(kFile, 659);
  if (site.Refuses(!tapState, kNull) || site.Below(1).Refuses(!taps, kNull)) return;
  // When taps is the state's own array, the filter's storage itself turns into floats. Pass the
  // same pointer to vekwLmslSetTaps to return it to Q13 before filtering again.
  if (!EntersMode(tapState->filterMode, 0, taps == tapState->taps)) return;
  ConvertTaps(FromQ13, tapState->taps, taps, tapState->tapsLen);
}

short VEK_CALL vekwLmsl(LmsTapState* tapState, LmsDlyState* dlyState, short samp, short err) {
  if (RefusesRecords(SuccessiveLines(Site(kFile, 730)), tapState, dlyState)) return 0;
  return IterateShort(*tapState, *dlyState, samp, err);
}

// Reads back the Q13 value, which comes in units of 1/8192, so the result can differ slightly from
// the step that was set.
float VEK_CALL vekwLmslGetStep(const LmsTapState* tapState) {
  return Site(kFile, 803).Refuses(!tapState, kNull) ? 0 : FromQ13(tapState->step.q13);
}

void VEK_CALL vekwLmslSetStep(float step, LmsTapState* tapState) {
  if (!Site(kFile, 812).Refuses(!tapState, kNull)) tapState->step.q13 = ToQ13(step);
}
