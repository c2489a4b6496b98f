/*
 * Designs second-order sections for the response curves and evaluates their levels. design turns a
 * code, frequency, gain and q into coefficients normalised to a0 = 1, using the prewarped t = tan
 * (pi f / 96000). computeBiquad stores these coefficients with the feedback terms negated.
 * designCutFilter builds each low or high cut as two sections from the cutSlopes table. powerRatio
 * evaluates one section on the unit circle, and biquadLevelDb and sectionsCurveLevel turn that
 * into one section's level or a chain's curve level.
 */
#include "FilterMaths.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <complex>

namespace
{
    constexpr double sampleRate = 96000.0;
    constexpr double sqrt2 = 1.4142135623730951;

    // Kept in single precision so the curves match the mixer's own designs to the last bit.
    constexpr float piOverSampleRate = 3.2724925e-5f;

    // ln (10) / 20: m = exp (dbToGain x g) = 10^(g / 20).
    constexpr double dbToGain = 0.115129254758358;

    /** A design before storing: normalised to a0 = 1. */
    struct Coefficients
    {
        double b0, b1, b2, a1, a2;
    };

    // At f = 24000 Hz, a quarter of the rate, t is about 1; t grows without bound as f nears 48000
    // Hz.
    double prewarp (float f)
    {
        return std::tan (static_cast<double> (piOverSampleRate) * static_cast<double> (f));
    }

    // A gain at or below -90 dB is silence, gain 0; +6 dB gives about 1.995.
    double gainFromDb (float g)
    {
        return g <= -90.0f ? 0.0 : std::exp (dbToGain * static_cast<double> (g));
    }

    // Since c = -a, z = 1 gives 1 + a1 + a2 and z = -1 gives 1 - a1 + a2 on both sides, because
    // the boost cancels between b0 and b2. The peak therefore leaves DC and 48000 Hz at gain 1.
    Coefficients peaking (double u, double m, double p)
    {
        const double P = 1.0 + p + u;
        const double boost = (m - 1.0) * p / P;
        const double a1 = 2.0 * (u - 1.0) / P;
        const double a2 = (1.0 - p + u) / P;
        return { 1.0 + boost, a1, a2 - boost, a1, a2 };
    }

    /** The terms of the designs that use q; only those, since callers pass q 0 to the others. */
    struct QTerms
    {
        double tq, A, Am;
    };

    QTerms qTerms (double t, double u, float q)
    {
        const double tq = t / static_cast<double> (q);
        return { tq, 1.0 + tq + u, 1.0 - tq + u };
    }

    // J and Jm are the qTerms values for q = 1/sqrt 2. Codes 16, 21 and the shelves are therefore
    // fixed Butterworth, while 23, 27 and 29 take q.
    Coefficients design (int code, float f, float g, float q)
    {
        const double t = prewarp (f);
        const double u = t * t;
        const double J = 1.0 + sqrt2 * t + u;
        const double Jm = 1.0 - sqrt2 * t + u;

        switch (code)
        {
            // The numerator 1 - 2 z^-1 + z^-2 vanishes at z = 1, so this high-pass is zero at DC.
            // In the low-pass below, u - 2u + u vanishes at z = -1, so it is zero at 48000 Hz.
            case 16: return { 1.0 / J, -2.0 / J, 1.0 / J, 2.0 * (u - 1.0) / J, Jm / J };
            case 21: return { u / J, 2.0 * u / J, u / J, 2.0 * (u - 1.0) / J, Jm / J };
            case 22: return { 1.0 / (1.0 + t), -1.0 / (1.0 + t), 0.0, (t - 1.0) / (t + 1.0), 0.0 };
            case 26: return { t / (1.0 + t), t / (1.0 + t), 0.0, (t - 1.0) / (t + 1.0), 0.0 };
            // Code 28 passes the signal unchanged; cut slopes use it for a section they do not
            // need.
            case 28: return { 1.0, 0.0, 0.0, 0.0, 0.0 };

            case 23:
            {
                const QTerms w = qTerms (t, u, q);
                return { 1.0 / w.A, -2.0 / w.A, 1.0 / w.A, 2.0 * (u - 1.0) / w.A, w.Am / w.A };
            }

            case 27:
            {
                const QTerms w = qTerms (t, u, q);
                return { u / w.A, 2.0 * u / w.A, u / w.A, 2.0 * (u - 1.0) / w.A, w.Am / w.A };
            }

            case 29:
            {
                const QTerms w = qTerms (t, u, q);
                // b1 is 0 and b2 = -b0, so the band-pass is zero at both DC and 48000 Hz.
                return { w.tq / w.A, 0.0, -w.tq / w.A, 2.0 * (u - 1.0) / w.A, w.Am / w.A };
            }

            case 17:
            {
                const double m = gainFromDb (g);

                // For a boost, at z = 1 the numerator sums to 4mu / J and the denominator to 4u /
                // J, giving DC gain m. At z = -1 both sum to 4 / J, so 48000 Hz stays at 1.
                if (m >= 1.0)
                {
                    const double r = std::sqrt (m) * sqrt2 * t;
                    return { (1.0 + r + m * u) / J, 2.0 * (m * u - 1.0) / J, (1.0 - r + m * u) / J,
                             2.0 * (u - 1.0) / J, Jm / J };
                }

                // A cut is the boost by the same dB turned upside down, so boost and cut cancel.
                const double k = std::exp (-dbToGain * static_cast<double> (g));
                const double r = std::sqrt (k) * sqrt2 * t;
                const double E = 1.0 + r + k * u;
                return { J / E, 2.0 * (u - 1.0) / E, Jm / E, 2.0 * (k * u - 1.0) / E, (1.0 - r + k * u) / E };
            }

            case 20:
            {
                const double m = gainFromDb (g);

                // This mirrors the low shelf: at z = 1 both sides sum to 4u / J, gain 1, and at z
                // = -1 the numerator's 4m / J against 4 / J gives gain m.
                if (m >= 1.0)
                {
                    const double r = std::sqrt (m) * sqrt2 * t;
                    return { (m + r + u) / J, 2.0 * (u - m) / J, (m - r + u) / J,
                             2.0 * (u - 1.0) / J, Jm / J };
                }

                // k is 1 / m. The cut is the k boost with numerator and denominator swapped and
                // renormalised by E, so 48000 Hz gets 1 / k = m.
                const double k = std::exp (-dbToGain * static_cast<double> (g));
                const double r = std::sqrt (k) * sqrt2 * t;
                const double E = k + r + u;
                return { J / E, 2.0 * (u - 1.0) / E, Jm / E, 2.0 * (u - k) / E, (k - r + u) / E };
            }

            case 18:
            {
                const double m = gainFromDb (g);
                assert (m > 0.0);
                // The bandwidth narrows as the boost grows.
                return peaking (u, m, t / (std::sqrt (m) * static_cast<double> (q)));
            }

            case 19:
            {
                const double m = gainFromDb (g);
                assert (m > 0.0);
                // Boosts keep their bandwidth; cuts widen.
                return peaking (u, m, m >= 1.0 ? t / static_cast<double> (q)
                                                  : t / (static_cast<double> (q) * m));
            }

            default:
                assert (false && "unknown filter design code");
                // With asserts off, an unknown code yields a pass-through section.
                return { 1.0, 0.0, 0.0, 0.0, 0.0 };
        }
    }

    enum class CutStage
    {
        firstOrder,
        secondOrder,
        unity
    };

    struct CutSection
    {
        CutStage stage;
        double frequencyFactor;
        float q;
        float qHighCut;     // the Bessel-like slope mirrors its two Qs for a high cut
    };

    struct CutSlope
    {
        CutSection sections[2];
    };

    // Each slope uses two sections, and unity fills the second where one is enough. Row 6 moves
    // its sections to f x 1.0588 and f x 0.9444.
    constexpr CutSlope cutSlopes[8] =
    {
        {{ { CutStage::firstOrder,  1.0,         1.0f,        1.0f },
           { CutStage::unity,       1.0,         0.0f,        0.0f } }},   // 6 dB/octave
        {{ { CutStage::secondOrder, 1.0,         0.70710677f, 0.70710677f },
           { CutStage::unity,       1.0,         0.0f,        0.0f } }},   // 12, Butterworth
        {{ { CutStage::secondOrder, 1.0,         0.57735026f, 0.57735026f },
           { CutStage::unity,       1.0,         0.0f,        0.0f } }},   // 12, q 1/sqrt 3
        {{ { CutStage::firstOrder,  1.0,         1.0f,        1.0f },
           { CutStage::firstOrder,  1.0,         1.0f,        1.0f } }},   // 12, two first-order
        {{ { CutStage::firstOrder,  1.0,         1.0f,        1.0f },
           { CutStage::secondOrder, 1.0,         1.0f,        1.0f } }},   // 18, Butterworth
        {{ { CutStage::secondOrder, 1.0,         0.5411961f,  0.5411961f },
           { CutStage::secondOrder, 1.0,         1.306563f,   1.306563f } }},  // 24, Butterworth
        {{ { CutStage::secondOrder, 1.058817516, 0.8055383f,  0.52193457f },
           { CutStage::secondOrder, 0.944449808, 0.52193457f, 0.8055383f } }},  // 24, Bessel-like
        {{ { CutStage::secondOrder, 1.0,         0.70710677f, 0.70710677f },
           { CutStage::secondOrder, 1.0,         0.70710677f, 0.70710677f } }}  // 24, Linkwitz-Riley
    };
}

void computeBiquad (BiquadSection& s, int code, float f, float g, float q, int /*extra*/)
{
    const Coefficients c = design (code, f, g, q);
    s.b0 = c.b0;
    s.b1 = c.b1;
    s.b2 = c.b2;
    // Fields are set by name because BiquadSection's order differs from Coefficients'. The
    // negation lets powerRatio form its denominator as 1 - c1 z^-1 - c2 z^-2.
    s.c1 = -c.a1;
    s.c2 = -c.a2;
}

void designCutFilter (BiquadSection s[2], int slope, float f, bool highCut)
{
    assert (slope >= 0 && slope < 8);

    // With asserts off, a slope outside 0-7 leaves both sections untouched.
    if (slope < 0 || slope >= 8)
        return;

    const int firstOrderCode = highCut ? 26 : 22;
    const int secondOrderCode = highCut ? 27 : 23;

    for (int i = 0; i < 2; ++i)
    {
        const CutSection& section = cutSlopes[slope].sections[i];
        // For example, slope 5 as a low cut at 100 Hz gives two code 23 sections at 100 Hz with q
        // 0.541 and 1.307. Slope 0 gives one code 22 section and a unity one.
        const int code = section.stage == CutStage::firstOrder  ? firstOrderCode
                       : section.stage == CutStage::secondOrder ? secondOrderCode
                                                                : 28;
        const auto frequency = static_cast<float> (static_cast<double> (f) * section.frequencyFactor);
        // Cuts carry no gain, so g is 0; the last argument has no effect.
        computeBiquad (s[i], code, frequency, 0.0f, highCut ? section.qHighCut : section.q, 2);
    }
}

namespace
{
    /** |N|^2 / |D|^2 of one section at e^(jw), z1 = e^(-jw), z2 = e^(-2jw). */
    double powerRatio (const BiquadSection& s, std::complex<double> z1, std::complex<double> z2)
    {
        const std::complex<double> numerator = s.b0 + s.b1 * z1 + s.b2 * z2;
        const std::complex<double> denominator = 1.0 - s.c1 * z1 - s.c2 * z2;
        return std::norm (numerator) / std::norm (denominator);
    }

    std::complex<double> unitDelay (double frequency)
    {
        // z1 = e^(-j 2 pi f / 96000). At 24000 Hz it is a quarter turn, -j, so z2 is -1.
        return std::polar (1.0, -2.0 * 3.14159265358979323846 * frequency / sampleRate);
    }
}

double biquadLevelDb (const BiquadSection& s, double frequency)
{
    const std::complex<double> z1 = unitDelay (frequency);
    return 10.0 * std::log10 (powerRatio (s, z1, z1 * z1));
}

double sectionsCurveLevel (const BiquadSection* sections, int count, double frequency)
{
    const std::complex<double> z1 = unitDelay (frequency);
    const std::complex<double> z2 = z1 * z1;
    double product = 1.0;

    for (int i = 0; i < count; ++i)
        product *= powerRatio (sections[i], z1, z2);

    // About -6000 dB: keeps a curve's coordinates finite at an exact zero of the response.
    constexpr double smallestProduct = 1.0e-300;
    // 8.685889638 is 20 / ln 10. Two sections of power ratio 0.5 give a product of 0.25 and about
    // -12.04, twice the chain's -6.02 dB.
    return 8.685889638 * std::log (std::max (product, smallestProduct));
}
