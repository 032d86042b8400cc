// Maxima and minima with their index.
#include "vecmath/arguments.h"
#include "vecmath/extrema.h"
#include "vek/statistics.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekvece";

// The index is optional. Without it only the value is searched; with it the position is found
// first and the value is read back from there, so both describe the same element. In {3, 9, 4} the
// largest element gives *index 1 and the result 9.
template <class Pick, class T>
T ExtremeExt(const Site& site, const T* vec, int len, int* index) {
  // A refusal returns 0 and leaves *index as it was, so a caller must not rely on the index then.
  if (RefusesLenOrNull(site, len, {{vec, "vec==0"}})) return 0;
  if (!index) return FindExtreme<Pick>(vec, len);
  *index = static_cast<int>(FindExtremeIndex<Pick>(vec, len));
  return LoadOne(vec + *index);
}

}  // namespace
}  // namespace vek

using namespace vek;

float VEK_CALL veksMaxExt(const float* vec, int len, int* index) {
  return ExtremeExt<Largest>(Site(kFile), vec, len, index);
}

float VEK_CALL veksMinExt(const float* vec, int len, int* index) {
  return ExtremeExt<Smallest>(Site(kFile), vec, len, index);
}

double VEK_CALL vekdMaxExt(const double* vec, int len, int* index) {
  return ExtremeExt<Largest>(Site(kFile), vec, len, index);
}

double VEK_CALL vekdMinExt(const double* vec, int len, int* index) {
  return ExtremeExt<Smallest>(Site(kFile), vec, len, index);
}

short VEK_CALL vekwMaxExt(const short* vec, int len, int* index) {
  return ExtremeExt<Largest>(Site(kFile), vec, len, index);
}

short VEK_CALL vekwMinExt(const short* vec, int len, int* index) {
  return ExtremeExt<Smallest>(Site(kFile), vec, len, index);
}
