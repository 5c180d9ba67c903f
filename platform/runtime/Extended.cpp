#include "platform/runtime/Extended.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using u128 = unsigned __int128;

int TopBit(u128 m) {
    const auto high = std::uint64_t(m >> 64);
    return high ? 127 - std::countl_zero(high) : 63 - std::countl_zero(std::uint64_t(m));
}

} // namespace

Extended Extended::Round(bool negative, u128 m, int e, bool sticky) {
    Extended r;
    if (m == 0)
        return r;
    const int top = TopBit(m);
    if (top <= 63) {
        r.FMantissa = std::uint64_t(m) << (63 - top);
        r.FExponent = e - (63 - top);
    } else {
        const int shift = top - 63;
        const u128 low = m & ((u128(1) << shift) - 1), half = u128(1) << (shift - 1);
        r.FMantissa = std::uint64_t(m >> shift);
        r.FExponent = e + shift;
        // Nearest, ties to even; the sticky bits make an apparent tie more than half.
        if (low > half || (low == half && (sticky || (r.FMantissa & 1)))) {
            if (++r.FMantissa == 0) {
                r.FMantissa = std::uint64_t(1) << 63;
                ++r.FExponent;
            }
        }
    }
    r.FNegative = negative;
    return r;
}

Extended Extended::FromInt(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    return Round(negative, magnitude, 0, false);
}

Extended Extended::FromDouble(double value) {
    if (value == 0 || !std::isfinite(value))
        return {};
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1), 53 bits
    return Round(value < 0, std::uint64_t(std::ldexp(fraction, 64)), exponent - 64, false);
}

Extended operator*(Extended a, Extended b) {
    if (a.IsZero() || b.IsZero())
        return {};
    return Extended::Round(a.FNegative != b.FNegative, u128(a.FMantissa) * b.FMantissa,
                           a.FExponent + b.FExponent, false);
}

Extended operator/(Extended a, Extended b) {
    if (a.IsZero() || b.IsZero())
        return {};
    // 64 quotient bits at least, two more to round with, and the remainder as the sticky bit.
    const u128 dividend = u128(a.FMantissa) << 64;
    u128 q = dividend / b.FMantissa, r = dividend % b.FMantissa;
    r <<= 2;
    q = (q << 2) | (r / b.FMantissa);
    r %= b.FMantissa;
    return Extended::Round(a.FNegative != b.FNegative, q, a.FExponent - b.FExponent - 66, r != 0);
}

Extended operator+(Extended a, Extended b) {
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    if (b.FExponent > a.FExponent || (b.FExponent == a.FExponent && b.FMantissa > a.FMantissa))
        std::swap(a, b); // a is the larger in magnitude
    // 62 guard bits below both mantissas; what shifts out of b below them only counts as sticky.
    constexpr int Guard = 62;
    const int d = a.FExponent - b.FExponent;
    const u128 x = u128(a.FMantissa) << Guard, y = u128(b.FMantissa) << Guard;
    const u128 ys = d >= 127 ? 0 : y >> d;
    const bool sticky = d >= 127 ? true : d > 0 && (y & ((u128(1) << d) - 1)) != 0;
    const int e = a.FExponent - Guard;
    if (a.FNegative == b.FNegative)
        return Extended::Round(a.FNegative, x + ys, e, sticky);
    // The lost bits of b make the difference a little smaller: take one off and keep the rest sticky.
    return Extended::Round(a.FNegative, x - ys - (sticky ? 1 : 0), e, sticky);
}

Extended operator-(Extended a, Extended b) {
    b.FNegative = !b.FNegative;
    return a + b;
}

double Extended::ToDouble() const {
    if (IsZero())
        return 0;
    std::uint64_t m = FMantissa >> 11;
    const std::uint64_t low = FMantissa & 0x7FF;
    if (low > 0x400 || (low == 0x400 && (m & 1)))
        ++m; // may reach 2^53, which a double holds exactly
    const double magnitude = std::ldexp(double(m), FExponent + 11);
    return FNegative ? -magnitude : magnitude;
}

std::int64_t Extended::Trunc() const {
    constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();
    if (IsZero() || FExponent <= -64)
        return 0;
    if (FExponent >= 0) // at least 2^63
        return FNegative ? Lowest : Highest;
    const std::uint64_t magnitude = FMantissa >> -FExponent;
    return FNegative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}
