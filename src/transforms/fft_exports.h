// The exported transforms by precision, for templates that build on them: FftExports<R>::Fft is
// vekcFft or vekzFft. A failure is reported under the export's own name.
#pragma once

#include "vek/fft.h"

namespace vek {

template <class R>
struct FftExports;

template <>
struct FftExports<float> {
  static constexpr auto Fft = vekcFft;
  static constexpr auto FftNip = vekcFftNip;
  static constexpr auto RealFftl = veksRealFftl;
  static constexpr auto CcsFftl = veksCcsFftl;
  static constexpr auto MpyRCPack2 = veksMpyRCPack2;
  static constexpr auto GetDftTwdTbl = vekcGetDftTwdTbl;
  static constexpr auto GetFftTwdTbl = vekcGetFftTwdTbl;
  static constexpr auto FreeTwdTbls = vekcFreeTwdTbls;
};

template <>
struct FftExports<double> {
  static constexpr auto Fft = vekzFft;
  static constexpr auto FftNip = vekzFftNip;
  static constexpr auto RealFftl = vekdRealFftl;
  static constexpr auto CcsFftl = vekdCcsFftl;
  static constexpr auto MpyRCPack2 = vekdMpyRCPack2;
  static constexpr auto GetDftTwdTbl = vekzGetDftTwdTbl;
  static constexpr auto GetFftTwdTbl = vekzGetFftTwdTbl;
  static constexpr auto FreeTwdTbls = vekzFreeTwdTbls;
};

}  // namespace vek
