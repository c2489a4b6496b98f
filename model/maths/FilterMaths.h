#pragma once

/*  Second-order sections for drawing filter responses (EQ curves, key filter, low and high
    cuts). Nothing is filtered with them; they only describe the mixer's filters at its
    96000 Hz rate, designed by the bilinear transform with prewarping.
*/

/** One second-order section, H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - c1 z^-1 - c2 z^-2).
    The feedback coefficients are stored negated (c1 = -a1, c2 = -a2) and the field order is
    the one the curve code walks through.
*/
struct BiquadSection
{
    double b2, b0, b1, c2, c1;
};

/** Designs one section. f in Hz, g in dB, q the quality factor; extra has no effect.
    Codes: 16 high-pass (Butterworth), 17 low shelf, 18 peaking, 19 peaking with the bandwidth
    widened for cuts, 20 high shelf, 21 low-pass (Butterworth), 22 first-order high-pass,
    23 high-pass with q, 26 first-order low-pass, 27 low-pass with q, 28 unity, 29 band-pass.
    The peaking codes need a gain above -90 dB.
*/
void computeBiquad (BiquadSection& s, int code, float f, float g, float q, int extra);

/** Fills s[0] and s[1] with a low cut (highCut false) or a high cut of slope 0-7 at f:
    6, 12, 12 (q 1/sqrt 3), 12 (two first-order), 18, 24 Butterworth, 24 Bessel-like and
    24 dB/octave Linkwitz-Riley.
*/
void designCutFilter (BiquadSection s[2], int slope, float f, bool highCut);

/** The level in dB of the section at the given frequency (Hz) at the 96000 Hz rate, i.e.
    10 log10 (|N|^2 / |D|^2). The curve drawing evaluates 8.685889638 ln (|N|^2 / |D|^2),
    which is twice this value; this helper returns the true level.
*/
double biquadLevelDb (const BiquadSection& s, double frequency);

/** The curve level of a chain of sections at the given frequency (Hz): 8.685889638 ln P, with P
    the product of |N|^2 / |D|^2 over the sections. This is twice the chain's level in dB, the
    value the curve displays scale by their full range. A zero of the response gives a very
    low, finite level rather than minus infinity. */
double sectionsCurveLevel (const BiquadSection* sections, int count, double frequency);
