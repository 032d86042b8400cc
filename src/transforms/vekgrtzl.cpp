// Goertzel filters on float, double, SCplx and DCplx samples.
#include "transforms/goertzel.h"

namespace vek {
namespace {

// Runs Goertzel filters whose memory lives in a state struct owned by the caller. An Init call
// prepares the state for a frequency, and samples are then fed in singly or in blocks, with the
// same state passed to each call. The exports fix the types, and two local templates check the
// arguments and call RunGoertzel. A refused call returns zeros, and the Out versions store that
// result through a pointer.
constexpr char kFile[] = "vekgrtzl";

template <class T, class State>
Cplx<Scalar<T>> Goertz(const Site& site, State* state, T x) {
  if (RefusesGoertzState(site, state)) return {};
  // A single sample is treated as a block of length 1. The work is done in double even for float
  // samples.
  return RunGoertzel<double>(*state, &x, 1);
}

template <class T, class State>
Cplx<Scalar<T>> BlockGoertz(const Site& site, State* state, const T* src, int len) {
  if (RefusesGoertzBlock(site, state, src, len)) return {};
  // Blocks are worked in the precision of the samples, so a float block may differ in its last
  // digits from the same samples fed singly.
  return RunGoertzel<Scalar<T>>(*state, src, len);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksGoertzInit(float freq, GoertzState* state) {
  // The sample type has to be written out, because veksGoertzInit and vekcGoertzInit take the same
  // parameter types and it can't be deduced.
  GoertzInit<float>(Site(kFile, 60), 62, freq, state);
}

void VEK_CALL vekcGoertzInit(float freq, GoertzState* state) {
  GoertzInit<SCplx>(Site(kFile, 76), 77, freq, state);
}

void VEK_CALL vekdGoertzInit(double freq, DGoertzState* state) {
  GoertzInit<double>(Site(kFile, 92), 93, freq, state);
}

void VEK_CALL vekzGoertzInit(double freq, DGoertzState* state) {
  GoertzInit<DCplx>(Site(kFile, 106), 107, freq, state);
}

void VEK_CALL veksGoertzReset(GoertzState* state) { GoertzReset<float>(Site(kFile, 125), state); }

void VEK_CALL vekcGoertzReset(GoertzState* state) { GoertzReset<SCplx>(Site(kFile, 132), state); }

void VEK_CALL vekdGoertzReset(DGoertzState* state) { GoertzReset<double>(Site(kFile, 142), state); }

void VEK_CALL vekzGoertzReset(DGoertzState* state) { GoertzReset<DCplx>(Site(kFile, 150), state); }

SCplx VEK_CALL veksGoertz(GoertzState* state, float x) {
  return Goertz(Site(kFile, 166), state, x);
}

SCplx VEK_CALL vekcGoertz(GoertzState* state, SCplx x) {
  return Goertz(Site(kFile, 192), state, x);
}

DCplx VEK_CALL vekdGoertz(DGoertzState* state, double x) {
  return Goertz(Site(kFile, 226), state, x);
}

DCplx VEK_CALL vekzGoertz(DGoertzState* state, DCplx x) {
  return Goertz(Site(kFile, 243), state, x);
}

void VEK_CALL veksGoertzOut(GoertzState* state, float x, SCplx* val) {
  // val is tested first, so a null val leaves the filter state as it was. If the state is refused
  // instead, *val is still written, with zeros.
  if (!Site(kFile, 181).Refuses(!val, "val==0")) *val = veksGoertz(state, x);
}

void VEK_CALL vekcGoertzOut(GoertzState* state, SCplx x, SCplx* val) {
  if (!Site(kFile, 217).Refuses(!val, "val==0")) *val = vekcGoertz(state, x);
}

SCplx VEK_CALL veksbGoertz(GoertzState* state, const float* src, int len) {
  return BlockGoertz(Site(kFile, 274), state, src, len);
}

SCplx VEK_CALL vekcbGoertz(GoertzState* state, const SCplx* src, int len) {
  return BlockGoertz(Site(kFile, 352), state, src, len);
}

DCplx VEK_CALL vekdbGoertz(DGoertzState* state, const double* src, int len) {
  return BlockGoertz(Site(kFile, 317), state, src, len);
}

DCplx VEK_CALL vekzbGoertz(DGoertzState* state, const DCplx* src, int len) {
  return BlockGoertz(Site(kFile, 421), state, src, len);
}

void VEK_CALL veksbGoertzOut(GoertzState* state, const float* src, int len, SCplx* val) {
  if (!Site(kFile, 306).Refuses(!val, "val==0")) *val = veksbGoertz(state, src, len);
}

void VEK_CALL vekcbGoertzOut(GoertzState* state, const SCplx* src, int len, SCplx* val) {
  // Takes the same order as vekcGoertzOut: with a null val, none of the block is fed to the
  // filter.
  if (!Site(kFile, 403).Refuses(!val, "val==0")) *val = vekcbGoertz(state, src, len);
}
