#pragma once
// Extended: the platform's extended-precision real, a 64-bit mantissa with round-to-nearest-even after
// every operation, computed in software so that every machine gets the same bits. Pixel positions that
// the controls work out with real divisions (a 53 / 100 * 100 that lands just below 53) truncate
// exactly as they do where this type is the processor's own.

#include <cstdint>

class Extended {
public:
    constexpr Extended() = default;
    // Integers up to 64 bits convert exactly.
    static Extended FromInt(std::int64_t value);
    // Every double converts exactly.
    static Extended FromDouble(double value);

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    // A division by zero gives zero: the callers clamp their ranges first, and a pixel position must
    // never become a trap.
    friend Extended operator/(Extended a, Extended b);

    // Rounded to the nearest double, ties to even.
    double ToDouble() const;
    // Truncated toward zero, clamped to the range of 64-bit integers.
    std::int64_t Trunc() const;
    bool IsZero() const { return FMantissa == 0; }

private:
    // Rounds the exact value m * 2^e (with sticky standing for nonzero bits below m) to 64 bits.
    static Extended Round(bool negative, unsigned __int128 m, int e, bool sticky);

    bool FNegative = false;
    std::uint64_t FMantissa = 0; // the top bit set, or 0 for zero
    int FExponent = 0;           // the value is FMantissa * 2^FExponent
};
