/*
 * Checks A-law and mu-law coding of shorts, ints, floats and doubles against scalar formulas. A
 * Law pairs the formulas with one Codec for each sample type; its Check derives the expected codes
 * and decoded values once, and the codecs scale them to their own type. Fixed codes then pin the
 * formulas down, and further tests cover rounding, clipping, NaNs, and the direct translation
 * between the two laws.
 */
#include <bit>
#include <numeric>

#include "support/harness.h"

namespace vek::test {
namespace {

using Code = unsigned char;
using Codes = std::vector<Code>;

// The segment counts the bits beyond 8, and the four bits after the leading one give the step. For
// 256 the width is 9, so segment 1, step 0, and 0x90 ^ 0x55 is 0xC5. Segments 0 and 1 share a
// shift of 4.
Code ALawCode(bool negative, int magnitude) {
  const unsigned m = std::min(magnitude, 32767);
  const int segment = std::max(static_cast<int>(std::bit_width(m)) - 8, 0);
  return ((negative ? 0 : 0x80) | segment << 4 | (m >> std::max(segment + 3, 4) & 15)) ^ 0x55;
}

// The bias of 132 makes t at least 8 bits wide, so the segment cannot go negative, and the clamp
// keeps it at 7 or less. For 5, t is 136, step 1, and the code 0xFE.
Code MuLawCode(bool negative, int magnitude) {
  const unsigned t = std::clamp(magnitude - 1, 0, 32635) + 132;
  const int segment = static_cast<int>(std::bit_width(t)) - 8;
  return ~((negative ? 0x80 : 0) | segment << 4 | (t >> (segment + 3) & 15));
}

// Returns the middle of a step. Code 0xAA has segment 7 and step 15, so 8 * 63 << 6 gives 32256;
// segment 0 has no leading one to add.
short ALawValue(Code code) {
  const int a = code ^ 0x55, segment = a >> 4 & 7, step = a & 15;
  const int magnitude = segment ? 8 * (2 * step + 33) << (segment - 1) : 8 * (2 * step + 1);
  return static_cast<short>(a & 0x80 ? magnitude : -magnitude);
}

// Undoes the inversion and removes the bias: code 0x00 gives 4 * ((63 << 7) - 33), which is 32124,
// with a minus sign.
short MuLawValue(Code code) {
  const int u = ~code, magnitude = 4 * (((2 * (u & 15) + 33) << (u >> 4 & 7)) - 33);
  return static_cast<short>(u & 0x80 ? -magnitude : magnitude);
}

// The result is written with the other placement, so that source and destination differ in
// alignment.
template <class To, class From>
std::vector<To> Through(void (*convert)(const From*, To*, int), const std::vector<From>& src,
                        Placement placement = {}) {
  const Guarded<To> dst(std::ssize(src), placement.Other());
  convert(Guarded(src, placement), dst, static_cast<int>(src.size()));
  return dst.Values();
}

template <class T>
std::vector<T> Times(double scale, const std::vector<short>& samples) {
  std::vector<T> scaled;
  for (const short x : samples) scaled.push_back(static_cast<T>(x * scale));
  return scaled;
}

template <class T>
struct Codec {
  void (*encode)(const T*, Code*, int);
  void (*decode)(const Code*, T*, int);
  // What one step of a short is worth in T: 2^16 for ints, 2^-15 for floats.
  double scale;

  void Check(const std::vector<short>& samples, const Codes& codes,
             const std::vector<short>& decoded, Placement placement) const {
    const std::vector linear = Times<T>(scale, samples), expected = Times<T>(scale, decoded);
    EXPECT_TRUE(Same(Through(encode, linear, placement), codes));
    EXPECT_TRUE(Same(Through(decode, codes, placement), expected));

    // Codes go to the front of the sample buffer and are then widened over themselves. Plain
    // front-to-back decoding would fail here, as the first sample already covers the second code.
    const Guarded inPlace(linear, placement);
    const auto bytes = reinterpret_cast<Code*>(inPlace.data());
    encode(inPlace, bytes, static_cast<int>(codes.size()));
    decode(bytes, inPlace, static_cast<int>(codes.size()));
    EXPECT_TRUE(Same(inPlace, expected));
  }
};

struct Law {
  Code (*code)(bool, int);
  short (*value)(Code);
  Codec<short> w;
  Codec<int> i;
  Codec<float> s;
  Codec<double> d;

  void Check(const std::vector<short>& samples, Placement placement = {}) const {
    Codes codes;
    std::vector<short> decoded;
    for (const short x : samples) {
      // The short is promoted to int first, so -32768 safely becomes 32768, which the formulas
      // clip.
      codes.push_back(code(x < 0, std::abs(x)));
      decoded.push_back(value(codes.back()));
    }
    w.Check(samples, codes, decoded, placement);
    i.Check(samples, codes, decoded, placement);
    s.Check(samples, codes, decoded, placement);
    d.Check(samples, codes, decoded, placement);
  }
};

const Law kLaws[] = {{ALawCode,
                      ALawValue,
                      {vekwbLinToALaw, vekwbALawToLin, 1},
                      {vekibLinToALaw, vekibALawToLin, 0x1p16},
                      {veksbLinToALaw, veksbALawToLin, 0x1p-15},
                      {vekdbLinToALaw, vekdbALawToLin, 0x1p-15}},
                     {MuLawCode,
                      MuLawValue,
                      {vekwbLinToMuLaw, vekwbMuLawToLin, 1},
                      {vekibLinToMuLaw, vekibMuLawToLin, 0x1p16},
                      {veksbLinToMuLaw, veksbMuLawToLin, 0x1p-15},
                      {vekdbLinToMuLaw, vekdbMuLawToLin, 0x1p-15}}};

TEST(G711, EverySample) {
  std::vector<short> samples;
  for (int x = -32768; x <= 32767; ++x) samples.push_back(static_cast<short>(x));
  for (const Law& law : kLaws) law.Check(samples);
}

TEST(G711, EveryLayout) {
  ForEachLayout({1, 7, 8, 15, 16, 17, 43}, [](int n, Placement placement) {
    for (const Law& law : kLaws) law.Check(Noise<short>(n, n), placement);
  });
}

TEST(G711, KnownCodes) {
  // Both sides of a step are here: 15 still shares the code of 0, and 16 starts the next.
  EXPECT_EQ(Through(vekwbLinToALaw, {0, -1, 15, 16, -16, 256, 32767, -32768}),
            (Codes{0xD5, 0x55, 0xD5, 0xD4, 0x54, 0xC5, 0xAA, 0x2A}));
  // Mu-law steps change between 4 and 5, and its segment between 124 and 125.
  EXPECT_EQ(Through(vekwbLinToMuLaw, {0, 4, 5, -1, -4, -5, 124, 125, 32767, -32768}),
            (Codes{0xFF, 0xFF, 0xFE, 0x7F, 0x7F, 0x7E, 0xF0, 0xEF, 0x80, 0x00}));
  EXPECT_EQ(Through(vekwbALawToLin, {0xD5, 0x55, 0xAA}), (std::vector<short>{8, -8, 32256}));
  EXPECT_EQ(Through(vekwbMuLawToLin, {0xFF, 0x7F, 0x00}), (std::vector<short>{0, 0, -32124}));
}

TEST(G711, IntsLoseTheirLowBitsByLaw) {
  // A-law drops the low bits toward zero but keeps the sign: just above -16 steps counts as -15,
  // and -1 as negative zero.
  EXPECT_EQ(Through(vekibLinToALaw, {-1, -16 * 65536 + 1, 16 * 65536 - 1, -INT32_MAX, INT32_MAX}),
            (Codes{0x55, 0x55, 0xD5, 0x2A, 0xAA}));
  // Mu-law rounds down instead, so just below -4 steps counts as -5 and gets code 0x7E.
  EXPECT_EQ(Through(vekibLinToMuLaw, {-1, -4 * 65536 - 1, 5 * 65536 - 1, INT32_MAX}),
            (Codes{0x7F, 0x7E, 0xFF, 0x80}));
}

TEST(G711, FloatsAreTruncatedAndClipped) {
  const auto check = []<class F>(const Codec<F>& codec, const Codes& expected) {
    const F below16 = std::nextafter(F{0x1p-11}, F{0});
    // Unlike the ints, -1e-6 loses its sign when truncated to 0. NaNs end at the limit that their
    // sign bit selects.
    EXPECT_EQ(Through(codec.encode, {F(-1e-6), below16, -below16, F(0.97), F(-1e30), kInfinity<F>,
                                     kNan<F>, -kNan<F>}),
              expected);
  };
  const Codes aLaw = {0xD5, 0xD5, 0x55, 0xAA, 0x2A, 0xAA, 0xAA, 0x2A};
  const Codes muLaw = {0xFF, 0xFD, 0x7D, 0x80, 0x00, 0x80, 0x80, 0x00};
  check(kLaws[0].s, aLaw);
  check(kLaws[0].d, aLaw);
  check(kLaws[1].s, muLaw);
  check(kLaws[1].d, muLaw);
}

TEST(G711, TranscodingKeepsTheValueAndNearlyAlwaysReturns) {
  // The second code of each line is not what decoding and encoding again would give: -4092 would
  // become 0x1A, but 0x05 is expected.
  EXPECT_EQ(Through(vekMuLawToALaw, {0xFF, 0x2F}), (Codes{0xD5, 0x05}));
  EXPECT_EQ(Through(vekALawToMuLaw, {0xD5, 0x1A}), (Codes{0xFE, 0x30}));

  Codes all(256);
  std::iota(all.begin(), all.end(), 0);
  const Codes asMuLaw = Through(vekALawToMuLaw, all), asALaw = Through(vekMuLawToALaw, all);
  EXPECT_TRUE(Near(Through(vekwbMuLawToLin, asMuLaw), Through(vekwbALawToLin, all), 8, 1.0 / 32));

  // The A-law levels that come back one off after a trip through mu-law: 25 returns as 24, and 44
  // as 45.
  int drift[128] = {};
  for (const int level : {25, 27, 29, 31, 79}) drift[level] = -1;
  for (const int level : {44, 46, 62}) drift[level] = 1;
  for (int bits = 0; bits < 256; ++bits) {
    const int level = bits & 0x7F;
    EXPECT_EQ(asALaw[asMuLaw[bits ^ 0x55]] ^ 0x55, bits + drift[level]);
    // Below level 15 mu-law is finer than A-law, so two levels share a code and the odd one
    // returns: 0 comes back as 1.
    EXPECT_EQ(asMuLaw[asALaw[bits ^ 0xFF]] ^ 0xFF, level <= 14 ? bits | 1 : bits);
  }
}

TEST(G711, Refusals) {
  ReportRecorder reports("veklaw");
  const Guarded<Code> codes(4);
  EXPECT_REFUSED(reports, vekwbLinToALaw(nullptr, nullptr, 0), "len<=0");
  EXPECT_REFUSED(reports, veksbLinToMuLaw(nullptr, codes, 4), "src==0");
  EXPECT_REFUSED(reports, vekibALawToLin(nullptr, nullptr, 4), "src==0");
  EXPECT_REFUSED(reports, vekdbMuLawToLin(codes, nullptr, 4), "dst==0");
  // The length is judged before anything else, and the codes must stay as they were.
  EXPECT_REFUSED(reports, vekALawToMuLaw(codes, codes, -1), "len<=0");
  EXPECT_TRUE(codes.Untouched());
}

}  // namespace
}  // namespace vek::test
