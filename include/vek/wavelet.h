/** Multi-level discrete wavelet transforms.
 *
 *  An initialisation fills a wtState for one element type, wavelet, signal length and number of
 *  levels. The record then serves any number of transforms, one at a time, until vekWtFree.
 *  An initialisation cannot tell a live record from unwritten memory: free a record before it is
 *  initialised or set again, or its buffers are lost.
 *
 *  Every function here, vekWtFree included, clears the thread's status on entry, so
 *  vekGetErrStatus afterwards gives the outcome of that call. */
#ifndef VEK_WAVELET_H
#define VEK_WAVELET_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The values of wtType. A family ignores the parameters that it does not name.
 *
 *  The filters are not orthonormal: the decomposition low-pass sums to 1 and the reconstruction
 *  low-pass to 2. Symlets, coiflets and the 24-tap filter have limited precision, so that doubles
 *  in [-1, 1] come back with errors from 1e-12 to, for coiflet 5, some 1e-8. Their orientation
 *  varies from order to order, and coiflet 1 is the less common of the two solutions. The
 *  high-pass filters of the 24-tap family sum to about 1e-4, not 0.
 *
 *  The splines take the order of the spline as par1 and that of its dual as par2: 1 with 1, 3 or 5;
 *  2 with 2, 4, 6 or 8; 3 with 1, 3, 5, 7 or 9. The pair 1, 1 is not Haar: its detail is
 *  (x[2j-1] - x[2j]) / 2, where Haar's is (x[2j+1] - x[2j]) / 2.
 *  @{ */
#define VEK_WT_HAAR 1
#define VEK_WT_DAUBECHIES 2   /**< 2 * par1 taps, par1 from 1 (Haar) to 10. */
#define VEK_WT_SYMLET 3       /**< 2 * (par1 + 3) taps, par1 from 1 to 7. */
#define VEK_WT_COIFLET 4      /**< 6 * par1 taps, par1 from 1 to 5. */
#define VEK_WT_VAIDYANATHAN 5 /**< 24 taps. */
#define VEK_WT_SPLINE 6       /**< Biorthogonal; the spline decomposes. */
#define VEK_WT_SPLINE_DUAL 7  /**< Biorthogonal; the spline reconstructs. */
#define VEK_WT_SPLINE_2_2 8   /**< VEK_WT_SPLINE with 2, 2. */
#define VEK_WT_SPLINE_3_3 9   /**< VEK_WT_SPLINE with 3, 3. */
#define VEK_WT_USER 10        /**< The caller's own filters. */
/** @} */

/** The state of a transform. Callers may read it, but only the library writes it.
 *
 *  Four filters always come in this order: decomposition low-pass, decomposition high-pass,
 *  reconstruction low-pass, reconstruction high-pass. */
typedef struct wtState {
  int core; /**< 1 float, 2 double, 4 short; 0 if the record is not usable. */
  int wtType;
  int wtClass; /**< 1 orthogonal, 2 biorthogonal, 3 user filters. */
  int par1, par2;
  int dataOrder; /**< log2 of the length if it was given so, else -1. */
  int level;
  int len_filt[4];
  int ofs_filt[4];
  void* tap_filt[4]; /**< Doubles if core is 2, else floats. */
  void* workBuf;
  int len_dec;     /**< The number of coefficients. */
  int len_lev[33]; /**< The signal's length, then each level's: half the last, rounded up. */
} wtState;

/* ---- Life cycle ---- */

/** Initialises st for a built-in wavelet, signals of len >= 2 samples and `level` levels, where
 *  level >= 0 and 2^level < 2 * len. *len_dec receives the number of coefficients, which exceeds
 *  len when a level has an odd length.
 *
 *  A bad par1 or par2 is refused after wtClass has been written. When memory is exhausted, or the
 *  sizes do not fit an int, the record is left unusable and holding nothing; *len_dec may have
 *  been written.
 *  @{ */
VEK_API void VEK_CALL veksWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                                    int* len_dec);
VEK_API void VEK_CALL vekdWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                                    int* len_dec);
VEK_API void VEK_CALL vekwWtInitLen(int par1, int par2, int len, int level, wtState* st, int wtType,
                                    int* len_dec);
/** @} */

/** The same for 2^dataOrder samples and as many coefficients, with dataOrder from 1 to 30. A bad
 *  dataOrder is reported with the message for a bad level, and 31 with that for a bad len.
 *  @{ */
VEK_API void VEK_CALL veksWtInit(int par1, int par2, int dataOrder, int level, wtState* st,
                                 int wtType);
VEK_API void VEK_CALL vekdWtInit(int par1, int par2, int dataOrder, int level, wtState* st,
                                 int wtType);
VEK_API void VEK_CALL vekwWtInit(int par1, int par2, int dataOrder, int level, wtState* st,
                                 int wtType);
/** @} */

/** Like WtInitLen, with copies of the caller's four filters. Each has at least 2 taps and an offset
 *  from 0 to its length - 1. Returns 0, VEK_STATUS_BAD_ARGUMENT or VEK_STATUS_OUT_OF_MEMORY.
 *  @{ */
VEK_API VekStatus VEK_CALL veksWtInitUserFilter(const float* tap_filt[4], const int len_filt[4],
                                                const int ofs_filt[4], int len, int level,
                                                wtState* st, int* len_dec);
VEK_API VekStatus VEK_CALL vekdWtInitUserFilter(const double* tap_filt[4], const int len_filt[4],
                                                const int ofs_filt[4], int len, int level,
                                                wtState* st, int* len_dec);
VEK_API VekStatus VEK_CALL vekwWtInitUserFilter(const float* tap_filt[4], const int len_filt[4],
                                                const int ofs_filt[4], int len, int level,
                                                wtState* st, int* len_dec);
/** @} */

/** An initialisation for 2^dataOrder samples: WtInitUserFilter if wtType is VEK_WT_USER, else
 *  WtInit. The arguments that the chosen one does not take are ignored.
 *  @{ */
VEK_API void VEK_CALL veksWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder,
                                     int level, const float* tap_filt[4], const int len_filt[4],
                                     const int ofs_filt[4]);
VEK_API void VEK_CALL vekdWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder,
                                     int level, const double* tap_filt[4], const int len_filt[4],
                                     const int ofs_filt[4]);
VEK_API void VEK_CALL vekwWtSetState(wtState* st, int wtType, int par1, int par2, int dataOrder,
                                     int level, const float* tap_filt[4], const int len_filt[4],
                                     const int ofs_filt[4]);
/** @} */

/** Reads the record's parameters, without testing that it is initialised or of this element type.
 *  tap_filt receives the record's own pointers, good until vekWtFree. Those of a built-in wavelet
 *  in double precision lead to constant tables, which must not be written.
 *  @{ */
VEK_API void VEK_CALL veksWtGetState(const wtState* st, int* wtType, int* par1, int* par2,
                                     int* dataOrder, int* level, float* tap_filt[4],
                                     int len_filt[4], int ofs_filt[4]);
VEK_API void VEK_CALL vekdWtGetState(const wtState* st, int* wtType, int* par1, int* par2,
                                     int* dataOrder, int* level, double* tap_filt[4],
                                     int len_filt[4], int ofs_filt[4]);
VEK_API void VEK_CALL vekwWtGetState(const wtState* st, int* wtType, int* par1, int* par2,
                                     int* dataOrder, int* level, float* tap_filt[4],
                                     int len_filt[4], int ofs_filt[4]);
/** @} */

/** Releases what the record owns and zeroes it. A zeroed record may be freed again. */
VEK_API void VEK_CALL vekWtFree(wtState* st);

/* ---- Transforms ---- */

/** Decomposes len samples into len_dec coefficients: the last level's approximation, then the
 *  details from the last level to the first. Level 0 is a copy. src and dst must not overlap,
 *  which is not checked.
 *
 *  Each level pads its input x to an even length with the last sample, takes it as periodic, and
 *  forms band[j] = sum over k of f[k] * x[2j + offset - k] with either decomposition filter.
 *
 *  The 16-bit form loses information. It computes in float, then rounds to nearest and saturates,
 *  except that Haar and the spline 1, 1 round down for up to 14 levels: 1, 2 comes back as 1, 1.
 *  @{ */
VEK_API void VEK_CALL veksWtDecompose(wtState* st, const float* src, float* dst);
VEK_API void VEK_CALL vekdWtDecompose(wtState* st, const double* src, double* dst);
VEK_API void VEK_CALL vekwWtDecompose(wtState* st, const short* src, short* dst);
/** @} */

/** Reconstructs len samples from len_dec coefficients. src and dst must not overlap.
 *
 *  Each level takes its two bands as periodic and forms x[i] = sum of f[k] * band[j] over both
 *  reconstruction filters and all j and k with 2j = i + offset - k.
 *
 *  The 16-bit form computes in float, then rounds to nearest and saturates; Haar and the spline
 *  1, 1 stay in 16 bits and saturate at every level.
 *  @{ */
VEK_API void VEK_CALL veksWtReconstruct(wtState* st, const float* src, float* dst);
VEK_API void VEK_CALL vekdWtReconstruct(wtState* st, const double* src, double* dst);
VEK_API void VEK_CALL vekwWtReconstruct(wtState* st, const short* src, short* dst);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
