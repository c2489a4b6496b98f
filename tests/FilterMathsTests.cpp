#include "model/maths/FilterMaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
    // The levels below come from the analogue prototypes; at the 96000 Hz rate and with
    // prewarping, the digital sections match them closely at the frequencies probed.
    const double butterworthCorner = -10.0 * std::log10 (2.0);     // -3.0103 dB

    BiquadSection designed (int code, float f, float g, float q)
    {
        BiquadSection s {};
        computeBiquad (s, code, f, g, q, 2);
        return s;
    }

    double cutLevelDb (const BiquadSection (&s)[2], double frequency)
    {
        return biquadLevelDb (s[0], frequency) + biquadLevelDb (s[1], frequency);
    }

    std::string cutName (int slope, bool highCut)
    {
        return std::string (highCut ? "high" : "low") + " cut slope " + std::to_string (slope);
    }
}

TEST (ComputeBiquadTest, EachDesignHasItsLevelWhereTheoryFixesIt)
{
    struct Case
    {
        int code;
        float f, g, q;
        double probe;
        double expectedDb;
        double tolerance;
    };

    const Case cases[] =
    {
        // Butterworth and first-order cuts: -3 dB at the corner, 40 or 20 dB per decade beyond.
        { 16, 1000.0f, 0.0f, 0.0f, 1000.0, butterworthCorner, 0.001 },
        { 16, 1000.0f, 0.0f, 0.0f, 100.0, -40.0, 0.02 },
        { 16, 1000.0f, 0.0f, 0.0f, 20000.0, 0.0, 0.01 },
        { 21, 1000.0f, 0.0f, 0.0f, 1000.0, butterworthCorner, 0.001 },
        { 21, 100.0f, 0.0f, 0.0f, 1000.0, -40.0, 0.02 },
        { 21, 1000.0f, 0.0f, 0.0f, 20.0, 0.0, 0.01 },
        { 22, 1000.0f, 0.0f, 0.0f, 1000.0, butterworthCorner, 0.001 },
        { 22, 1000.0f, 0.0f, 0.0f, 100.0, -20.04, 0.02 },
        { 26, 1000.0f, 0.0f, 0.0f, 1000.0, butterworthCorner, 0.001 },
        { 26, 100.0f, 0.0f, 0.0f, 1000.0, -20.04, 0.02 },

        // Second-order cuts with Q: 20 log10 Q at the corner; a decade away
        // 10 log10 (1 / ((1 - w^2)^2 + (w / Q)^2)) with w = 10 (or its mirror 0.1).
        { 23, 1000.0f, 0.0f, 2.0f, 1000.0, 6.0206, 0.001 },
        { 23, 1000.0f, 0.0f, 2.0f, 100.0, -39.924, 0.01 },
        { 27, 1000.0f, 0.0f, 2.0f, 1000.0, 6.0206, 0.001 },
        { 27, 100.0f, 0.0f, 2.0f, 1000.0, -39.924, 0.01 },

        // Band-pass: 0 dB at the centre, -10 dB an octave below for Q 2.
        { 29, 1000.0f, 1.0f, 2.0f, 1000.0, 0.0, 0.001 },
        { 29, 1000.0f, 1.0f, 2.0f, 500.0, -10.0, 0.01 },

        // Peaking: the full gain at the centre, nothing far away.
        { 18, 1000.0f, 12.0f, 1.0f, 1000.0, 12.0, 0.001 },
        { 18, 1000.0f, -12.0f, 1.0f, 1000.0, -12.0, 0.001 },
        { 18, 1000.0f, 12.0f, 1.0f, 10.0, 0.0, 0.01 },
        { 19, 1000.0f, 12.0f, 2.0f, 1000.0, 12.0, 0.001 },
        { 19, 1000.0f, -12.0f, 2.0f, 1000.0, -12.0, 0.001 },
        { 19, 1000.0f, -12.0f, 2.0f, 40000.0, 0.0, 0.05 },

        // Shelves: the full gain on their side, nothing on the other.
        { 17, 1000.0f, 12.0f, 1.0f, 10.0, 12.0, 0.01 },
        { 17, 1000.0f, 12.0f, 1.0f, 40000.0, 0.0, 0.01 },
        { 17, 1000.0f, -12.0f, 1.0f, 10.0, -12.0, 0.01 },
        { 20, 1000.0f, 12.0f, 1.0f, 47999.0, 12.0, 0.01 },
        { 20, 1000.0f, 12.0f, 1.0f, 10.0, 0.0, 0.01 },
        { 20, 1000.0f, -12.0f, 1.0f, 47999.0, -12.0, 0.01 },

        // Unity ignores its arguments.
        { 28, 1000.0f, 12.0f, 3.0f, 1000.0, 0.0, 1.0e-12 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (biquadLevelDb (designed (c.code, c.f, c.g, c.q), c.probe), c.expectedDb, c.tolerance)
            << "code " << c.code << " f " << c.f << " g " << c.g << " q " << c.q << " at " << c.probe << " Hz";
}

TEST (ComputeBiquadTest, PeakingAtZeroGainIsFlat)
{
    for (const int code : { 18, 19 })
    {
        for (const float q : { 0.3f, 1.0f, 10.0f })
        {
            const BiquadSection s = designed (code, 1000.0f, 0.0f, q);

            // The numerator equals the denominator: b = (1, a1, a2).
            EXPECT_EQ (s.b0, 1.0) << "code " << code << " q " << q;
            EXPECT_EQ (s.b1, -s.c1) << "code " << code << " q " << q;
            EXPECT_EQ (s.b2, -s.c2) << "code " << code << " q " << q;

            for (const double probe : { 20.0, 1000.0, 20000.0 })
                EXPECT_NEAR (biquadLevelDb (s, probe), 0.0, 1.0e-9) << "code " << code << " at " << probe;
        }
    }
}

TEST (ComputeBiquadTest, ShelfCutUndoesTheSameBoost)
{
    for (const int code : { 17, 20 })
    {
        for (const float g : { 3.0f, 6.0f, 15.0f })
        {
            const BiquadSection boost = designed (code, 1000.0f, g, 1.0f);
            const BiquadSection cut = designed (code, 1000.0f, -g, 1.0f);

            for (const double probe : { 20.0, 300.0, 1000.0, 3000.0, 20000.0 })
                EXPECT_NEAR (biquadLevelDb (boost, probe) + biquadLevelDb (cut, probe), 0.0, 1.0e-9)
                    << "code " << code << " g " << g << " at " << probe;
        }
    }
}

TEST (DesignCutFilterTest, LevelAtTheCutFrequency)
{
    struct Case
    {
        int slope;
        double expectedDb;
    };

    // Slope 6 has no textbook corner level and is covered by the slope and mirror tests.
    const Case cases[] =
    {
        { 0, butterworthCorner },
        { 1, butterworthCorner },
        { 2, -10.0 * std::log10 (3.0) },        // Q 1/sqrt 3: |H|^2 = Q^2 at the corner
        { 3, 2.0 * butterworthCorner },
        { 4, butterworthCorner },
        { 5, butterworthCorner },
        { 7, 2.0 * butterworthCorner },
    };

    for (const bool highCut : { false, true })
    {
        for (const auto& c : cases)
        {
            BiquadSection s[2];
            designCutFilter (s, c.slope, 1000.0f, highCut);
            EXPECT_NEAR (cutLevelDb (s, 1000.0), c.expectedDb, 0.001) << cutName (c.slope, highCut);
        }
    }
}

TEST (DesignCutFilterTest, SlopesOfOneSectionLeaveTheSecondUnity)
{
    for (const bool highCut : { false, true })
    {
        for (const int slope : { 0, 1, 2 })
        {
            BiquadSection s[2];
            s[1] = { 0.5, 0.5, 0.5, 0.5, 0.5 };
            designCutFilter (s, slope, 1000.0f, highCut);

            EXPECT_EQ (s[1].b0, 1.0) << cutName (slope, highCut);
            EXPECT_EQ (s[1].b1, 0.0) << cutName (slope, highCut);
            EXPECT_EQ (s[1].b2, 0.0) << cutName (slope, highCut);
            EXPECT_EQ (s[1].c1, 0.0) << cutName (slope, highCut);
            EXPECT_EQ (s[1].c2, 0.0) << cutName (slope, highCut);
        }
    }
}

TEST (DesignCutFilterTest, FallsByTheSlopeOfItsOrder)
{
    const double dbPerOctave[8] = { 6.02, 12.04, 12.04, 12.04, 18.06, 24.08, 24.08, 24.08 };

    for (int slope = 0; slope < 8; ++slope)
    {
        // Measured four octaves beyond the cut, where every design has reached its asymptote.
        BiquadSection low[2];
        designCutFilter (low, slope, 1000.0f, false);
        EXPECT_NEAR (cutLevelDb (low, 62.5) - cutLevelDb (low, 31.25), dbPerOctave[slope], 0.2)
            << cutName (slope, false);

        BiquadSection high[2];
        designCutFilter (high, slope, 100.0f, true);
        EXPECT_NEAR (cutLevelDb (high, 1600.0) - cutLevelDb (high, 3200.0), dbPerOctave[slope], 0.2)
            << cutName (slope, true);
    }
}

TEST (DesignCutFilterTest, HighCutMirrorsLowCutAroundTheFrequency)
{
    // A high cut is the low cut with frequency ratios inverted; this also holds for the
    // Bessel-like slope, whose two sections swap their Qs for the high cut.
    for (int slope = 0; slope < 8; ++slope)
    {
        BiquadSection low[2];
        BiquadSection high[2];
        designCutFilter (low, slope, 100.0f, false);
        designCutFilter (high, slope, 100.0f, true);

        for (const double ratio : { 0.25, 0.5, 0.8, 1.25, 2.0, 4.0 })
            EXPECT_NEAR (cutLevelDb (low, 100.0 * ratio), cutLevelDb (high, 100.0 / ratio), 0.01)
                << "slope " << slope << " ratio " << ratio;
    }
}

TEST (SectionsCurveLevelTest, IsTwiceTheSummedLevelOfTheChain)
{
    const BiquadSection chain[] = { designed (18, 1000.0f, 6.0f, 2.0f), designed (17, 100.0f, -4.0f, 1.0f),
                                    designed (23, 40.0f, 0.0f, 0.5411961f) };

    for (double probe : { 20.0, 55.0, 1000.0, 7000.0, 19000.0 })
    {
        double sum = 0.0;

        for (const auto& s : chain)
            sum += biquadLevelDb (s, probe);

        EXPECT_NEAR (sectionsCurveLevel (chain, 3, probe), 2.0 * sum, 1.0e-6) << probe << " Hz";
    }

    EXPECT_DOUBLE_EQ (sectionsCurveLevel (chain, 0, 1000.0), 0.0);
}

TEST (SectionsCurveLevelTest, ZeroOfTheResponseStaysFinite)
{
    // A high-pass has a zero at 0 Hz, where the product is exactly 0.
    const BiquadSection highPass = designed (16, 1000.0f, 0.0f, 1.0f);
    const double level = sectionsCurveLevel (&highPass, 1, 0.0);

    EXPECT_TRUE (std::isfinite (level));
    EXPECT_LT (level, -1000.0);
}
