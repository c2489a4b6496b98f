/*
 * Holds the routing, gate, dynamics and EQ preset texts as byte arrays, and wraps each in a
 * BuiltinText whose length comes from the array's size rather than from a scan for a terminator.
 * Each line is a path followed by blank-separated values, and empty lines only separate groups.
 * The routing texts use absolute paths for the mixer root and open with a title line. The gate and
 * dynamics texts also use absolute paths; the EQ texts use relative ones.
 */
#include "BuiltinPresetTexts.h"

#include <cstddef>

// The texts are single-byte: the quotes of the routing titles are written as byte escapes, each
// closing its literal so that a following letter cannot be read as another hex digit.

namespace
{
    // Routing page "USB Returns".
    const char usbReturnsOff[] =
        "//1. \x84" "Off\x93" " channel switches are A/D On (USB off)\n"
        "\n"
        "/ch/01/preamp/rtnsw OFF\n"
        "/ch/02/preamp/rtnsw OFF\n"
        "/ch/03/preamp/rtnsw OFF\n"
        "/ch/04/preamp/rtnsw OFF\n"
        "/ch/05/preamp/rtnsw OFF\n"
        "/ch/06/preamp/rtnsw OFF\n"
        "/ch/07/preamp/rtnsw OFF\n"
        "/ch/08/preamp/rtnsw OFF\n"
        "/ch/09/preamp/rtnsw OFF\n"
        "/ch/10/preamp/rtnsw OFF\n"
        "/ch/11/preamp/rtnsw OFF\n"
        "/ch/12/preamp/rtnsw OFF\n"
        "/ch/13/preamp/rtnsw OFF\n"
        "/ch/14/preamp/rtnsw OFF\n"
        "/ch/15/preamp/rtnsw OFF\n"
        "/ch/16/preamp/rtnsw OFF\n";

    // Switches channels 1-16 to their returns, then points each channel's return source at the USB
    // return with the same number, so channel 5 takes U05.
    const char usbReturnsOn[] =
        "//2. \x93" "Ch 1-16\x94" ", channel switches are USB On (A/D off)\n"
        "\n"
        "/ch/01/preamp/rtnsw ON\n"
        "/ch/02/preamp/rtnsw ON\n"
        "/ch/03/preamp/rtnsw ON\n"
        "/ch/04/preamp/rtnsw ON\n"
        "/ch/05/preamp/rtnsw ON\n"
        "/ch/06/preamp/rtnsw ON\n"
        "/ch/07/preamp/rtnsw ON\n"
        "/ch/08/preamp/rtnsw ON\n"
        "/ch/09/preamp/rtnsw ON\n"
        "/ch/10/preamp/rtnsw ON\n"
        "/ch/11/preamp/rtnsw ON\n"
        "/ch/12/preamp/rtnsw ON\n"
        "/ch/13/preamp/rtnsw ON\n"
        "/ch/14/preamp/rtnsw ON\n"
        "/ch/15/preamp/rtnsw ON\n"
        "/ch/16/preamp/rtnsw ON\n"
        "\n"
        "/ch/01/config/rtnsrc U01\n"
        "/ch/02/config/rtnsrc U02\n"
        "/ch/03/config/rtnsrc U03\n"
        "/ch/04/config/rtnsrc U04\n"
        "/ch/05/config/rtnsrc U05\n"
        "/ch/06/config/rtnsrc U06\n"
        "/ch/07/config/rtnsrc U07\n"
        "/ch/08/config/rtnsrc U08\n"
        "/ch/09/config/rtnsrc U09\n"
        "/ch/10/config/rtnsrc U10\n"
        "/ch/11/config/rtnsrc U11\n"
        "/ch/12/config/rtnsrc U12\n"
        "/ch/13/config/rtnsrc U13\n"
        "/ch/14/config/rtnsrc U14\n"
        "/ch/15/config/rtnsrc U15\n"
        "/ch/16/config/rtnsrc U16\n";

    // The lines of usbReturnsOn plus a third block that feeds USB sends 1-16 from channels 1-16
    // with tap AIN. The table below uses it twice, as preset 2 of both the first and the second
    // routing page.
    const char usbPlugin[] =
        "//3. \x93" "USB Plugin\x94" " (automatically connects USB sends to the analog preamps, and USB returns to the channels)\n"
        "\n"
        "/ch/01/preamp/rtnsw ON\n"
        "/ch/02/preamp/rtnsw ON\n"
        "/ch/03/preamp/rtnsw ON\n"
        "/ch/04/preamp/rtnsw ON\n"
        "/ch/05/preamp/rtnsw ON\n"
        "/ch/06/preamp/rtnsw ON\n"
        "/ch/07/preamp/rtnsw ON\n"
        "/ch/08/preamp/rtnsw ON\n"
        "/ch/09/preamp/rtnsw ON\n"
        "/ch/10/preamp/rtnsw ON\n"
        "/ch/11/preamp/rtnsw ON\n"
        "/ch/12/preamp/rtnsw ON\n"
        "/ch/13/preamp/rtnsw ON\n"
        "/ch/14/preamp/rtnsw ON\n"
        "/ch/15/preamp/rtnsw ON\n"
        "/ch/16/preamp/rtnsw ON\n"
        "\n"
        "/ch/01/config/rtnsrc U01\n"
        "/ch/02/config/rtnsrc U02\n"
        "/ch/03/config/rtnsrc U03\n"
        "/ch/04/config/rtnsrc U04\n"
        "/ch/05/config/rtnsrc U05\n"
        "/ch/06/config/rtnsrc U06\n"
        "/ch/07/config/rtnsrc U07\n"
        "/ch/08/config/rtnsrc U08\n"
        "/ch/09/config/rtnsrc U09\n"
        "/ch/10/config/rtnsrc U10\n"
        "/ch/11/config/rtnsrc U11\n"
        "/ch/12/config/rtnsrc U12\n"
        "/ch/13/config/rtnsrc U13\n"
        "/ch/14/config/rtnsrc U14\n"
        "/ch/15/config/rtnsrc U15\n"
        "/ch/16/config/rtnsrc U16\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n";

    // Touches only the aux return: its return switch, and the paired source U0102 that takes USB
    // returns 1 and 2 together.
    const char usbReturnToAux[] =
        "//4. \x93" "to Ch 17/18\x94" ", connects USB Return 1/2 with Aux Channel 17/18, channel switch is USB On (A/D off)\n"
        "\n"
        "/rtn/aux/preamp/rtnsw ON\n"
        "/rtn/aux/config/rtnsrc U0102\n";

    // Routing page "USB Sends"; its preset 2 is the "USB Plugin" text above.
    const char usbSendsInputs[] =
        "//1.\t\x84" "In 1-18\x93" " Ch 1-16, Aux In 17/18, send tap A IN\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n"
        "/routing/usb/17 AuxL AIN\n"
        "/routing/usb/18 AuxR AIN\n";

    // Sends 1-16 are set exactly as in usbSendsInputs; only sends 17 and 18 differ, taking L and R
    // instead of AuxL and AuxR.
    const char usbSendsMain[] =
        "//2.\t\x84" "1-16 + LR\x93" " Ch 1-16, Main L/R, send tap A IN\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n"
        "/routing/usb/17 L AIN\n"
        "/routing/usb/18 R AIN\n";

    // Every send uses tap PRE. Sends 1-8 take FX returns 1-4 as L/R pairs, 9-14 take buses 1-6,
    // 15-16 take main L and R, and 17-18 take the aux input.
    const char usbSendsBusesFx[] =
        "//4.\t\x93" "Buses + FX\x94" " Aux In 17/18, FX Returns, Bus 1-6, Main LR, send tap Pre Fader\n"
        "\n"
        "/routing/usb/01 Fx1L PRE\n"
        "/routing/usb/02 Fx1R PRE\n"
        "/routing/usb/03 Fx2L PRE\n"
        "/routing/usb/04 Fx2R PRE\n"
        "/routing/usb/05 Fx3L PRE\n"
        "/routing/usb/06 Fx3R PRE\n"
        "/routing/usb/07 Fx4L PRE\n"
        "/routing/usb/08 Fx4R PRE\n"
        "/routing/usb/09 Bus1 PRE\n"
        "/routing/usb/10 Bus2 PRE\n"
        "/routing/usb/11 Bus3 PRE\n"
        "/routing/usb/12 Bus4 PRE\n"
        "/routing/usb/13 Bus5 PRE\n"
        "/routing/usb/14 Bus6 PRE\n"
        "/routing/usb/15 L PRE\n"
        "/routing/usb/16 R PRE\n"
        "/routing/usb/17 AuxL PRE\n"
        "/routing/usb/18 AuxR PRE\n";

    // Routing page "Braidlink".
    const char braidInputs[] =
        "//1. \x84" "Ch 1-16\x93" " send taps are IN\n"
        "\n"
        "/routing/vesta/01 Ch01 IN\n"
        "/routing/vesta/02 Ch02 IN\n"
        "/routing/vesta/03 Ch03 IN\n"
        "/routing/vesta/04 Ch04 IN\n"
        "/routing/vesta/05 Ch05 IN\n"
        "/routing/vesta/06 Ch06 IN\n"
        "/routing/vesta/07 Ch07 IN\n"
        "/routing/vesta/08 Ch08 IN\n"
        "/routing/vesta/09 Ch09 IN\n"
        "/routing/vesta/10 Ch10 IN\n"
        "/routing/vesta/11 Ch11 IN\n"
        "/routing/vesta/12 Ch12 IN\n"
        "/routing/vesta/13 Ch13 IN\n"
        "/routing/vesta/14 Ch14 IN\n"
        "/routing/vesta/15 Ch15 IN\n"
        "/routing/vesta/16 Ch16 IN\n";

    // Braid outputs 1-8 take channels 1-8, outputs 9-14 take buses 1-6, and outputs 15-16 take
    // main L and R, all with tap IN.
    const char braidMixed[] =
        "//2. \"1-8, Bus, LR\x94" " Ch 1-8, Bus 1-6, Main LR, send taps are IN\n"
        "\n"
        "/routing/vesta/01 Ch01 IN\n"
        "/routing/vesta/02 Ch02 IN\n"
        "/routing/vesta/03 Ch03 IN\n"
        "/routing/vesta/04 Ch04 IN\n"
        "/routing/vesta/05 Ch05 IN\n"
        "/routing/vesta/06 Ch06 IN\n"
        "/routing/vesta/07 Ch07 IN\n"
        "/routing/vesta/08 Ch08 IN\n"
        "/routing/vesta/09 Bus1 IN\n"
        "/routing/vesta/10 Bus2 IN\n"
        "/routing/vesta/11 Bus3 IN\n"
        "/routing/vesta/12 Bus4 IN\n"
        "/routing/vesta/13 Bus5 IN\n"
        "/routing/vesta/14 Bus6 IN\n"
        "/routing/vesta/15 L IN\n"
        "/routing/vesta/16 R IN\n";

    // Outputs 1-8 match braidMixed; outputs 9-16 take the four FX returns as L/R pairs instead.
    const char braidChannelsFx[] =
        "//3. Ch 1-8, FX Ret 1-4, send taps are IN\n"
        "\n"
        "/routing/vesta/01 Ch01 IN\n"
        "/routing/vesta/02 Ch02 IN\n"
        "/routing/vesta/03 Ch03 IN\n"
        "/routing/vesta/04 Ch04 IN\n"
        "/routing/vesta/05 Ch05 IN\n"
        "/routing/vesta/06 Ch06 IN\n"
        "/routing/vesta/07 Ch07 IN\n"
        "/routing/vesta/08 Ch08 IN\n"
        "/routing/vesta/09 Fx1L IN\n"
        "/routing/vesta/10 Fx1R IN\n"
        "/routing/vesta/11 Fx2L IN\n"
        "/routing/vesta/12 Fx2R IN\n"
        "/routing/vesta/13 Fx3L IN\n"
        "/routing/vesta/14 Fx3R IN\n"
        "/routing/vesta/15 Fx4L IN\n"
        "/routing/vesta/16 Fx4R IN\n";

    // Each braid output n takes USB return Un, so output 12 takes U12.
    const char braidUsbReturns[] =
        "//4. USB Returns 1-16, send taps are IN\n"
        "\n"
        "/routing/vesta/01 U01 IN\n"
        "/routing/vesta/02 U02 IN\n"
        "/routing/vesta/03 U03 IN\n"
        "/routing/vesta/04 U04 IN\n"
        "/routing/vesta/05 U05 IN\n"
        "/routing/vesta/06 U06 IN\n"
        "/routing/vesta/07 U07 IN\n"
        "/routing/vesta/08 U08 IN\n"
        "/routing/vesta/09 U09 IN\n"
        "/routing/vesta/10 U10 IN\n"
        "/routing/vesta/11 U11 IN\n"
        "/routing/vesta/12 U12 IN\n"
        "/routing/vesta/13 U13 IN\n"
        "/routing/vesta/14 U14 IN\n"
        "/routing/vesta/15 U15 IN\n"
        "/routing/vesta/16 U16 IN\n";

    // Gate presets: on, mode, thr, range, attack, hold, release, keysrc; then the side-chain
    // filter's on, type, f. A run of blanks separates like one.
    const char gate0[] =
        "/gate ON GATE -32.5 60.0 8 12.6 116 SELF\n"
        "/gate/filter ON HC12 101.4\n";

    // Read through the field order above: mode EXP4, threshold -56.0, range 60.0, attack 5, hold
    // 31.7, release 101, key source SELF. The filter line gives its type as a number, where gate0
    // gives a name.
    const char gate1[] =
        "/gate ON EXP4 -56.0 60.0 5 31.7 101 SELF\n"
        "/gate/filter ON 3.0 479.8\n";

    // The two blanks after 12 still count as one separator, so attack is 12 and hold is 126. The
    // filter is OFF, but its line still carries a type and a frequency.
    const char gate2[] =
        "/gate ON EXP2 -41.0 60.0 12  126 752 SELF\n"
        "/gate/filter OFF 3.0 990.9\n";

    // Differs from gate2 only in threshold -44.0, attack 16 and release 983, and in a filter that
    // is ON at 611.0.
    const char gate3[] =
        "/gate ON EXP2 -44.0 60.0 16  126 983 SELF\n"
        "/gate/filter ON 3.0 611.0\n";

    // Dynamics presets: on, mode, det, env, thr, ratio, knee, mgain, attack, hold, release, mix,
    // keysrc; then the side-chain filter's on, type, f.
    const char dynamics0[] =
        "/dyn ON COMP RMS LOG -30.0 4.0 2 6.00 16 0.32 116 100 SELF\n"
        "/dyn/filter OFF HC12 176.2\n";

    // Read through the field order above: detector PEAK, threshold -26.0, ratio 3.0, knee 1,
    // makeup gain 0.00, attack 18, hold 3.99, release 77, mix 100.
    const char dynamics1[] =
        "/dyn ON COMP PEAK LOG -26.0 3.0 1 0.00 18 3.99 77 100 SELF\n"
        "/dyn/filter OFF 3.0 611.0\n";

    // Shares gate-free settings with dynamics1 except threshold -31.0, knee 2, makeup 6.00, attack
    // 24, hold 0.63 and release 18. Its filter type is 2.0 where the others use 3.0 or HC12.
    const char dynamics2[] =
        "/dyn ON COMP PEAK LOG -31.0 3.0 2 6.00 24 0.63 18 100 SELF\n"
        "/dyn/filter OFF 2.0 532.1\n";

    // The only dynamics preset that turns its side-chain filter on, at 611.0; its release is 151.
    const char dynamics3[] =
        "/dyn ON COMP PEAK LOG -25.5 3.0 2 6.00 10 10.0 151 100 SELF\n"
        "/dyn/filter ON 3.0 611.0\n";

    // EQ resets: type, f, g, q of each band. Both texts share the one comment line.
    const char eq4Band[] =
        "# console eq 4 band init file \n"
        "eq/1 PEQ 125 0 2\n"
        "eq/2 PEQ 500 0 2\n"
        "eq/3 PEQ 2000 0 2\n"
        "eq/4 HShv 10k 0 2\n";

    // Six bands: a low shelf at 80, peaking bands at 160, 500, 2000 and 5000, and a high shelf at
    // 10k. Every band has gain 0 and q 2. Like eq4Band, its paths have no leading '/', so
    // findTextLineTarget resolves them from the current node rather than from base.
    const char eq6Band[] =
        "# console eq 4 band init file \n"
        "eq/1 LShv 80 0 2\n"
        "eq/2 PEQ 160 0 2\n"
        "eq/3 PEQ 500 0 2\n"
        "eq/4 PEQ 2000 0 2\n"
        "eq/5 PEQ 5000 0 2\n"
        "eq/6 HShv 10k 0 2\n";
}

// Takes the array by reference so that its size survives, which a pointer would lose. size - 1
// drops the NUL that the literal adds; for example, "a\n" has size 3 and gives length 2.
template <size_t size>
static constexpr BuiltinText builtin (const char (&text)[size])
{
    // The cast to int32_t matches TreeText's lengths; every text here is a few thousand bytes at
    // most.
    return { text, (int32_t) (size - 1) };
}

// Page 2 preset 2 is the same text as page 1 preset 2: both connect the USB sends and returns.
const BuiltinText routingPresetTexts[3][4] = {
    { builtin (usbReturnsOff),  builtin (usbReturnsOn), builtin (usbPlugin),       builtin (usbReturnToAux) },
    { builtin (usbSendsInputs), builtin (usbSendsMain), builtin (usbPlugin),       builtin (usbSendsBusesFx) },
    { builtin (braidInputs),    builtin (braidMixed),   builtin (braidChannelsFx), builtin (braidUsbReturns) }
};

// Indexed by preset 0-3; applyDynamicsPreset checks that range before it reads the table.
const BuiltinText gatePresetTexts[4] = { builtin (gate0), builtin (gate1), builtin (gate2), builtin (gate3) };

// The same indexing as gatePresetTexts; applyDynamicsPreset selects between the two tables by
// section.
const BuiltinText dynamicsPresetTexts[4] = { builtin (dynamics0), builtin (dynamics1), builtin (dynamics2), builtin (dynamics3) };

// applyEqPreset uses this text for a band count of exactly 4.
const BuiltinText eqResetText4Band = builtin (eq4Band);
// applyEqPreset uses this text for any band count other than 4.
const BuiltinText eqResetText6Band = builtin (eq6Band);
