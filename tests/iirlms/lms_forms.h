// The functions of each pair of sample and tap type, so that one test can serve them all.
#pragma once

#include <vek.h>

namespace vek::test {

// Table of library functions for samples of type S and taps of type T. It is filled by position,
// so the order here must match the lists in ForEachLmsPair. The compiler cannot catch every
// mix-up: lms and lmsDes have the same signature, and where S equals T so do getTaps and getDlyl,
// and setTaps and setDlyl.
template <class S, class T>
struct LmsForms {
  void(VEK_CALL* lowInit)(int, T*, int, float, float, int, LmsTapState*);
  void(VEK_CALL* lowInitMr)(int, T*, int, float, float, int, int, int, LmsTapState*);
  void(VEK_CALL* initDlyl)(const LmsTapState*, S*, int, LmsDlyState*);
  T(VEK_CALL* lmsl)(LmsTapState*, LmsDlyState*, S, T);
  // The block form takes as many samples as the down-sampling factor and returns one output for
  // them.
  T(VEK_CALL* bLmsl)(LmsTapState*, LmsDlyState*, const S*, T);
  T(VEK_CALL* lmslNa)(LmsTapState*, LmsDlyState*, S);
  // The last argument counts outputs, so the source must hold that many blocks of samples.
  void(VEK_CALL* bLmslNa)(LmsTapState*, LmsDlyState*, const S*, T*, int);
  void(VEK_CALL* init)(int, const T*, int, const S*, float, float, int, LmsState*);
  void(VEK_CALL* initMr)(int, const T*, int, const S*, float, float, int, int, int, LmsState*);
  T(VEK_CALL* lms)(LmsState*, S, T);
  T(VEK_CALL* bLms)(LmsState*, const S*, T);
  // The last argument is the desired output, not the error as in lms. The update uses the error
  // stored in the state, and the new error then replaces it.
  T(VEK_CALL* lmsDes)(LmsState*, S, T);
  void(VEK_CALL* bLmsDes)(LmsState*, const S*, const T*, T*, int);
  void(VEK_CALL* getTaps)(LmsState*, T*);
  void(VEK_CALL* setTaps)(const T*, LmsState*);
  void(VEK_CALL* getDlyl)(LmsState*, S*);
  void(VEK_CALL* setDlyl)(const S*, LmsState*);
  T(VEK_CALL* getErrVal)(const LmsState*);
  void(VEK_CALL* setErrVal)(T, LmsState*);
};

// Calls test once for each pair with a different type each time, so test must be a generic
// callable.
template <class Test>
void ForEachLmsPair(Test test) {
  test(LmsForms<float, float>{veksLmslInit, veksLmslInitMr, veksLmslInitDlyl, veksLmsl, veksbLmsl,
                              veksLmslNa, veksbLmslNa, veksLmsInit, veksLmsInitMr, veksLms,
                              veksbLms, veksLmsDes, veksbLmsDes, veksLmsGetTaps, veksLmsSetTaps,
                              veksLmsGetDlyl, veksLmsSetDlyl, veksLmsGetErrVal, veksLmsSetErrVal});
  test(LmsForms<double, double>{
      vekdLmslInit, vekdLmslInitMr, vekdLmslInitDlyl, vekdLmsl, vekdbLmsl, vekdLmslNa, vekdbLmslNa,
      vekdLmsInit, vekdLmsInitMr, vekdLms, vekdbLms, vekdLmsDes, vekdbLmsDes, vekdLmsGetTaps,
      vekdLmsSetTaps, vekdLmsGetDlyl, vekdLmsSetDlyl, vekdLmsGetErrVal, vekdLmsSetErrVal});
  test(LmsForms<SCplx, SCplx>{vekcLmslInit, vekcLmslInitMr, vekcLmslInitDlyl, vekcLmsl, vekcbLmsl,
                              vekcLmslNa, vekcbLmslNa, vekcLmsInit, vekcLmsInitMr, vekcLms,
                              vekcbLms, vekcLmsDes, vekcbLmsDes, vekcLmsGetTaps, vekcLmsSetTaps,
                              vekcLmsGetDlyl, vekcLmsSetDlyl, vekcLmsGetErrVal, vekcLmsSetErrVal});
  test(LmsForms<DCplx, DCplx>{vekzLmslInit, vekzLmslInitMr, vekzLmslInitDlyl, vekzLmsl, vekzbLmsl,
                              vekzLmslNa, vekzbLmslNa, vekzLmsInit, vekzLmsInitMr, vekzLms,
                              vekzbLms, vekzLmsDes, vekzbLmsDes, vekzLmsGetTaps, vekzLmsSetTaps,
                              vekzLmsGetDlyl, vekzLmsSetDlyl, vekzLmsGetErrVal, vekzLmsSetErrVal});
  // Functions that depend on the tap type alone, error value included, come from the complex set,
  // and those for the line alone from the real set. Only calls that involve both types have names
  // of their own.
  test(LmsForms<float, SCplx>{vekcLmslInit, vekcLmslInitMr, veksLmslInitDlyl, vekscLmsl, vekscbLmsl,
                              vekscLmslNa, vekscbLmslNa, vekscLmsInit, vekscLmsInitMr, vekscLms,
                              vekscbLms, vekscLmsDes, vekscbLmsDes, vekcLmsGetTaps, vekcLmsSetTaps,
                              veksLmsGetDlyl, veksLmsSetDlyl, vekcLmsGetErrVal, vekcLmsSetErrVal});
  test(LmsForms<double, DCplx>{vekzLmslInit, vekzLmslInitMr, vekdLmslInitDlyl, vekdzLmsl,
                               vekdzbLmsl, vekdzLmslNa, vekdzbLmslNa, vekdzLmsInit, vekdzLmsInitMr,
                               vekdzLms, vekdzbLms, vekdzLmsDes, vekdzbLmsDes, vekzLmsGetTaps,
                               vekzLmsSetTaps, vekdLmsGetDlyl, vekdLmsSetDlyl, vekzLmsGetErrVal,
                               vekzLmsSetErrVal});
}

}  // namespace vek::test
