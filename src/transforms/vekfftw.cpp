// The 16-bit FFTs and spectrum products.
#include "transforms/short_fft.h"
#include "vek/fft16.h"

namespace vek {
namespace {

using enum ShortFftKind;

// Offers the 16-bit transforms by describing each kind as a constant ShortFftForm, which names the
// float export that does the calculation. An export gathers its site, form, arrays to check,
// inputs, outputs and scaling arguments, and gives them to OneArrayShortFft, SplitShortFft or
// TwoShortFfts. In-place and not-in-place exports share a form and differ in the arrays they list.
// Two paths stand apart: vekvFftNip copies its input and then runs vekvFft, and the spectrum
// products check their arguments here before calling MultiplyShortSpectra.
constexpr char kFile[] = "vekfftw";

// These bring the exports that a form builds on to one signature.

template <auto kFft>
void FloatExport(float* x, float* y, int order, int flags) {
  // The parameter list of kFft picks the branch at compile time. The other branches are discarded,
  // so their calls need not fit kFft. vekcrFft and veksReal2Fft, with two float arrays, come here.
  if constexpr (std::invocable<decltype(kFft), float*, float*, int, int>) {
    kFft(x, y, order, flags);
  } else if constexpr (std::invocable<decltype(kFft), float*, int, int>) {
    // One real array, as in veksRealFftl or veksCcsFft. The second pointer y is ignored.
    kFft(x, order, flags);
  } else {
    // Of the exports used below, vekcFft is the one left over. It wants SCplx*, to which a float*
    // does not convert by itself, so AsPairs presents x as complex pairs. Here too y is ignored.
    kFft(AsPairs(x), order, flags);
  }
}

// Gives an in-place export the same function type as NipExport, so that TwoShortFfts can take
// either. The source pointer is dropped, which is right only when dst already holds the samples.
// The callers below ensure that by listing the same arrays as inputs and outputs.
template <auto kFft>
void InPlaceExport(const short*, short* dst, ShortFftArgs args) {
  kFft(dst, args.order, args.flags, args.scaleMode, args.scaleFactor);
}

// Unpacks the argument struct into the export's separate parameters and keeps source and
// destination apart.
template <auto kFft>
void NipExport(const short* src, short* dst, ShortFftArgs args) {
  kFft(src, dst, args.order, args.flags, args.scaleMode, args.scaleFactor);
}

// The fields are positional: the kind, a flag that is true just for the two Fftl forms, the number
// of sample arrays, the adapted float export, and two texts. The texts name the same float export,
// so they must change along with it.
constexpr ShortFftForm kComplexForm = {
    kComplex, false, 1, FloatExport<vekcFft>, {"out vekcFft VEK_Init", "out vekcFft calc. FFT"}};
// The same kind as kComplexForm, but the 2 stands for separate real and imaginary arrays, which
// matches the two pointers of vekcrFft.
constexpr ShortFftForm kSplitForm = {
    kComplex, false, 2, FloatExport<vekcrFft>, {"out vekcrFft VEK_Init", "out vekcrFft calc. FFT"}};
constexpr ShortFftForm kRealFftlForm = {
    kToSpectrum,
    true,
    1,
    FloatExport<veksRealFftl>,
    {"out veksRealFftl VEK_Init", "out veksRealFftl calc. FFT"}};
// Mirrors kRealFftlForm with the opposite kind. The flag has to stay true in both, as it goes with
// the Fftl exports.
constexpr ShortFftForm kCcsFftlForm = {kToSignal,
                                       true,
                                       1,
                                       FloatExport<veksCcsFftl>,
                                       {"out veksCcsFftl VEK_Init", "out veksCcsFftl calc. FFT"}};
constexpr ShortFftForm kRealFftForm = {kToSpectrum,
                                       false,
                                       1,
                                       FloatExport<veksRealFft>,
                                       {"out veksRealFft VEK_Init", "out veksRealFft calc. FFT"}};
constexpr ShortFftForm kCcsFftForm = {kToSignal,
                                      false,
                                      1,
                                      FloatExport<veksCcsFft>,
                                      {"out veksCcsFft VEK_Init", "out veksCcsFft calc. FFT"}};
// Has the kind and flag of kRealFftForm, with two arrays because two real signals are transformed
// in one float call.
constexpr ShortFftForm kReal2FftForm = {
    kToSpectrum,
    false,
    2,
    FloatExport<veksReal2Fft>,
    {"out veksReal2Fft VEK_Init", "out veksReal2Fft calc. FFT"}};
constexpr ShortFftForm kCcs2FftForm = {kToSignal,
                                       false,
                                       2,
                                       FloatExport<veksCcs2Fft>,
                                       {"out veksCcs2Fft VEK_Init", "out veksCcs2Fft calc. FFT"}};

// Lists samps three times over: as the one array to check, as the input and as the output.
void InPlace(const Site& site, ShortFftLines lines, const ShortFftForm& form, short* samps,
             ShortFftArgs args) {
  OneArrayShortFft({site, lines, form, {{samps, "samps==0"}}, {samps}, {samps}, args});
}

// Both pointers are put up for checking, the input first, each with the text for its own
// parameter.
void NotInPlace(const Site& site, ShortFftLines lines, const ShortFftForm& form, const short* src,
                short* dst, ShortFftArgs args) {
  OneArrayShortFft(
      {site, lines, form, {{src, "inSamps==0"}, {dst, "outSamps==0"}}, {src}, {dst}, args});
}

// The list of arrays to check is separate from the operands because the callers differ in it: the
// two-operand products name src and dst, the three-operand ones srcA, srcB and dst.
void MpyRC(const Site& site, SpectrumLayout layout, std::initializer_list<Required> arrays,
           const short* a, const short* b, short* dst, int order, VekScaleMode scaleMode,
           int* scaleFactor) {
  // The tests run from left to right and stop at the first refusal, so a bad order is reported
  // ahead of a null array. After a refusal dst has not been written.
  if (RefusesOrder(site, order) || site.RefusesNull(arrays) ||
      site.Below(2).Refuses(scaleMode == VEK_AUTO_SCALE && !scaleFactor, "scaleFactor==0")) {
    return;
  }
  MultiplyShortSpectra(layout, a, b, dst, order, scaleMode, scaleFactor);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekvFft(WCplx* samps, int order, int flags, VekScaleMode scaleMode,
                      int* scaleFactor) {
  // InPlace works on shorts, so Scalars presents the complex array as its plain components. The
  // order still counts complex samples.
  InPlace(Site(kFile, 446), {524, 537}, kComplexForm, Scalars(samps),
          {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekvFftNip(const WCplx* inSamps, WCplx* outSamps, int order, int flags,
                         VekScaleMode scaleMode, int* scaleFactor) {
  const Site site(kFile, 585);
  // When the flags ask for tables only, the arrays are neither checked nor copied here, so the
  // caller need not supply samples.
  if (!OnlyTables(flags)) {
    if (RefusesOrder(site, order) ||
        site.At(586).RefusesNull({{inSamps, "inSamps==0"}, {outSamps, "outSamps==0"}})) {
      return;
    }
    // The order has passed its check by now, so the shift is usable. An order of 3 copies 8
    // complex samples. Above kMaxFftOrder nothing is copied, and the call below deals with the
    // order itself.
    if (order <= kMaxFftOrder) FastCopy(outSamps, inSamps, Index{1} << order);
  }
  // Must follow the copy, since it transforms outSamps in place and never sees inSamps. A
  // tables-only call comes through here as well, with its flags unchanged.
  vekvFft(outSamps, order, flags, scaleMode, scaleFactor);
  site.At(591).Backtraces("out vekvFft");
}

void VEK_CALL vekvrFft(short* reSamps, short* imSamps, int order, int flags, VekScaleMode scaleMode,
                       int* scaleFactor) {
  // The initializer is positional: site, line numbers, form, arrays to check, inputs, outputs,
  // arguments. Naming the same pair as inputs and outputs is what makes this the in-place version.
  SplitShortFft({Site(kFile, 663),
                 {720, 732, 698, 704},
                 kSplitForm,
                 {{reSamps, "reSamps==0"}, {imSamps, "imSamps==0"}},
                 {reSamps, imSamps},
                 {reSamps, imSamps},
                 {order, flags, scaleMode, scaleFactor}});
}

void VEK_CALL vekvrFftNip(const short* reInSamps, const short* imInSamps, short* reOutSamps,
                          short* imOutSamps, int order, int flags, VekScaleMode scaleMode,
                          int* scaleFactor) {
  // Uses the same form as vekvrFft with different output arrays, so all four pointers are put up
  // for checking. In each pair the real part comes first.
  SplitShortFft({Site(kFile, 806),
                 {864, 876, 841, 847},
                 kSplitForm,
                 {{reInSamps, "reInSamps==0"},
                  {imInSamps, "imInSamps==0"},
                  {reOutSamps, "reOutSamps==0"},
                  {imOutSamps, "imOutSamps==0"}},
                 {reInSamps, imInSamps},
                 {reOutSamps, imOutSamps},
                 {order, flags, scaleMode, scaleFactor}});
}

void VEK_CALL vekwRealFftl(short* samps, int order, int flags, VekScaleMode scaleMode,
                           int* scaleFactor) {
  // The form is shared with vekwRealFftlNip, so a change to kRealFftlForm reaches both.
  InPlace(Site(kFile, 960), {1070, 1083}, kRealFftlForm, samps,
          {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwRealFftlNip(const short* inSamps, short* outSamps, int order, int flags,
                              VekScaleMode scaleMode, int* scaleFactor) {
  NotInPlace(Site(kFile, 1167), {1278, 1291}, kRealFftlForm, inSamps, outSamps,
             {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwCcsFftl(short* samps, int order, int flags, VekScaleMode scaleMode,
                          int* scaleFactor) {
  InPlace(Site(kFile, 1381), {1495, 1508}, kCcsFftlForm, samps,
          {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwCcsFftlNip(const short* inSamps, short* outSamps, int order, int flags,
                             VekScaleMode scaleMode, int* scaleFactor) {
  NotInPlace(Site(kFile, 1596), {1710, 1723}, kCcsFftlForm, inSamps, outSamps,
             {order, flags, scaleMode, scaleFactor});
}

// Also the one-signal worker of vekwReal2Fft, which reaches it through InPlaceExport. A new
// parameter here would have to be added there.
void VEK_CALL vekwRealFft(short* samps, int order, int flags, VekScaleMode scaleMode,
                          int* scaleFactor) {
  InPlace(Site(kFile, 1803), {1904, 1917}, kRealFftForm, samps,
          {order, flags, scaleMode, scaleFactor});
}

// Also the worker of vekwReal2FftNip, by way of NipExport.
void VEK_CALL vekwRealFftNip(const short* inSamps, short* outSamps, int order, int flags,
                             VekScaleMode scaleMode, int* scaleFactor) {
  NotInPlace(Site(kFile, 1993), {2099, 2112}, kRealFftForm, inSamps, outSamps,
             {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwCcsFft(short* samps, int order, int flags, VekScaleMode scaleMode,
                         int* scaleFactor) {
  InPlace(Site(kFile, 2194), {2291, 2304}, kCcsFftForm, samps,
          {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwCcsFftNip(const short* inSamps, short* outSamps, int order, int flags,
                            VekScaleMode scaleMode, int* scaleFactor) {
  NotInPlace(Site(kFile, 2381), {2483, 2496}, kCcsFftForm, inSamps, outSamps,
             {order, flags, scaleMode, scaleFactor});
}

void VEK_CALL vekwReal2Fft(short* xSamps, short* ySamps, int order, int flags,
                           VekScaleMode scaleMode, int* scaleFactor) {
  // TwoShortFfts gets two ways to calculate: veksReal2Fft inside the form, which takes both
  // signals at once, and vekwRealFft as a separate worker for one signal. The last pair of texts
  // belongs to that worker, while the form has its own.
  TwoShortFfts({Site(kFile, 2755),
                {2819, 2831, 2788, 2796},
                kReal2FftForm,
                {{xSamps, "xSamps==0"}, {ySamps, "ySamps==0"}},
                {xSamps, ySamps},
                {xSamps, ySamps},
                {order, flags, scaleMode, scaleFactor}},
               InPlaceExport<vekwRealFft>,
               {"out vekwRealFft VEK_Init", "out vekwRealFft calc. FFT"});
}

// Both inputs come before both outputs, unlike veksReal2FftNip, where the output of x precedes the
// input of y.
void VEK_CALL vekwReal2FftNip(const short* xInSamps, const short* yInSamps, short* xOutSamps,
                              short* yOutSamps, int order, int flags, VekScaleMode scaleMode,
                              int* scaleFactor) {
  // The worker is the not-in-place export, as the inputs and outputs are different arrays here and
  // InPlaceExport would ignore the source.
  TwoShortFfts({Site(kFile, 3094),
                {3162, 3174, 3131, 3139},
                kReal2FftForm,
                {{xInSamps, "xInSamps==0"},
                 {yInSamps, "yInSamps==0"},
                 {xOutSamps, "xOutSamps==0"},
                 {yOutSamps, "yOutSamps==0"}},
                {xInSamps, yInSamps},
                {xOutSamps, yOutSamps},
                {order, flags, scaleMode, scaleFactor}},
               NipExport<vekwRealFftNip>,
               {"out vekwRealFftNip VEK_Init", "out vekwRealFftNip calc. FFT"});
}

void VEK_CALL vekwCcs2Fft(short* xSamps, short* ySamps, int order, int flags,
                          VekScaleMode scaleMode, int* scaleFactor) {
  // Follows vekwReal2Fft, with the form and the worker both changed to the Ccs direction. The two
  // must agree, or the result would depend on which one is used.
  TwoShortFfts({Site(kFile, 3428),
                {3490, 3502, 3459, 3467},
                kCcs2FftForm,
                {{xSamps, "xSamps==0"}, {ySamps, "ySamps==0"}},
                {xSamps, ySamps},
                {xSamps, ySamps},
                {order, flags, scaleMode, scaleFactor}},
               InPlaceExport<vekwCcsFft>, {"out vekwCcsFft VEK_Init", "out vekwCcsFft calc. FFT"});
}

void VEK_CALL vekwCcs2FftNip(const short* xInSamps, const short* yInSamps, short* xOutSamps,
                             short* yOutSamps, int order, int flags, VekScaleMode scaleMode,
                             int* scaleFactor) {
  TwoShortFfts({Site(kFile, 3762),
                {3828, 3840, 3797, 3805},
                kCcs2FftForm,
                {{xInSamps, "xInSamps==0"},
                 {yInSamps, "yInSamps==0"},
                 {xOutSamps, "xOutSamps==0"},
                 {yOutSamps, "yOutSamps==0"}},
                {xInSamps, yInSamps},
                {xOutSamps, yOutSamps},
                {order, flags, scaleMode, scaleFactor}},
               NipExport<vekwCcsFftNip>,
               {"out vekwCcsFftNip VEK_Init", "out vekwCcsFftNip calc. FFT"});
}

void VEK_CALL vekwMpyRCPack2(const short* src, short* dst, int order, VekScaleMode scaleMode,
                             int* scaleFactor) {
  // dst is passed both as the first operand and as the result, so it must hold a spectrum on entry
  // and is overwritten by the product.
  MpyRC(Site(kFile, 4015), SpectrumLayout::kRCPack, {{src, "src==0"}, {dst, "dst==0"}}, dst, src,
        dst, order, scaleMode, scaleFactor);
}

void VEK_CALL vekwMpyRCPack3(const short* srcA, const short* srcB, short* dst, int order,
                             VekScaleMode scaleMode, int* scaleFactor) {
  // The operands are separate from the result here, so three pointers are checked and dst needs no
  // contents on entry.
  MpyRC(Site(kFile, 4119), SpectrumLayout::kRCPack,
        {{srcA, "srcA==0"}, {srcB, "srcB==0"}, {dst, "dst==0"}}, srcA, srcB, dst, order, scaleMode,
        scaleFactor);
}

void VEK_CALL vekwMpyRCPerm2(const short* src, short* dst, int order, VekScaleMode scaleMode,
                             int* scaleFactor) {
  // As in vekwMpyRCPack2, dst is an operand as well as the result. The layout is the difference,
  // and it must match how both spectra are stored.
  MpyRC(Site(kFile, 4223), SpectrumLayout::kRCPerm, {{src, "src==0"}, {dst, "dst==0"}}, dst, src,
        dst, order, scaleMode, scaleFactor);
}

void VEK_CALL vekwMpyRCPerm3(const short* srcA, const short* srcB, short* dst, int order,
                             VekScaleMode scaleMode, int* scaleFactor) {
  MpyRC(Site(kFile, 4327), SpectrumLayout::kRCPerm,
        {{srcA, "srcA==0"}, {srcB, "srcB==0"}, {dst, "dst==0"}}, srcA, srcB, dst, order, scaleMode,
        scaleFactor);
}
