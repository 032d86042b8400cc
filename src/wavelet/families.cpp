/*
 * Builds, at compile time, a constant table of built-in wavelets with four filters each, and looks
 * entries up by family and parameters. An orthogonal entry is expanded from its low-pass alone,
 * while a spline entry is computed from its two orders by multiplying polynomials held as Taps.
 * FindWavelet first maps the aliases onto table entries, and Search then scans the table in order.
 * The result points into the table instead of copying taps, so the pointers stay valid for the
 * whole run and must not be freed. When no entry fits, the outcome tells which parameter failed.
 */
#include "wavelet/families.h"

#include <initializer_list>

#include "vek/wavelet.h"

namespace vek::wavelet {
namespace {

// The longest filter is the 30-tap low-pass of the last coiflet; the longest spline dual, for
// orders 3 and 9, needs 20. A longer filter would write past the array, which stops the table from
// compiling, so raise this first.
constexpr int kLongestFilter = 30;

// A filter, and the polynomial that has its taps as coefficients.
struct Taps {
  constexpr Taps() = default;
  // Not explicit, so that the bare brace lists in the table turn into Taps. The length is counted
  // from the list, and the member initialisers have already zeroed everything before the body
  // runs.
  constexpr Taps(std::initializer_list<double> values) {
    for (const double value : values) at[len++] = value;
  }

  int len = 0;
  // Places from len on stay 0. The product relies on this, since it adds into them.
  double at[kLongestFilter] = {};
};

// Multiplying the polynomials convolves the taps, so the lengths add up less one: {0.5, 0.5} times
// itself is {0.25, 0.5, 0.25}. Both operands need at least one tap. A one-tap operand simply
// scales the other, which Biorthogonal uses.
constexpr Taps operator*(const Taps& a, const Taps& b) {
  Taps product;
  product.len = a.len + b.len - 1;
  for (int i = 0; i < a.len; ++i) {
    for (int k = 0; k < b.len; ++k) product.at[i + k] += a.at[i] * b.at[k];
  }
  return product;
}

constexpr Taps operator/(Taps f, double divisor) {
  for (int n = 0; n < f.len; ++n) f.at[n] /= divisor;
  return f;
}

constexpr Taps Reversed(const Taps& f) {
  Taps reversed = f;
  for (int n = 0; n < f.len; ++n) reversed.at[n] = f.at[f.len - 1 - n];
  return reversed;
}

// (-1)^n * f[n], which turns a low-pass into a high-pass.
constexpr Taps Alternating(Taps f) {
  // Starts at the second tap, so the first one keeps its sign: {1, 2, 3, 4} becomes {1, -2, 3,
  // -4}.
  for (int n = 1; n < f.len; n += 2) f.at[n] = -f.at[n];
  return f;
}

// A parameter that the family ignores is 0.
struct Wavelet {
  // Search treats a 0 here as matching whatever the caller passed.
  int wtType, par1, par2;
  // Both arrays are in the order of FilterIndex: down low, down high, up low, up high.
  Taps taps[kFilterCount];
  int offsets[kFilterCount];
};

// The reconstruction filters are divided by the low-pass's actual energy, which is 1/2 only to the
// precision of its taps.
constexpr Wavelet Orthogonal(int wtType, int par1, int offset, const Taps& low) {
  // For Haar the energy of {0.5, 0.5} is 0.5, so the four filters become {0.5, 0.5}, {0.5, -0.5},
  // {1, 1} and {-1, 1}, with offsets 1, 1, 0 and 0.
  double energy = 0;
  for (int n = 0; n < low.len; ++n) energy += low.at[n] * low.at[n];
  // The low-pass needs an even length. Then {a, b, c, d} gives {d, -c, b, -a}, and the products
  // with the low-pass cancel in pairs, which makes the two filters orthogonal. With an odd length
  // they would not cancel.
  const Taps high = Alternating(Reversed(low));
  // Reversal moves the tap at `offset` to this place: with 4 taps, offset 1 becomes 2.
  const int mirrored = low.len - 1 - offset;
  return {wtType,
          par1,
          0,
          {low, high, Reversed(low) / energy, Reversed(high) / energy},
          {offset, offset, mirrored, mirrored}};
}

// Multiplying before dividing keeps each step a whole number, because C(n-1, k-1) * n is a
// multiple of k. C(4, 2) runs as 1 * 3 / 1 = 3, then 3 * 4 / 2 = 6.
constexpr double Binomial(int n, int k) { return k == 0 ? 1 : Binomial(n - 1, k - 1) * n / k; }

// ((1 + z) / 2)^order.
constexpr Taps Spline(int order) {
  // Gives order + 1 taps that sum to 1; order 2 gives {0.25, 0.5, 0.25}. The recursion ends at the
  // single tap 1, the neutral element of the product.
  return order == 0 ? Taps{1} : Spline(order - 1) * Taps{0.5, 0.5};
}

// Spline(dualOrder) times the sum over k < l of C(l-1+k, k) * ((2 - z - 1/z) / 4)^k, where l is the
// mean of the orders. Every step is exact.
constexpr Taps Dual(int order, int dualOrder) {
  // The orders must both be odd or both be even, as all pairs in the table are, or the mean would
  // be cut off.
  const int l = (order + dualOrder) / 2;
  // Horner's scheme starts from the coefficient of the highest power, k = l - 1. When l is 1 the
  // loop does not run, and the result is Spline(dualOrder) itself.
  Taps sum = {Binomial(2 * l - 2, l - 1)};
  for (int k = l - 2; k >= 0; --k) {
    sum = sum * Taps{-0.25, 0.5, -0.25};
    // The sum has an odd length, so its middle tap is the constant term, where the next
    // coefficient belongs. For orders 2 and 2, {2} becomes {-0.5, 1, -0.5} and then {-0.5, 2,
    // -0.5}; times {0.25, 0.5, 0.25} this gives {-0.125, 0.25, 0.75, 0.25, -0.125}.
    sum.at[sum.len / 2] += Binomial(l - 1 + k, k);
  }
  return Spline(dualOrder) * sum;
}

constexpr Wavelet Biorthogonal(int wtType, int order, int dualOrder) {
  struct Side {
    Taps low;  // Sums to 1.
    int offset;
  };
  const Taps dualTaps = Dual(order, dualOrder);
  // Each offset picks a tap near the middle: orders 2 and 2 give offset 1 for the 3-tap spline and
  // 5 / 2 - 1 = 1 for its 5-tap dual.
  const Side spline = {Spline(order), order / 2}, dual = {dualTaps, dualTaps.len / 2 - 1};
  // The two families share the same pair of low-passes and differ only in which one decomposes and
  // which one reconstructs.
  const Side& down = wtType == VEK_WT_SPLINE ? spline : dual;
  const Side& up = wtType == VEK_WT_SPLINE ? dual : spline;
  // Flips both high-passes together, so their product, and with it the reconstruction, is
  // unaffected. Order 1 alone has the opposite sign.
  const double sign = order == 1 ? -1 : 1;
  // Each high-pass comes from the low-pass of the opposite direction, so its offset follows that
  // filter too. The factors of 2 make the reconstruction low-pass sum to 2. VEK_WT_SPLINE with
  // orders 2 and 2 has offsets 1, 1, 2, 2 and the reconstruction high-pass {-0.5, 1, -0.5}.
  return {wtType,
          order,
          dualOrder,
          {down.low, Alternating(up.low) * Taps{sign}, up.low * Taps{2},
           Alternating(down.low) * Taps{-2 * sign}},
          {down.offset, up.offset, up.offset + 1, down.offset + 1}};
}

// The Daubechies filters are the extremal-phase factors of the product filter, rounded to nearest.
// The other taps have limited precision, and must stay as they are: stored coefficients rely on it.
// clang-format off
constexpr Wavelet kWavelets[] = {
    Orthogonal(VEK_WT_HAAR, 0, 1, {0.5, 0.5}),
    Orthogonal(VEK_WT_DAUBECHIES, 2, 1, {
        0.34150635094610965, 0.5915063509461097, 0.15849364905389035, -0.09150635094610966}),
    Orthogonal(VEK_WT_DAUBECHIES, 3, 1, {
        0.23523360389208184, 0.5705584579157218, 0.3251825002631163, -0.09546720778416368,
        -0.0604161041551981, 0.024908749868441868}),
    Orthogonal(VEK_WT_DAUBECHIES, 4, 1, {
        0.16290171402564918, 0.5054728575459144, 0.4461000691233798, -0.01978751311782232,
        -0.13225358368451987, 0.021808150237088625, 0.023251800535490884, -0.007493494665180736}),
    Orthogonal(VEK_WT_DAUBECHIES, 5, 2, {
        0.11320949129177918, 0.4269717713525142, 0.5121634721295986, 0.09788348067390468,
        -0.17132835769146745, -0.02280056594177365, 0.05485132932106682, -0.004413400054179127,
        -0.008895935050977096, 0.002358713969533936}),
    Orthogonal(VEK_WT_DAUBECHIES, 6, 2, {
        0.07887121600145071, 0.3497519070376178, 0.531131879940869, 0.22291566146501776,
        -0.1599932994460614, -0.09175903203014757, 0.0689440464873723, 0.019461604854164663,
        -0.022331874165094533, 0.0003916255761485779, 0.0033780311814639377,
        -0.0007617669028012532}),
    Orthogonal(VEK_WT_DAUBECHIES, 7, 2, {
        0.05504971537281185, 0.28039564181276255, 0.5155742458180986, 0.3321862411055397,
        -0.10175691123134624, -0.15841750564033283, 0.050423232504694084, 0.05700172257987158,
        -0.02689122629484544, -0.011719970782103288, 0.008874896189680764,
        0.00030375749770106936, -0.0012739523590936865, 0.0002501134265612453}),
    Orthogonal(VEK_WT_DAUBECHIES, 8, 2, {
        0.03847781105407624, 0.22123362357612492, 0.4777430752138737, 0.4139082662111959,
        -0.011192867666880218, -0.20082931639048904, 0.00033409704622011877, 0.09103817842365775,
        -0.012281950522848408, -0.03117510332513943, 0.00988607964835076, 0.006184422409815923,
        -0.003443859628441809, -0.00027700227447938935, 0.00047761485564962614,
        -0.00008306863068661269}),
    Orthogonal(VEK_WT_DAUBECHIES, 9, 3, {
        0.0269251747946628, 0.17241715190697796, 0.4276745321797076, 0.4647728571831473,
        0.09418477475318378, -0.2073758809009385, -0.0684767745123831, 0.1050341711395062,
        0.021726337730614543, -0.04782363206009703, 0.0001774464066165189, 0.015812082926255862,
        -0.0033398101131385774, -0.003027480287545066, 0.0013064836402472456,
        0.0001629073356760922, -0.00017816487951077768, 0.000027822757017154856}),
    Orthogonal(VEK_WT_DAUBECHIES, 10, 3, {
        0.018858578796120688, 0.1330610913969209, 0.37278753574323337, 0.48681405536681993,
        0.1988188708845087, -0.1766681008970563, -0.13855493936048316, 0.09006372426669666,
        0.06580149355053501, -0.050483285598389716, -0.020829624043800808, 0.023484907048698562,
        0.002550218483907239, -0.00758950116792825, 0.0009866626824816026, 0.0014088432950973382,
        -0.0004849739199282055, -0.00008235450304538897, 0.00006617718342555338,
        -0.000009379207813750205}),
    Orthogonal(VEK_WT_SYMLET, 1, 3, {
        -0.053574450709, -0.0209554825625, 0.351869534328, 0.568329121704, 0.210617267102,
        -0.0701588120895, -0.008912350721, 0.022785172947999997}),
    Orthogonal(VEK_WT_SYMLET, 2, 4, {
        0.0193273979775, 0.020873432211, -0.0276720930585, 0.140995348427, 0.511526483447,
        0.44829082419, 0.011739461568, -0.1239756813065, -0.0149212499345, 0.013816076479}),
    Orthogonal(VEK_WT_SYMLET, 3, 5, {
        0.010892350163500002, 0.0024683061860000005, -0.08343160770600001, -0.0341615607935,
        0.3472289864790001, 0.5569463919630001, 0.23895218566650006, -0.051362484931,
        -0.014891875649500001, 0.031625281330000005, 0.0012499610465000002,
        -0.0055159337545000004}),
    Orthogonal(VEK_WT_SYMLET, 4, 8, {
        0.0018963292669990518, -0.0007406129574996296, -0.008935215825495531,
        0.02157772629098921, 0.048007383967976, -0.03503914561098248, 0.012332829744493833,
        0.3790813009818105, 0.5428913549067285, 0.20409196986239794, -0.09902835340345048,
        -0.07623193594796188, 0.002835671342998582, 0.007260697380996368}),
    Orthogonal(VEK_WT_SYMLET, 5, 8, {
        0.0013363966965, -0.00021419715, -0.010572843264, 0.002693194377, 0.0347452329555,
        -0.0192467606315, -0.0367312543805, 0.257699335187, 0.5495533152685, 0.340372673595,
        -0.043326807703, -0.10132432764299999, 0.0053793058755, 0.022411811520999997,
        -0.000383345448, -0.002391729256}),
    Orthogonal(VEK_WT_SYMLET, 6, 9, {
        0.0007562436545003779, -0.00033457075450016717, -0.007257789276503627,
        0.00626444812100313, 0.04389562577702194, -0.012893222965006442, -0.13544689175156768,
        0.024941415479512462, 0.43652420367471817, 0.5076298954162537, 0.16882946180108438,
        -0.03858608054851928, 0.00041257046450020616, 0.02137221680101068, -0.008151675613004075,
        -0.009384698418004688, 0.000438251269500219, 0.000990596868000495}),
    Orthogonal(VEK_WT_SYMLET, 7, 9, {
        0.0005445852234991831, 0.00006762250999989858, -0.006110321314990835,
        -0.001036181961498446, 0.032475462289451286, 0.008209434712987684, -0.11277948611683085,
        -0.050120107515424825, 0.33353566907649973, 0.5441257652491839, 0.2714065056060929,
        -0.02512827004596231, -0.022620386108966068, 0.03535178377494697, 0.004076408399493886,
        -0.014393115962978412, -0.0005687676569991469, 0.0032478641874951284,
        0.00004033060199993951, -0.0003247949479995128}),
    Orthogonal(VEK_WT_COIFLET, 1, 4, {
        0.027280729568981775, -0.08978072956898178, -0.05456145913796358, 0.4295614591379635,
        0.5272807295689818, 0.16021927043101822}),
    Orthogonal(VEK_WT_COIFLET, 2, 4, {
        0.011587596738638354, -0.029320137979844015, -0.04763959030974655, 0.2730210465335475,
        0.5746823938539427, 0.29486719369443126, -0.05408560709141226, -0.042026480460576415,
        0.016744410163210918, 0.003967883612938891, -0.0012892033561331413,
        -0.0005095053989972894}),
    Orthogonal(VEK_WT_COIFLET, 3, 6, {
        -0.002682418670919356, 0.005503126707828679, 0.01658356047919602, -0.04650776447868884,
        -0.043220763560189626, 0.2865033352739313, 0.5612852568698653, 0.3029835717729273,
        -0.05077014075488782, -0.05819625076158603, 0.024434094321194134, 0.011229240961997304,
        -0.006369601011048472, -0.0018204589155595631, 0.0007902051009548104,
        0.0003296651737929209, -0.00005019277455278796, -0.000024465734255394127}),
    Orthogonal(VEK_WT_COIFLET, 4, 8, {
        0.0006309610457442707, -0.001152224852360494, -0.005194524026012228,
        0.011362459243504873, 0.01886723537770809, -0.05746423442862463, -0.039652648516817,
        0.2936673908951259, 0.5531264525622371, 0.30715732619813174, -0.047112738864720206,
        -0.06803812705072917, 0.027813640152711927, 0.017735837438207606, -0.01075631851650461,
        -0.004001012885531716, 0.0026526659457511374, 0.0008955945285623842,
        -0.00041650057140117864, -0.00018382976888107883, 0.000044080353579118896,
        0.000022082857150409467, -0.0000023049421470609883, -0.0000012621746857705414}),
    Orthogonal(VEK_WT_COIFLET, 5, 10, {
        -0.00014996381662504165, 0.0002535611924510704, 0.001540245662180428,
        -0.0029411107998608167, -0.00716378191215199, 0.016552066381204596, 0.019917804362505533,
        -0.06499726278581806, -0.03680007362461022, 0.2980923234970828, 0.5475054294071521,
        0.309706849009086, -0.043866050755112185, -0.07465223889432075, 0.02919587949040811,
        0.02311077700910642, -0.013973687947503881, -0.0064800899926818, 0.0047830013787413285,
        0.001720654697400478, -0.0011758222473103265, -0.0004512269667961254,
        0.0002137297561230594, 0.00009937759942372762, -0.000029232136921808117,
        -0.000015071990984504187, 0.0000026407586866907334, 0.0000014593314935904054,
        -0.00000011837553973703288, -0.0000000672868084274187}),
    Orthogonal(VEK_WT_VAIDYANATHAN, 0, 20, {
        -0.00004448134293211347, 0.00024298445112144564, -0.00032099580541843304,
        -0.0006681431753404642, 0.0020108947008367463, 0.0005007288331690551,
        -0.006250189985316829, 0.002230106649140291, 0.013920963293044195, -0.010502973851311893,
        -0.02508135948883585, 0.027395168934967327, 0.03952198268089827, -0.05494909205108176,
        -0.05934668351460708, 0.09331805709278015, 0.09551897342395144, -0.137497247751462,
        -0.1863189624064675, 0.14256132734210403, 0.4494378213969844, 0.40502920547896737,
        0.17690689523910236, 0.0323850198557068}),
    Biorthogonal(VEK_WT_SPLINE, 1, 1), Biorthogonal(VEK_WT_SPLINE_DUAL, 1, 1),
    Biorthogonal(VEK_WT_SPLINE, 1, 3), Biorthogonal(VEK_WT_SPLINE_DUAL, 1, 3),
    Biorthogonal(VEK_WT_SPLINE, 1, 5), Biorthogonal(VEK_WT_SPLINE_DUAL, 1, 5),
    Biorthogonal(VEK_WT_SPLINE, 2, 2), Biorthogonal(VEK_WT_SPLINE_DUAL, 2, 2),
    Biorthogonal(VEK_WT_SPLINE, 2, 4), Biorthogonal(VEK_WT_SPLINE_DUAL, 2, 4),
    Biorthogonal(VEK_WT_SPLINE, 2, 6), Biorthogonal(VEK_WT_SPLINE_DUAL, 2, 6),
    Biorthogonal(VEK_WT_SPLINE, 2, 8), Biorthogonal(VEK_WT_SPLINE_DUAL, 2, 8),
    Biorthogonal(VEK_WT_SPLINE, 3, 1), Biorthogonal(VEK_WT_SPLINE_DUAL, 3, 1),
    Biorthogonal(VEK_WT_SPLINE, 3, 3), Biorthogonal(VEK_WT_SPLINE_DUAL, 3, 3),
    Biorthogonal(VEK_WT_SPLINE, 3, 5), Biorthogonal(VEK_WT_SPLINE_DUAL, 3, 5),
    Biorthogonal(VEK_WT_SPLINE, 3, 7), Biorthogonal(VEK_WT_SPLINE_DUAL, 3, 7),
    Biorthogonal(VEK_WT_SPLINE, 3, 9), Biorthogonal(VEK_WT_SPLINE_DUAL, 3, 9),
};
// clang-format on

Lookup Search(int wtType, int par1, int par2) {
  // The outcome starts at the earliest failure and only moves forward as more of the key matches.
  // A family without any entry therefore also ends as kBadPar1.
  Lookup lookup = {Lookup::kBadPar1};
  // Must stay a reference: the filters returned point into the entry, and a copy would be gone
  // after the loop.
  for (const Wavelet& wavelet : kWavelets) {
    if (wavelet.wtType != wtType || (wavelet.par1 != 0 && wavelet.par1 != par1)) continue;
    lookup.outcome = Lookup::kBadPar2;
    // Goes on searching, since several entries share a par1. A VEK_WT_SPLINE request with 2 and 5
    // passes the four entries for par1 2, matches none of them and ends as kBadPar2.
    if (wavelet.par2 != 0 && wavelet.par2 != par2) continue;
    lookup.outcome = Lookup::kFound;
    for (int i = 0; i < kFilterCount; ++i) {
      lookup.filters[i] = {wavelet.taps[i].at, wavelet.taps[i].len, wavelet.offsets[i]};
    }
    break;
  }
  return lookup;
}

}  // namespace

Lookup FindWavelet(int wtType, int par1, int par2) {
  // The table's Daubechies entries start at par1 2, so par1 1 is served by Haar, whatever par2 is.
  // The two aliases below likewise ignore both parameters and use fixed orders.
  if (wtType == VEK_WT_DAUBECHIES && par1 == 1) return Search(VEK_WT_HAAR, 0, 0);
  if (wtType == VEK_WT_SPLINE_2_2) return Search(VEK_WT_SPLINE, 2, 2);
  if (wtType == VEK_WT_SPLINE_3_3) return Search(VEK_WT_SPLINE, 3, 3);
  return Search(wtType, par1, par2);
}

}  // namespace vek::wavelet
