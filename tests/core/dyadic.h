// Exact arithmetic on m * 2^e, with m an integer of any size, and rounding of it to a given number
// of bits: the judge of results that double arithmetic rounds.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace vek::test {

// A natural number in 32-bit words, the lowest first, with no zero word on top.
class Natural {
 public:
  Natural() = default;
  explicit Natural(std::uint64_t x) {
    for (; x; x >>= 32) words_.push_back(static_cast<std::uint32_t>(x));
  }

  bool IsZero() const { return words_.empty(); }
  int Bits() const { return IsZero() ? 0 : 32 * Size() - std::countl_zero(words_.back()); }
  bool Bit(int i) const { return i >= 0 && i / 32 < Size() && (words_[i / 32] >> i % 32 & 1); }
  // Whether a bit below position i is set.
  bool AnyBelow(int i) const {
    for (int w = 0; w < Size() && 32 * w < i; ++w) {
      const int below = std::min(i - 32 * w, 32);
      if (below == 32 ? words_[w] : words_[w] & ((1u << below) - 1)) return true;
    }
    return false;
  }
  std::uint64_t Low64() const { return Word(0) | std::uint64_t{Word(1)} << 32; }

  friend Natural operator<<(const Natural& x, int k) {
    Natural r;
    if (x.IsZero()) return r;
    r.words_.assign(k / 32 + x.Size() + 1, 0);
    for (int w = 0; w < x.Size(); ++w) {
      const std::uint64_t shifted = std::uint64_t{x.words_[w]} << k % 32;
      r.words_[w + k / 32] |= static_cast<std::uint32_t>(shifted);
      r.words_[w + k / 32 + 1] |= static_cast<std::uint32_t>(shifted >> 32);
    }
    return r.Trimmed();
  }
  friend Natural operator>>(const Natural& x, int k) {
    Natural r;
    for (int w = k / 32; w < x.Size(); ++w) {
      const std::uint64_t pair = x.words_[w] | std::uint64_t{x.Word(w + 1)} << 32;
      r.words_.push_back(static_cast<std::uint32_t>(pair >> k % 32));
    }
    return r.Trimmed();
  }
  friend Natural operator+(const Natural& a, const Natural& b) {
    Natural r;
    std::uint64_t carry = 0;
    for (int w = 0; w < std::max(a.Size(), b.Size()) || carry; ++w) {
      carry += std::uint64_t{a.Word(w)} + b.Word(w);
      r.words_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    return r.Trimmed();
  }
  // For a >= b.
  friend Natural operator-(const Natural& a, const Natural& b) {
    Natural r;
    std::int64_t borrow = 0;
    for (int w = 0; w < a.Size(); ++w) {
      std::int64_t d = std::int64_t{a.words_[w]} - b.Word(w) - borrow;
      borrow = d < 0;
      r.words_.push_back(static_cast<std::uint32_t>(d + (borrow << 32)));
    }
    return r.Trimmed();
  }
  friend Natural operator*(const Natural& a, const Natural& b) {
    Natural r;
    r.words_.assign(a.Size() + b.Size(), 0);
    for (int i = 0; i < a.Size(); ++i) {
      std::uint64_t carry = 0;
      for (int j = 0; j < b.Size() || carry; ++j) {
        carry += r.words_[i + j] + std::uint64_t{a.words_[i]} * b.Word(j);
        r.words_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
    }
    return r.Trimmed();
  }
  friend bool operator<(const Natural& a, const Natural& b) {
    if (a.Size() != b.Size()) return a.Size() < b.Size();
    return std::lexicographical_compare(a.words_.rbegin(), a.words_.rend(), b.words_.rbegin(),
                                        b.words_.rend());
  }
  friend bool operator==(const Natural& a, const Natural& b) = default;

 private:
  int Size() const { return static_cast<int>(words_.size()); }
  std::uint32_t Word(int w) const { return w < Size() ? words_[w] : 0; }
  Natural Trimmed() {
    while (!IsZero() && !words_.back()) words_.pop_back();
    return std::move(*this);
  }

  std::vector<std::uint32_t> words_;
};

// floor(a / b) for a quotient below 2^64, and whether a remainder is left.
inline std::pair<std::uint64_t, bool> Divided(Natural a, const Natural& b) {
  std::uint64_t q = 0;
  for (int i = a.Bits() - b.Bits(); i >= 0; --i) {
    if (const Natural part = b << i; !(a < part)) {
      a = a - part;
      q |= std::uint64_t{1} << i;
    }
  }
  return {q, !a.IsZero()};
}

// (-1)^negative * magnitude * 2^exponent, exactly.
struct Dyadic {
  bool negative = false;
  Natural magnitude;
  int exponent = 0;
};

inline Dyadic ToDyadic(double x) {
  int e = 0;
  const double m = std::frexp(std::abs(x), &e);
  return {std::signbit(x), Natural(static_cast<std::uint64_t>(std::ldexp(m, 53))), e - 53};
}

inline Dyadic operator*(const Dyadic& a, const Dyadic& b) {
  return {a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

// The signs of zero sums are those of IEEE arithmetic rounding to nearest.
inline Dyadic operator+(const Dyadic& a, const Dyadic& b) {
  if (a.magnitude.IsZero() && b.magnitude.IsZero()) return {a.negative && b.negative, {}, 0};
  if (a.magnitude.IsZero()) return b;
  if (b.magnitude.IsZero()) return a;
  const int e = std::min(a.exponent, b.exponent);
  const Natural x = a.magnitude << (a.exponent - e), y = b.magnitude << (b.exponent - e);
  if (a.negative == b.negative) return {a.negative, x + y, e};
  if (x == y) return {};
  return x < y ? Dyadic{b.negative, y - x, e} : Dyadic{a.negative, x - y, e};
}

inline Dyadic operator-(const Dyadic& a, Dyadic b) {
  b.negative = !b.negative;
  return a + b;
}

// x rounded to nearest, ties to even, to `bits` bits and to a multiple of 2^lowest. `beyond` says
// that the exact value lies a little beyond |x|, below its second lowest bit.
inline Dyadic Rounded(const Dyadic& x, int bits, int lowest = INT_MIN / 2, bool beyond = false) {
  const int drop = std::max(x.magnitude.Bits() - bits, lowest - x.exponent);
  if (drop <= 0) return x;
  Natural kept = x.magnitude >> drop;
  if (x.magnitude.Bit(drop - 1) && (beyond || x.magnitude.AnyBelow(drop - 1) || kept.Bit(0))) {
    kept = kept + Natural(1);
  }
  return {x.negative, kept, x.exponent + drop};
}

// a / b, b not zero, rounded as Rounded does.
inline Dyadic RoundedQuotient(const Dyadic& a, const Dyadic& b, int bits,
                              int lowest = INT_MIN / 2) {
  const bool negative = a.negative != b.negative;
  if (a.magnitude.IsZero()) return {negative, {}, 0};
  // A quotient of bits + 2 or bits + 3 bits.
  const int shift = bits + 2 - (a.magnitude.Bits() - b.magnitude.Bits());
  const auto [q, rest] =
      Divided(a.magnitude << std::max(shift, 0), b.magnitude << std::max(-shift, 0));
  return Rounded({negative, Natural(q), a.exponent - b.exponent - shift}, bits, lowest, rest);
}

// x rounded to a double, denormals and overflow included.
inline double ToDouble(const Dyadic& x) {
  const Dyadic r = Rounded(x, 53, -1074);
  const double size = !r.magnitude.IsZero() && r.magnitude.Bits() + r.exponent > 1024
                          ? std::numeric_limits<double>::infinity()
                          : std::ldexp(static_cast<double>(r.magnitude.Low64()), r.exponent);
  return r.negative ? -size : size;
}

}  // namespace vek::test
