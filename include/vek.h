/** vek: signal processing on plain arrays. This is the one header to include.
 *
 *  A name is `vek`, the element type, `b` for a block of elements, the operation and its form:
 *  veksbAdd3 adds two float arrays into a third. The element types are
 *
 *      s  float     d  double    w  short     i  int
 *      c  SCplx     z  DCplx     v  WCplx     j  ICplx
 *
 *  Lengths count elements, and arrays need no more than the alignment of their type. A call with
 *  a bad argument makes a report (see vek/core.h) and, unless it says otherwise, writes nothing. */
#ifndef VEK_H
#define VEK_H

#include "vek/arithmetic.h"
#include "vek/convert.h"
#include "vek/convolution.h"
#include "vek/core.h"
#include "vek/dft.h"
#include "vek/elementwise.h"
#include "vek/fft.h"
#include "vek/fft16.h"
#include "vek/fir.h"
#include "vek/generators.h"
#include "vek/iir.h"
#include "vek/image.h"
#include "vek/lms.h"
#include "vek/median.h"
#include "vek/sampling.h"
#include "vek/statistics.h"
#include "vek/types.h"
#include "vek/wavelet.h"
#include "vek/window.h"

#endif
