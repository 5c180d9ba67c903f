#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "platform/runtime/Extended.h"

namespace {

Extended E(std::int64_t v) {
    return Extended::FromInt(v);
}

TEST(Extended, AQuotientTakenBeforeTheProductCanLandJustBelowAWholeNumber) {
    // 53 / 100 rounds down in 64 bits, so multiplying back falls short of 53: positions truncate low.
    EXPECT_EQ((E(53) / E(100) * E(100) + E(4)).Trunc(), 56);
    // Multiplying first makes 5300, which 100 divides exactly, so no rounding error reaches Trunc:
    // 53 + 4 = 57.
    EXPECT_EQ((E(53) * E(100) / E(100) + E(4)).Trunc(), 57);
    EXPECT_EQ((E(172) / E(100) * E(100) + E(4)).Trunc(), 176);
    // In double precision the same quotient comes back whole; 64 bits differ from 53 here.
    EXPECT_EQ(int(53.0 / 100.0 * 100.0), 53);
}

TEST(Extended, TruncationGoesTowardZeroAndClampsAtTheEndsOfTheRange) {
    // -3.5 becomes -3; rounding down would give -4.
    EXPECT_EQ((E(-7) / E(2)).Trunc(), -3);
    EXPECT_EQ((E(7) / E(2)).Trunc(), 3);
    EXPECT_EQ((E(1) / E(3)).Trunc(), 0);
    EXPECT_EQ(E(std::numeric_limits<std::int64_t>::min()).Trunc(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((E(std::numeric_limits<std::int64_t>::max()) * E(4)).Trunc(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((E(std::numeric_limits<std::int64_t>::min()) * E(4)).Trunc(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((E(5) / E(0)).Trunc(), 0) << "a division by zero gives zero, never a trap";
    EXPECT_EQ(Extended::FromDouble(2.75).ToDouble(), 2.75);
    EXPECT_EQ(Extended::FromDouble(-0.1).ToDouble(), -0.1);
}

// Where the processor's long double is the 64-bit-mantissa format, it is the reference: every
// operation must give the same bits.
TEST(Extended, MatchesTheProcessorsExtendedRealBitForBit) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "this machine's long double is not the extended format";
    } else {
        std::mt19937_64 random(20001);
        // Draws from -2^bits to 2^bits inclusive. bits must stay at 62 or less, or the limit no
        // longer fits a signed 64-bit integer.
        auto number = [&](int bits) {
            const std::int64_t limit = std::int64_t(1) << bits;
            return std::uniform_int_distribution<std::int64_t>(-limit, limit)(random);
        };
        // The range tests come before the cast because converting a long double outside the 64-bit
        // range is undefined. -2^63 itself fits, hence the strict comparison at the lower end.
        auto same = [](Extended e, long double reference) {
            return e.ToDouble() == double(reference) &&
                   e.Trunc() == (reference >= 0x1p63L   ? std::numeric_limits<std::int64_t>::max()
                                 : reference < -0x1p63L ? std::numeric_limits<std::int64_t>::min()
                                                        : std::int64_t(reference));
        };
        for (int i = 0; i < 200000; ++i) {
            // Drawing the width first gives small operands a fair share; one uniform draw over the
            // full range would almost always be huge.
            const int bits = 1 + int(random() % 62);
            const std::int64_t a = number(bits), b = number(1 + int(random() % 40)), c = number(34),
                               d = number(20);
            if (a == 0 || b == 0) // a quotient of 0 divides by zero below
                continue;
            const long double la = a, lb = b, lc = c, ld = d;
            const Extended ea = E(a), eb = E(b), ec = E(c), ed = E(d);
            ASSERT_TRUE(same(ea / eb * ec + ed, la / lb * lc + ld))
                << a << " / " << b << " * " << c << " + " << d;
            ASSERT_TRUE(same(ec / (ea / eb), lc / (la / lb))) << c << " / (" << a << " / " << b << ")";
            ASSERT_TRUE(same(ed - ea / eb * ec, ld - la / lb * lc))
                << d << " - " << a << " / " << b << " * " << c;
            ASSERT_TRUE(same(ea * eb - ec, la * lb - lc)) << a << " * " << b << " - " << c;
            const double q = double(la / lb);
            ASSERT_EQ((ea / eb).ToDouble(), q) << a << " / " << b;
            ASSERT_TRUE(same(ed + ec * Extended::FromDouble(q), ld + lc * (long double)q));
        }
    }
}

} // namespace
