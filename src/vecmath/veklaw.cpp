// G.711 companding.
#include "vecmath/arguments.h"
#include "vecmath/g711.h"
#include "vek/convert.h"

namespace vek {
namespace {

// Compresses linear samples to A-law or mu-law bytes, expands such bytes again, and translates one
// law into the other. Encoding computes each code from its sample, while both other directions
// read their results from tables. Each exported function picks a law or a table and passes through
// Encode or LookUp, where the arguments are checked before the loop runs.
constexpr char kFile[] = "veklaw";

// No argument reveals Law, so it comes first and is named by the caller, while T follows from src.
template <class Law, class T>
void Encode(const Site& site, const T* src, unsigned char* dst, int len) {
  // The length is checked before the pointers, so a null src with length 0 is reported as
  // "len<=0". After a refusal dst stays untouched.
  if (!Unary{src, dst, len}.RefusedAt(site)) EncodeG711<Law>(src, dst, len);
}

// T is deduced from the table and from dst, and both must agree: a table of ints with a short
// destination does not compile.
template <class T>
void LookUp(const Site& site, const CodeTable<T>& table, const unsigned char* src, T* dst,
            int len) {
  if (!Unary{src, dst, len}.RefusedAt(site)) LookUpCodes(table, src, dst, len);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwbLinToALaw(const short* src, unsigned char* dst, int len) {
  Encode<ALaw>(Site(kFile), src, dst, len);
}

void VEK_CALL vekibLinToALaw(const int* src, unsigned char* dst, int len) {
  Encode<ALaw>(Site(kFile), src, dst, len);
}

void VEK_CALL veksbLinToALaw(const float* src, unsigned char* dst, int len) {
  Encode<ALaw>(Site(kFile), src, dst, len);
}

void VEK_CALL vekdbLinToALaw(const double* src, unsigned char* dst, int len) {
  Encode<ALaw>(Site(kFile), src, dst, len);
}

void VEK_CALL vekwbLinToMuLaw(const short* src, unsigned char* dst, int len) {
  Encode<MuLaw>(Site(kFile), src, dst, len);
}

void VEK_CALL vekibLinToMuLaw(const int* src, unsigned char* dst, int len) {
  Encode<MuLaw>(Site(kFile), src, dst, len);
}

void VEK_CALL veksbLinToMuLaw(const float* src, unsigned char* dst, int len) {
  Encode<MuLaw>(Site(kFile), src, dst, len);
}

void VEK_CALL vekdbLinToMuLaw(const double* src, unsigned char* dst, int len) {
  Encode<MuLaw>(Site(kFile), src, dst, len);
}

// An unsigned char has just 256 values, so decoding can be a lookup. The entries already have the
// type of dst, which spares a conversion for each element.
void VEK_CALL vekwbALawToLin(const unsigned char* src, short* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<ALaw, short>, src, dst, len);
}

void VEK_CALL vekibALawToLin(const unsigned char* src, int* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<ALaw, int>, src, dst, len);
}

void VEK_CALL veksbALawToLin(const unsigned char* src, float* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<ALaw, float>, src, dst, len);
}

void VEK_CALL vekdbALawToLin(const unsigned char* src, double* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<ALaw, double>, src, dst, len);
}

void VEK_CALL vekwbMuLawToLin(const unsigned char* src, short* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<MuLaw, short>, src, dst, len);
}

void VEK_CALL vekibMuLawToLin(const unsigned char* src, int* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<MuLaw, int>, src, dst, len);
}

void VEK_CALL veksbMuLawToLin(const unsigned char* src, float* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<MuLaw, float>, src, dst, len);
}

void VEK_CALL vekdbMuLawToLin(const unsigned char* src, double* dst, int len) {
  LookUp(Site(kFile), kDecodedCodes<MuLaw, double>, src, dst, len);
}

// One lookup replaces decoding and encoding again. The source law is named first. Swapped laws
// would still compile, since both tables hold unsigned char.
void VEK_CALL vekMuLawToALaw(const unsigned char* src, unsigned char* dst, int len) {
  LookUp(Site(kFile), kTranscodedCodes<MuLaw, ALaw>, src, dst, len);
}

void VEK_CALL vekALawToMuLaw(const unsigned char* src, unsigned char* dst, int len) {
  LookUp(Site(kFile), kTranscodedCodes<ALaw, MuLaw>, src, dst, len);
}
