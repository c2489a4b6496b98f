// The effect types and their parameter records, kept by hand. The values decide how an effect
// slot's index maps to its display value and text, and so how the editor's values and the
// mixer's fractions correspond: keep them exact. EffectTableTests checks the counts, that every
// record is well formed and that each option list fits its slots.

#include "EffectTable.h"

#include <cassert>
#include <cstddef>

namespace
{
// Option lists, one per distinct list of texts; each ends with nullptr so that its length
// can be checked against the record's option count.

// used by VRM 13; VREV 04; 3TAP 13, 14, 15; 4TAP 13, 14, 15; LIM 07, 08; ENH 09; ENH2 08, 16;
// EXC 07; EXC2 07, 14; AMP 09; AMP2 09, 18; FILT 14; P1A 01, 11; P1A2 01, 11, 12, 22; PQ5 01, 09;
// PQ5S 01, 09, 10, 18; FAC 01; FAC1M 01; FAC2 01, 08; LEC 01; LEC2 01, 06; ULC 01; ULC2 01, 07;
// SON 01, 05; EDI 01; SUB 01, 06; DIMC 01, 03, 04, 05, 06, 07; CMB 01, 06, 08; CMB2 01, 06, 08,
// 30, 35, 37
const char* const optionList00[] = { "OFF", "ON", nullptr };

// used by VREV 05
const char* const optionList01[] = { "FRONT", "REAR", nullptr };

// used by D/RV 02; D/CR 02; D/FL 02
const char* const optionList02[] =
{
    "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1", "1/4X", "1/3X", "3/8X", "1/2X", "2/3X", "3/4X",
    "1X", nullptr
};

// used by MODD 02
const char* const optionList03[] = { "1", "1/2", "2/3", "3/2", nullptr };

// used by MODD 08
const char* const optionList04[] = { "PAR", "SER", nullptr };

// used by MODD 09
const char* const optionList05[] = { "AMB", "CLUB", "HALL", nullptr };

// used by DLY 03
const char* const optionList06[] = { "ST", "X", "M", nullptr };

// used by DLY 04, 05; 3TAP 07, 10; 4TAP 07, 09, 11
const char* const optionList07[] = { "1/4", "3/8", "1/2", "2/3", "1", "4/3", "3/2", "2", "3", nullptr };

// used by ROTA 07
const char* const optionList08[] = { "RUN", "STOP", nullptr };

// used by ROTA 08
const char* const optionList09[] = { "SLOW", "FAST", nullptr };

// used by FILT 05
const char* const optionList10[] = { "LP", "HP", "BP", "NO", nullptr };

// used by FILT 07
const char* const optionList11[] = { "TRI", "SIN", "SAW", "SAW-", "RMP", "SQU", "RND", nullptr };

// used by FILT 13
const char* const optionList12[] = { "2POL", "4POL", nullptr };

// used by DES 05; DES2 05, 06
const char* const optionList13[] = { "FEM", "MALE", nullptr };

// used by DES 06
const char* const optionList14[] = { "ST", "MS", nullptr };

// used by P1A 04; P1A2 04, 15
const char* const optionList15[] = { "20", "30", "60", "100", nullptr };

// used by P1A 08; P1A2 08, 19
const char* const optionList16[] = { "3k", "4k", "5k", "8k", "10k", "12k", "16k", nullptr };

// used by P1A 10; P1A2 10, 21
const char* const optionList17[] = { "5k", "10k", "20k", nullptr };

// used by PQ5 03; PQ5S 03, 12
const char* const optionList18[] = { "200", "300", "500", "700", "1000", nullptr };

// used by PQ5 05; PQ5S 05, 14
const char* const optionList19[] =
{
    "200", "300", "500", "700", "1k", "1k5", "2k", "3k", "4k", "5k", "7k", nullptr
};

// used by PQ5 07; PQ5S 07, 16
const char* const optionList20[] = { "1k5", "2k", "3k", "4k", "5k", nullptr };

// used by LEC 04; LEC2 04, 09
const char* const optionList21[] = { "COMP", "LIM", nullptr };

// used by ULC 06; ULC2 06, 12
const char* const optionList22[] = { "4", "8", "12", "20", "ALL", nullptr };

// used by EDI 02, 03
const char* const optionList23[] = { "ST", "M/S", nullptr };

// used by SUB 02, 07
const char* const optionList24[] = { "LO", "MID", "HI", nullptr };

// used by DIMC 02
const char* const optionList25[] = { "M", "ST", nullptr };

// used by CMB 02; CMB2 02, 31
const char* const optionList26[] = { "OFF", "Bd1", "Bd2", "Bd3", "Bd4", "Bd5", nullptr };

// used by CMB 10; CMB2 10, 39
const char* const optionList27[] = { "12", "48", nullptr };

// used by CMB 11; CMB2 11, 40
const char* const optionList28[] =
{
    "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "3.5", "4", "5", "7", "10", "LIM", nullptr
};

// used by CMB 29; CMB2 29, 58
const char* const optionList29[] = { "GR", "PEAK", "SBC", nullptr };

// Which list an option slot shows, by internal type and slot (0-based), sorted by type.
struct OptionSlot
{
    // The internal type number, which is the index into EffectTypeTable; a uint8_t holds all 61
    // types.
    uint8_t type;
    // 0-based slot, one less than the two-digit record number used in the parameter arrays and the
    // "used by" notes: VRM record 13 is slot 12.
    uint8_t slot;
    // One of the nullptr-terminated option lists above; several entries share the same list.
    const char* const* texts;
};

// Sorted by type, then slot, so each type's entries sit together. effectOptionTexts still visits
// the entries in order and does not rely on this sorting. Each entry names a record whose format
// is "" and whose position count equals the list's length. For example, { 19, 8, optionList05 }
// points at MODD record 09, Rtype, which has 3 positions and three texts.
const OptionSlot optionSlots[] =
{
    { 8, 12, optionList00 }, // VRM Freeze
    { 9, 3, optionList00 }, // VREV Vintage
    { 9, 4, optionList01 }, // VREV Output
    { 16, 1, optionList02 }, // D/RV Pattern
    { 17, 1, optionList02 }, // D/CR Pattern
    { 18, 1, optionList02 }, // D/FL Pattern
    { 19, 1, optionList03 }, // MODD Factor
    { 19, 7, optionList04 }, // MODD Serial
    { 19, 8, optionList05 }, // MODD Rtype
    { 20, 2, optionList06 }, // DLY Mode
    { 20, 3, optionList07 }, // DLY FactorL
    { 20, 4, optionList07 }, // DLY FactorR
    { 21, 6, optionList07 }, // 3TAP FactorA
    { 21, 9, optionList07 }, // 3TAP FactorB
    { 21, 12, optionList00 }, // 3TAP X-Feed
    { 21, 13, optionList00 }, // 3TAP Mono
    { 21, 14, optionList00 }, // 3TAP Dry
    { 22, 6, optionList07 }, // 4TAP FactorA
    { 22, 8, optionList07 }, // 4TAP FactorB
    { 22, 10, optionList07 }, // 4TAP FactorC
    { 22, 12, optionList00 }, // 4TAP X-Feed
    { 22, 13, optionList00 }, // 4TAP Mono
    { 22, 14, optionList00 }, // 4TAP Dry
    { 28, 6, optionList08 }, // ROTA Stop
    { 28, 7, optionList09 }, // ROTA Fast
    { 30, 6, optionList00 }, // LIM STLink
    { 30, 7, optionList00 }, // LIM AutoGain
    { 31, 8, optionList00 }, // ENH Solo
    { 32, 7, optionList00 }, // ENH2 SoloA
    { 32, 15, optionList00 }, // ENH2 SoloB
    { 33, 6, optionList00 }, // EXC Solo
    { 34, 6, optionList00 }, // EXC2 SoloA
    { 34, 13, optionList00 }, // EXC2 SoloB
    { 35, 8, optionList00 }, // AMP Cabinet
    { 36, 8, optionList00 }, // AMP2 CabinetA
    { 36, 17, optionList00 }, // AMP2 CabinetB
    { 41, 4, optionList10 }, // FILT Mode
    { 41, 6, optionList11 }, // FILT Wave
    { 41, 12, optionList12 }, // FILT 4-Pole
    { 41, 13, optionList00 }, // FILT SideChain
    { 42, 4, optionList13 }, // DES Male
    { 42, 5, optionList14 }, // DES MS
    { 43, 4, optionList13 }, // DES2 MaleA
    { 43, 5, optionList13 }, // DES2 MaleB
    { 44, 0, optionList00 }, // P1A On
    { 44, 3, optionList15 }, // P1A LoFreq
    { 44, 7, optionList16 }, // P1A HiFreq
    { 44, 9, optionList17 }, // P1A HiAttenF
    { 44, 10, optionList00 }, // P1A Transf
    { 45, 0, optionList00 }, // P1A2 OnA
    { 45, 3, optionList15 }, // P1A2 LoFreqA
    { 45, 7, optionList16 }, // P1A2 HiFreqA
    { 45, 9, optionList17 }, // P1A2 HiAttenFA
    { 45, 10, optionList00 }, // P1A2 TransfA
    { 45, 11, optionList00 }, // P1A2 OnB
    { 45, 14, optionList15 }, // P1A2 LoFreqB
    { 45, 18, optionList16 }, // P1A2 HiFreqB
    { 45, 20, optionList17 }, // P1A2 HiAttenFB
    { 45, 21, optionList00 }, // P1A2 TransfB
    { 46, 0, optionList00 }, // PQ5 On
    { 46, 2, optionList18 }, // PQ5 LoFreq
    { 46, 4, optionList19 }, // PQ5 MidFreq
    { 46, 6, optionList20 }, // PQ5 HiFreq
    { 46, 8, optionList00 }, // PQ5 Transf
    { 47, 0, optionList00 }, // PQ5S OnA
    { 47, 2, optionList18 }, // PQ5S LoFreqA
    { 47, 4, optionList19 }, // PQ5S MidFreqA
    { 47, 6, optionList20 }, // PQ5S HiFreqA
    { 47, 8, optionList00 }, // PQ5S TransfA
    { 47, 9, optionList00 }, // PQ5S OnB
    { 47, 11, optionList18 }, // PQ5S LoFreqB
    { 47, 13, optionList19 }, // PQ5S MidFreqB
    { 47, 15, optionList20 }, // PQ5S HiFreqB
    { 47, 17, optionList00 }, // PQ5S TransfB
    { 48, 0, optionList00 }, // FAC On
    { 49, 0, optionList00 }, // FAC1M On
    { 50, 0, optionList00 }, // FAC2 OnA
    { 50, 7, optionList00 }, // FAC2 OnB
    { 51, 0, optionList00 }, // LEC On
    { 51, 3, optionList21 }, // LEC Mode
    { 52, 0, optionList00 }, // LEC2 OnA
    { 52, 3, optionList21 }, // LEC2 ModeA
    { 52, 5, optionList00 }, // LEC2 OnB
    { 52, 8, optionList21 }, // LEC2 ModeB
    { 53, 0, optionList00 }, // ULC On
    { 53, 5, optionList22 }, // ULC Ratio
    { 54, 0, optionList00 }, // ULC2 OnA
    { 54, 5, optionList22 }, // ULC2 RatioA
    { 54, 6, optionList00 }, // ULC2 OnB
    { 54, 11, optionList22 }, // ULC2 RatioB
    { 55, 0, optionList00 }, // SON OnA
    { 55, 4, optionList00 }, // SON OnB
    { 56, 0, optionList00 }, // EDI On
    { 56, 1, optionList23 }, // EDI InMode
    { 56, 2, optionList23 }, // EDI OutMode
    { 57, 0, optionList00 }, // SUB OnA
    { 57, 1, optionList24 }, // SUB RangeA
    { 57, 5, optionList00 }, // SUB OnB
    { 57, 6, optionList24 }, // SUB RangeB
    { 58, 0, optionList00 }, // DIMC On
    { 58, 1, optionList25 }, // DIMC Mode
    { 58, 2, optionList00 }, // DIMC Dry
    { 58, 3, optionList00 }, // DIMC Sw1
    { 58, 4, optionList00 }, // DIMC Sw2
    { 58, 5, optionList00 }, // DIMC Sw3
    { 58, 6, optionList00 }, // DIMC Sw4
    { 59, 0, optionList00 }, // CMB On
    { 59, 1, optionList26 }, // CMB SoloBd
    { 59, 5, optionList00 }, // CMB AutoRel
    { 59, 7, optionList00 }, // CMB SBCOn
    { 59, 9, optionList27 }, // CMB Slope
    { 59, 10, optionList28 }, // CMB Ratio
    { 59, 28, optionList29 }, // CMB MeterSel
    { 60, 0, optionList00 }, // CMB2 OnA
    { 60, 1, optionList26 }, // CMB2 SoloBdA
    { 60, 5, optionList00 }, // CMB2 AutoRelA
    { 60, 7, optionList00 }, // CMB2 SBCOnA
    { 60, 9, optionList27 }, // CMB2 SlopeA
    { 60, 10, optionList28 }, // CMB2 RatioA
    { 60, 28, optionList29 }, // CMB2 MeterSelA
    { 60, 29, optionList00 }, // CMB2 OnB
    { 60, 30, optionList26 }, // CMB2 SoloBdB
    { 60, 34, optionList00 }, // CMB2 AutoRelB
    { 60, 36, optionList00 }, // CMB2 SBCOnB
    { 60, 38, optionList27 }, // CMB2 SlopeB
    { 60, 39, optionList28 }, // CMB2 RatioB
    { 60, 57, optionList29 }, // CMB2 MeterSelB
};

// Parameter records, one array per type in slot order:
// low, high, steps (negative: logarithmic), format ("": options), unit, default, name.

const EffectParamInfo fxHallParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 20.0f, "PreDelay" },        // 01
    { 0.2f, 5.0f, -51, "%.2f", 2, 1.57f, "Decay" },             // 02
    { 2.0f, 100.0f, 50, "%.0f", 0, 60.0f, "Size" },             // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 5740.0f, "Damping" }, // 04
    { 1.0f, 30.0f, 30, "%.0f", 0, 25.0f, "Diffusion" },         // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 83.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 7200.0f, "HiCut" },    // 08
    { 0.5f, 2.0f, -51, "%.2f", 0, 0.95f, "BassMult" },          // 09
    { 0.0f, 50.0f, 51, "%.0f", 0, 25.0f, "Spread" },            // 10
    { 0.0f, 250.0f, 51, "%.0f", 0, 50.0f, "Shape" },            // 11
    { 0.0f, 100.0f, 21, "%.0f", 0, 30.0f, "ModSpeed" },         // 12
};

// Positions include both ends, as the two-position 0..1 option records show, so N positions leave
// N − 1 gaps. Size here has 37 positions over 4..76, giving 36 gaps of 2, and its default 56 lies
// 26 gaps up. Diffusion uses 26 positions over 0..100, gaps of 4. The logarithmic BassMult spans a
// ratio of 16 (0.25 to 4) over 52 gaps. ERLeft and ERRight move in steps of 5 over 0..500.
const EffectParamInfo fxChamParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 14.0f, "PreDelay" },        // 01
    { 0.3f, 29.0f, -51, "%.2f", 2, 1.7f, "Decay" },             // 02
    { 4.0f, 76.0f, 37, "%.0f", 7, 56.0f, "Size" },              // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 4470.0f, "Damping" }, // 04
    { 0.0f, 100.0f, 26, "%.0f", 5, 100.0f, "Diffusion" },       // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 60.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 5000.0f, "HiCut" },    // 08
    { 0.25f, 4.0f, -53, "%.2f", 0, 1.0f, "BassMult" },          // 09
    { 0.0f, 50.0f, 51, "%.0f", 0, 33.0f, "Spread" },            // 10
    { 0.0f, 250.0f, 51, "%.0f", 0, 70.0f, "Shape" },            // 11
    { 0.0f, 100.0f, 21, "%.0f", 5, 50.0f, "Spin" },             // 12
    { 0.0f, 500.0f, 101, "%.0f", 1, 115.0f, "ERLeft" },         // 13
    { 0.0f, 500.0f, 101, "%.0f", 1, 135.0f, "ERRight" },        // 14
    { 0.0f, 100.0f, 51, "%.0f", 5, 54.0f, "ERLvlL" },           // 15
    { 0.0f, 100.0f, 51, "%.0f", 5, 66.0f, "ERLvlR" },           // 16
};

// Records 01 to 12 have the same ranges as CHAM; only the defaults differ. The echo times EcLeft
// and EcRight use 241 positions over 0..1200, gaps of 5, so their defaults 10 and 20 lie 2 and 4
// gaps up. The feedback pair spans −100..100 in gaps of 2.
const EffectParamInfo fxRoomParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 6.0f, "PreDelay" },         // 01
    { 0.3f, 29.0f, -51, "%.2f", 2, 0.43f, "Decay" },            // 02
    { 4.0f, 76.0f, 37, "%.0f", 7, 18.0f, "Size" },              // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 3940.0f, "Damping" }, // 04
    { 0.0f, 100.0f, 26, "%.0f", 5, 68.0f, "Diffusion" },        // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 1.5f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 83.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 5000.0f, "HiCut" },    // 08
    { 0.25f, 4.0f, -53, "%.2f", 0, 1.0f, "BassMult" },          // 09
    { 0.0f, 50.0f, 51, "%.0f", 0, 18.0f, "Spread" },            // 10
    { 0.0f, 250.0f, 51, "%.0f", 0, 40.0f, "Shape" },            // 11
    { 0.0f, 100.0f, 21, "%.0f", 5, 25.0f, "Spin" },             // 12
    { 0.0f, 1200.0f, 241, "%.0f", 1, 10.0f, "EcLeft" },         // 13
    { 0.0f, 1200.0f, 241, "%.0f", 1, 20.0f, "EcRight" },        // 14
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "EcFbL" },         // 15
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "EcFbR" },         // 16
};

// Differs from ROOM in the range of Size, 36 positions over 4..39 in steps of 1. It also differs
// in record 11, Attack over 0..100 in steps of 2, where ROOM has Shape over 0..250. The feedback
// defaults 34 and −28 both lie on the grid of 2 counted from −100.
const EffectParamInfo fxRpltParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 10.0f, "PreDelay" },        // 01
    { 0.3f, 29.0f, -51, "%.2f", 2, 1.7f, "Decay" },             // 02
    { 4.0f, 39.0f, 36, "%.0f", 7, 27.0f, "Size" },              // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 4470.0f, "Damping" }, // 04
    { 0.0f, 100.0f, 26, "%.0f", 5, 100.0f, "Diffusion" },       // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 89.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 5000.0f, "HiCut" },    // 08
    { 0.25f, 4.0f, -53, "%.2f", 0, 0.8f, "BassMult" },          // 09
    { 0.0f, 50.0f, 51, "%.0f", 0, 18.0f, "Spread" },            // 10
    { 0.0f, 100.0f, 51, "%.0f", 0, 26.0f, "Attack" },           // 11
    { 0.0f, 100.0f, 21, "%.0f", 5, 50.0f, "Spin" },             // 12
    { 0.0f, 1200.0f, 241, "%.0f", 1, 90.0f, "EcLeft" },         // 13
    { 0.0f, 1200.0f, 241, "%.0f", 1, 80.0f, "EcRight" },        // 14
    { -100.0f, 100.0f, 101, "%.0f", 5, 34.0f, "EcFbL" },        // 15
    { -100.0f, 100.0f, 101, "%.0f", 5, -28.0f, "EcFbR" },       // 16
};

// 12 records. Xover is logarithmic over 10..500, a ratio of 50 across 50 gaps. ModDepth has 50
// positions over 1..50, gaps of 1. ModSpeed has 21 positions over 0..100, gaps of 5, with its
// default 20 four gaps up.
const EffectParamInfo fxPlatParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 32.0f, "PreDelay" },        // 01
    { 0.5f, 10.0f, -51, "%.2f", 2, 2.11f, "Decay" },            // 02
    { 2.0f, 100.0f, 50, "%.0f", 0, 60.0f, "Size" },             // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 6500.0f, "Damping" }, // 04
    { 1.0f, 30.0f, 30, "%.0f", 0, 30.0f, "Diffusion" },         // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 60.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 7200.0f, "HiCut" },    // 08
    { 0.5f, 2.0f, -51, "%.2f", 0, 1.1f, "BassMult" },           // 09
    { 10.0f, 500.0f, -51, "%.2f", 3, 211.0f, "Xover" },         // 10
    { 1.0f, 50.0f, 50, "%.0f", 0, 20.0f, "ModDepth" },          // 11
    { 0.0f, 100.0f, 21, "%.0f", 0, 20.0f, "ModSpeed" },         // 12
};

// 10 records, so effectParamCount(5) returns 10. Decay is logarithmic over 0.2..7.3, a ratio of
// 36.5 across 50 gaps. Mod and TailGain move in steps of 2 over 0..100.
const EffectParamInfo fxAmbiParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 4.0f, "PreDelay" },         // 01
    { 0.2f, 7.3f, -51, "%.2f", 2, 0.84f, "Decay" },             // 02
    { 2.0f, 100.0f, 50, "%.0f", 0, 60.0f, "Size" },             // 03
    { 1000.0f, 20000.0f, -25, "%.1kf", 3, 5060.0f, "Damping" }, // 04
    { 1.0f, 30.0f, 30, "%.0f", 0, 30.0f, "Diffusion" },         // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 71.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 7900.0f, "HiCut" },    // 08
    { 0.0f, 100.0f, 51, "%.0f", 5, 20.0f, "Mod" },              // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "TailGain" },         // 10
};

// Decay here is linear: 51 positions over 140..1000 give 50 gaps of 17.2, and the default 312 is
// exactly 10 gaps up (140 + 172). HiSvGain has 61 positions over −30..0, gaps of 0.5, so −12 lies
// 36 gaps up.
const EffectParamInfo fxGateParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 8.0f, "PreDelay" },         // 01
    { 140.0f, 1000.0f, 51, "%.0f", 1, 312.0f, "Decay" },        // 02
    { 0.0f, 30.0f, 31, "%.0f", 0, 6.0f, "Attack" },             // 03
    { 1.0f, 50.0f, 50, "%.0f", 0, 22.0f, "Density" },           // 04
    { 0.0f, 100.0f, 51, "%.0f", 0, 60.0f, "Spread" },           // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 65.0f, "LoCut" },          // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 5000.0f, "HiSvFreq" }, // 08
    { -30.0f, 0.0f, 61, "%.1f", 4, -12.0f, "HiSvGain" },        // 09
    { 1.0f, 30.0f, 30, "%.0f", 0, 30.0f, "Diffusion" },         // 10
};

// Nine records. Decay uses the same 140..1000 range as GATE, but with −51 it is logarithmic, a
// ratio of about 7.14 across 50 gaps. Rise uses 51 positions over 0..50, gaps of 1.
const EffectParamInfo fxRvrsParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 30.0f, "PreDelay" },        // 01
    { 140.0f, 1000.0f, -51, "%.0f", 1, 624.0f, "Decay" },       // 02
    { 0.0f, 50.0f, 51, "%.0f", 0, 28.0f, "Rise" },              // 03
    { 1.0f, 30.0f, 30, "%.0f", 0, 24.0f, "Diffusion" },         // 04
    { 0.0f, 100.0f, 51, "%.0f", 0, 78.0f, "Spread" },           // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 105.0f, "LoCut" },         // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 7900.0f, "HiSvFreq" }, // 08
    { -30.0f, 0.0f, 61, "%.1f", 4, -12.0f, "HiSvGain" },        // 09
};

// 13 records. The last, Freeze, is an option record (format "", 2 positions) and appears in
// optionSlots as type 8, slot 12, with default 0 picking "OFF". LoMult and HiMult are logarithmic
// over 0.1..10, a ratio of 100 across 50 gaps.
const EffectParamInfo fxVrmParams[] =
{
    { 0.0f, 200.0f, 101, "%.0f", 1, 20.0f, "RevDelay" },      // 01
    { 0.1f, 20.0f, -51, "%.2f", 2, 2.16f, "Decay" },          // 02
    { 2.0f, 100.0f, 50, "%.0f", 0, 24.0f, "Size" },           // 03
    { 1.0f, 30.0f, 30, "%.0f", 0, 30.0f, "Density" },         // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 22.0f, "ERLevel" },        // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },          // 06
    { 0.1f, 10.0f, -51, "%.2f", 0, 1.1f, "LoMult" },          // 07
    { 0.1f, 10.0f, -51, "%.2f", 0, 0.7f, "HiMult" },          // 08
    { 10.0f, 500.0f, -51, "%.0f", 3, 89.0f, "LoCut" },        // 09
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 10400.0f, "HiCut" }, // 10
    { 0.0f, 200.0f, 101, "%.0f", 1, 28.0f, "ERLeft" },        // 11
    { 0.0f, 200.0f, 101, "%.0f", 1, 34.0f, "ERRight" },       // 12
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Freeze" },                 // 13
};

// Decay is linear here: 42 positions over 0.4..4.5 give 41 gaps of 0.1, and the default 3.0 lies
// 26 gaps up. PreDelay has 61 positions over 0..120, gaps of 2. Records 04 and 05 are options at
// slots 3 and 4: Vintage defaults to OFF, and Output to FRONT, the first text of optionList01.
const EffectParamInfo fxVrevParams[] =
{
    { 0.0f, 120.0f, 61, "%.0f", 1, 40.0f, "PreDelay" },         // 01
    { 0.4f, 4.5f, 42, "%.1f", 2, 3.0f, "Decay" },               // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mod" },             // 03
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Vintage" },                  // 04
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Output" },                   // 05
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Level" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 76.0f, "LoCut" },          // 07
    { 10000.0f, 20000.0f, -51, "%.0kf", 3, 12000.0f, "HiCut" }, // 08
    { 0.5f, 2.0f, -51, "%.2f", 0, 1.0f, "LoMult" },             // 09
    { 0.25f, 1.0f, -51, "%.2f", 0, 0.7f, "HiMult" },            // 10
};

// Speed is logarithmic with −101 positions over 0.05..5, a ratio of 100 across 100 gaps. WidthL,
// WidthR, Wave and Spread move in gaps of 5 over 0..100 with 21 positions. Phase has 37 positions
// over 0..180, gaps of 5, so its default 120 lies 24 gaps up.
const EffectParamInfo fxCrsParams[] =
{
    { 0.05f, 5.0f, -101, "%.2f", 3, 0.48f, "Speed" },         // 01
    { 0.0f, 100.0f, 21, "%.0f", 5, 20.0f, "WidthL" },         // 02
    { 0.0f, 100.0f, 21, "%.0f", 5, 20.0f, "WidthR" },         // 03
    { 0.5f, 50.0f, -51, "%.1f", 1, 15.1f, "DelayL" },         // 04
    { 0.5f, 50.0f, -51, "%.1f", 1, 16.6f, "DelayR" },         // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },           // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 83.0f, "LoCut" },        // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 10400.0f, "HiCut" }, // 08
    { 0.0f, 180.0f, 37, "%.0f", 0, 120.0f, "Phase" },         // 09
    { 0.0f, 100.0f, 21, "%.0f", 5, 100.0f, "Wave" },          // 10
    { 0.0f, 100.0f, 21, "%.0f", 5, 100.0f, "Spread" },        // 11
};

// Records 01 to 09 follow CRS's layout, with narrower delays of 0.5..20. Feed spans −90..90 with
// 37 positions, gaps of 5, so the default 70 lies 32 gaps up. FeedLC and FeedHC are logarithmic
// with ratios of 50 and 100.
const EffectParamInfo fxFlngParams[] =
{
    { 0.05f, 5.0f, -101, "%.2f", 3, 0.32f, "Speed" },          // 01
    { 0.0f, 100.0f, 21, "%.0f", 5, 80.0f, "WidthL" },          // 02
    { 0.0f, 100.0f, 21, "%.0f", 5, 80.0f, "WidthR" },          // 03
    { 0.5f, 20.0f, -51, "%.1f", 1, 4.2f, "DelayL" },           // 04
    { 0.5f, 20.0f, -51, "%.1f", 1, 4.2f, "DelayR" },           // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 83.0f, "LoCut" },         // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 15100.0f, "HiCut" },  // 08
    { 0.0f, 180.0f, 37, "%.0f", 0, 180.0f, "Phase" },          // 09
    { 10.0f, 500.0f, -51, "%.0f", 3, 122.0f, "FeedLC" },       // 10
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 11500.0f, "FeedHC" }, // 11
    { -90.0f, 90.0f, 37, "%.0f", 5, 70.0f, "Feed" },           // 12
};

// Six records. Semi has 25 positions over −12..12 and Cent has 101 over −50..50, both in gaps of
// 1. Delay is logarithmic over 1..500, a ratio of 500 across 100 gaps. HiCut starts at 2000 here.
const EffectParamInfo fxPitParams[] =
{
    { -12.0f, 12.0f, 25, "%.0f", 0, 0.0f, "Semi" },            // 01
    { -50.0f, 50.0f, 101, "%.0f", 0, 0.0f, "Cent" },           // 02
    { 1.0f, 500.0f, -101, "%.1f", 1, 5.0f, "Delay" },          // 03
    { 10.0f, 500.0f, -51, "%.0f", 3, 50.0f, "LoCut" },         // 04
    { 2000.0f, 20000.0f, -51, "%.0kf", 3, 16000.0f, "HiCut" }, // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 06
};

// 12 records: two voices of five, plus Mix and HiCut. Pan1 and Pan2 have 41 positions over
// −100..100, gaps of 5, and default to 10 gaps either side of 0 (−50 and 50). Cent1 and Cent2
// default to −10 and 10.
const EffectParamInfo fxPit2Params[] =
{
    { -12.0f, 12.0f, 25, "%.0f", 0, 0.0f, "Semi1" },           // 01
    { -50.0f, 50.0f, 101, "%.0f", 0, -10.0f, "Cent1" },        // 02
    { 1.0f, 500.0f, -101, "%.1f", 1, 5.0f, "Delay1" },         // 03
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Gain1" },          // 04
    { -100.0f, 100.0f, 41, "%.0f", 5, -50.0f, "Pan1" },        // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 06
    { -12.0f, 12.0f, 25, "%.0f", 0, 0.0f, "Semi2" },           // 07
    { -50.0f, 50.0f, 101, "%.0f", 0, 10.0f, "Cent2" },         // 08
    { 1.0f, 500.0f, -101, "%.1f", 1, 7.0f, "Delay2" },         // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Gain2" },          // 10
    { -100.0f, 100.0f, 41, "%.0f", 5, 50.0f, "Pan2" },         // 11
    { 2000.0f, 20000.0f, -51, "%.0kf", 3, 16000.0f, "HiCut" }, // 12
};

// Chorus records 01 to 06, then reverb records 07 to 12. Balance has 41 positions over −100..100,
// gaps of 5, with default 10 two gaps above 0. Decay is logarithmic over 0.1..5, a ratio of 50
// across 50 gaps. Size has 50 positions over 2..100, gaps of 2.
const EffectParamInfo fxCrRParams[] =
{
    { 0.05f, 4.0f, -101, "%.2f", 3, 0.47f, "Speed" },        // 01
    { 0.0f, 100.0f, 21, "%.0f", 5, 20.0f, "Depth" },         // 02
    { 0.5f, 50.0f, -51, "%.1f", 1, 15.1f, "Delay" },         // 03
    { 0.0f, 180.0f, 37, "%.0f", 0, 180.0f, "Phase" },        // 04
    { 0.0f, 100.0f, 21, "%.0f", 5, 100.0f, "Wave" },         // 05
    { -100.0f, 100.0f, 41, "%+.0f", 0, 10.0f, "Balance" },   // 06
    { 0.0f, 200.0f, 101, "%.0f", 1, 20.0f, "PreDelay" },     // 07
    { 0.1f, 5.0f, -51, "%.2f", 2, 1.32f, "Decay" },          // 08
    { 2.0f, 100.0f, 50, "%.0f", 0, 40.0f, "Size" },          // 09
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 6400.0f, "Damp" }, // 10
    { 10.0f, 500.0f, -51, "%.0f", 3, 83.0f, "LoCut" },       // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },          // 12
};

// Same layout as CR/R, with flanger records first. Phase over 0..180 in gaps of 5 puts the default
// 25 five gaps up, and Balance's default −15 lies 17 gaps above −100. Feed over −90..90 in gaps of
// 5 defaults to 70.
const EffectParamInfo fxFlRParams[] =
{
    { 0.05f, 4.0f, -101, "%.2f", 3, 0.41f, "Speed" },        // 01
    { 0.0f, 100.0f, 21, "%.0f", 5, 80.0f, "Depth" },         // 02
    { 0.5f, 20.0f, -51, "%.1f", 1, 2.2f, "Delay" },          // 03
    { 0.0f, 180.0f, 37, "%.0f", 0, 25.0f, "Phase" },         // 04
    { -90.0f, 90.0f, 37, "%.0f", 5, 70.0f, "Feed" },         // 05
    { -100.0f, 100.0f, 41, "%+.0f", 0, -15.0f, "Balance" },  // 06
    { 0.0f, 200.0f, 101, "%.0f", 1, 14.0f, "PreDelay" },     // 07
    { 0.1f, 5.0f, -51, "%.2f", 2, 0.97f, "Decay" },          // 08
    { 2.0f, 100.0f, 50, "%.1f", 0, 24.0f, "Size" },          // 09
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 7200.0f, "Damp" }, // 10
    { 10.0f, 500.0f, -51, "%.0f", 3, 113.0f, "LoCut" },      // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },          // 12
};

// Time has 3000 positions over 1..3000, giving 2999 gaps of 1, so every whole value is reachable
// and 240 is 239 gaps up. Pattern is an option over the 14 texts of optionList02; its default 5
// picks the sixth, "3/4". Records 07 to 12 are the reverb half.
const EffectParamInfo fxDRvParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 240.0f, "Time" },        // 01
    { 0.0f, 13.0f, 14, "", 0, 5.0f, "Pattern" },               // 02
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 7600.0f, "FeedHC" }, // 03
    { 0.0f, 100.0f, 51, "%.1f", 5, 40.0f, "Feedback" },        // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 40.0f, "X-Feed" },          // 05
    { -100.0f, 100.0f, 41, "%+.0f", 0, 0.0f, "Balance" },      // 06
    { 0.0f, 200.0f, 101, "%.0f", 1, 24.0f, "PreDelay" },       // 07
    { 0.1f, 5.0f, -51, "%.2f", 2, 1.43f, "Decay" },            // 08
    { 2.0f, 100.0f, 50, "%.0f", 0, 52.0f, "Size" },            // 09
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 5600.0f, "Damp" },   // 10
    { 10.0f, 500.0f, -51, "%.0f", 3, 89.0f, "LoCut" },         // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 12
};

// Pattern's default 6 picks the seventh text of optionList02, "1". Records 07 to 11 repeat the
// chorus layout of CR/R with Speed over 0.05..4. Phase over 0..180 in gaps of 5 puts the default
// 100 twenty gaps up.
const EffectParamInfo fxDCrParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 201.0f, "Time" },        // 01
    { 0.0f, 13.0f, 14, "", 0, 6.0f, "Pattern" },               // 02
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 9700.0f, "FeedHC" }, // 03
    { 0.0f, 100.0f, 51, "%.1f", 5, 30.0f, "Feedback" },        // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 40.0f, "X-Feed" },          // 05
    { -100.0f, 100.0f, 41, "%+.0f", 0, 60.0f, "Balance" },     // 06
    { 0.05f, 4.0f, -101, "%.2f", 3, 1.07f, "Speed" },          // 07
    { 0.0f, 100.0f, 21, "%.0f", 5, 20.0f, "Depth" },           // 08
    { 0.5f, 50.0f, -51, "%.1f", 1, 15.1f, "Delay" },           // 09
    { 0.0f, 180.0f, 37, "%.0f", 0, 100.0f, "Phase" },          // 10
    { 0.0f, 100.0f, 21, "%.0f", 5, 100.0f, "Wave" },           // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 12
};

const EffectParamInfo fxDFlParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 185.0f, "Time" },        // 01
    { 0.0f, 13.0f, 14, "", 0, 6.0f, "Pattern" },               // 02
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 9700.0f, "FeedHC" }, // 03
    { 0.0f, 100.0f, 51, "%.1f", 5, 38.0f, "Feedback" },        // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "X-Feed" },          // 05
    { -100.0f, 100.0f, 41, "%+.0f", 0, 50.0f, "Balance" },     // 06
    { 0.05f, 4.0f, -101, "%.2f", 3, 0.56f, "Speed" },          // 07
    { 0.0f, 100.0f, 21, "%.0f", 5, 80.0f, "Depth" },           // 08
    { 0.5f, 20.0f, -51, "%.1f", 1, 4.2f, "Delay" },            // 09
    { 0.0f, 180.0f, 37, "%.0f", 0, 180.0f, "Phase" },          // 10
    { -90.0f, 90.0f, 37, "%.0f", 5, 80.0f, "Feed" },           // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 12
};

// 13 records with three options: Factor (slot 1, four texts, default 0 picking "1"), Serial (slot
// 7, default 1, "SER") and Rtype (slot 8, default 1, "CLUB"). Decay is linear, 19 positions over
// 1..10, gaps of 0.5. Speed is logarithmic over 0.05..10, a ratio of 200 across 100 gaps.
const EffectParamInfo fxModdParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 300.0f, "Time" },       // 01
    { 0.0f, 3.0f, 4, "", 0, 0.0f, "Factor" },                 // 02
    { 0.0f, 100.0f, 51, "%.1f", 5, 30.0f, "Feedback" },       // 03
    { 10.0f, 500.0f, -51, "%.0f", 3, 97.0f, "FeedLC" },       // 04
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 9700.0f, "FeedHC" }, // 05
    { 0.0f, 100.0f, 21, "%.0f", 5, 20.0f, "Depth" },          // 06
    { 0.05f, 10.0f, -101, "%.2f", 3, 1.07f, "Speed" },        // 07
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Serial" },                 // 08
    { 0.0f, 2.0f, 3, "", 0, 1.0f, "Rtype" },                  // 09
    { 1.0f, 10.0f, 19, "%.1f", 0, 5.0f, "Decay" },            // 10
    { 1000.0f, 20000.0f, -51, "%.0kf", 3, 5600.0f, "Damp" },  // 11
    { -100.0f, 100.0f, 41, "%+.0f", 0, 0.0f, "Balance" },     // 12
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },           // 13
};

// Mix comes first here. Mode (slot 2) defaults to 1, "X". FactorL and FactorR (slots 3 and 4)
// default to 4, the fifth text of optionList07, "1". Offset has 201 positions over −100..100, gaps
// of 1. HC and FeedHC default to their top value of 20000.
const EffectParamInfo fxDlyParams[] =
{
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },            // 01
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 223.0f, "Time" },        // 02
    { 0.0f, 2.0f, 3, "", 0, 1.0f, "Mode" },                    // 03
    { 0.0f, 8.0f, 9, "", 0, 4.0f, "FactorL" },                 // 04
    { 0.0f, 8.0f, 9, "", 0, 4.0f, "FactorR" },                 // 05
    { -100.0f, 100.0f, 201, "%.0f", 1, 13.0f, "Offset" },      // 06
    { 10.0f, 500.0f, -51, "%.0f", 3, 10.0f, "LC" },            // 07
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 20000.0f, "HC" },     // 08
    { 10.0f, 500.0f, -51, "%.0f", 3, 97.0f, "FeedLC" },        // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "FeedL" },           // 10
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "FeedR" },           // 11
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 20000.0f, "FeedHC" }, // 12
};

// 15 records. FactorA (slot 6) defaults to 5, "4/3", and FactorB (slot 9) to 6, "3/2", both from
// optionList07. The last three records, X-Feed, Mono and Dry, are OFF/ON options at slots 12, 13
// and 14. PanA and PanB default to the −100 and 100 ends.
const EffectParamInfo fx3tapParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 200.0f, "Time" },    // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "GainT" },      // 02
    { -100.0f, 100.0f, 41, "%.0f", 5, 0.0f, "PanT" },      // 03
    { 0.0f, 100.0f, 51, "%.1f", 5, 30.0f, "Feedback" },    // 04
    { 10.0f, 500.0f, -51, "%.0f", 3, 10.0f, "LC" },        // 05
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 20000.0f, "HC" }, // 06
    { 0.0f, 8.0f, 9, "", 0, 5.0f, "FactorA" },             // 07
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "GainA" },       // 08
    { -100.0f, 100.0f, 41, "%.0f", 5, -100.0f, "PanA" },   // 09
    { 0.0f, 8.0f, 9, "", 0, 6.0f, "FactorB" },             // 10
    { 0.0f, 100.0f, 51, "%.0f", 5, 60.0f, "GainB" },       // 11
    { -100.0f, 100.0f, 41, "%.0f", 5, 100.0f, "PanB" },    // 12
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "X-Feed" },              // 13
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Mono" },                // 14
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Dry" },                 // 15
};

// The factors at slots 6, 8 and 10 default to 5, 4 and 6, which pick "4/3", "1" and "3/2". Spread,
// with 7 positions over 0..6, is numeric ("%.0f") rather than an option, so it has no optionSlots
// entry. Slots 12 to 14 close with the same three OFF/ON switches as 3TAP.
const EffectParamInfo fx4tapParams[] =
{
    { 1.0f, 3000.0f, 3000, "%.0f", 1, 200.0f, "Time" },    // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Gain" },       // 02
    { 0.0f, 100.0f, 51, "%.1f", 5, 30.0f, "Feedback" },    // 03
    { 10.0f, 500.0f, -51, "%.0f", 3, 10.0f, "LC" },        // 04
    { 200.0f, 20000.0f, -51, "%.0kf", 3, 20000.0f, "HC" }, // 05
    { 0.0f, 6.0f, 7, "%.0f", 0, 5.0f, "Spread" },          // 06
    { 0.0f, 8.0f, 9, "", 0, 5.0f, "FactorA" },             // 07
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "GainA" },       // 08
    { 0.0f, 8.0f, 9, "", 0, 4.0f, "FactorB" },             // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "GainB" },       // 10
    { 0.0f, 8.0f, 9, "", 0, 6.0f, "FactorC" },             // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "GainC" },       // 12
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "X-Feed" },              // 13
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Mono" },                // 14
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Dry" },                 // 15
};

// 32 identical ranges: 61 positions over −15..15 give gaps of 0.5, and every default is 0, thirty
// gaps up. Records 01 to 31 are named after their bands; record 32 is the level.
const EffectParamInfo fxGeqParams[] =
{
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 01
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 02
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 03
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 04
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 05
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 06
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 07
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 08
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 09
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 10
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 11
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 12
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 13
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 14
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 15
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 16
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 17
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 18
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 19
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 20
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 21
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 22
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 23
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 24
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 25
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 26
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 27
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 28
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 29
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 30
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 31
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "Lvl" },  // 32
};

// 64 records, two copies of GEQ's 32; only the level names differ, LvlA at 32 and LvlB at 64. Its
// flags 0x101 carry bit 0x100, so effectHasHalves returns true, while GEQ's 0x1 does not. The
// second half starts at record 33, which is slot 32.
const EffectParamInfo fxGeq2Params[] =
{
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 01
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 02
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 03
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 04
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 05
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 06
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 07
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 08
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 09
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 10
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 11
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 12
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 13
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 14
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 15
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 16
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 17
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 18
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 19
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 20
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 21
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 22
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 23
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 24
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 25
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 26
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 27
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 28
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 29
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 30
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 31
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "LvlA" }, // 32
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 33
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 34
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 35
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 36
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 37
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 38
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 39
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 40
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 41
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 42
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 43
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 44
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 45
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 46
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 47
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 48
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 49
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 50
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 51
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 52
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 53
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 54
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 55
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 56
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 57
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 58
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 59
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 60
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 61
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 62
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 63
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "LvlB" }, // 64
};

// Same 32 records as GEQ, kept as a separate array so that FEQ has its own record pointer and
// count in EffectTypeTable.
const EffectParamInfo fxFeqParams[] =
{
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 01
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 02
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 03
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 04
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 05
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 06
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 07
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 08
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 09
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 10
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 11
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 12
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 13
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 14
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 15
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 16
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 17
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 18
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 19
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 20
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 21
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 22
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 23
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 24
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 25
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 26
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 27
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 28
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 29
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 30
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 31
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "Lvl" },  // 32
};

// Same 64 records as GEQ2; FEQ2's flags are also 0x101, so it too has halves.
const EffectParamInfo fxFeq2Params[] =
{
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 01
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 02
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 03
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 04
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 05
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 06
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 07
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 08
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 09
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 10
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 11
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 12
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 13
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 14
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 15
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 16
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 17
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 18
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 19
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 20
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 21
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 22
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 23
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 24
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 25
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 26
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 27
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 28
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 29
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 30
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 31
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "LvlA" }, // 32
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20" },   // 33
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "25" },   // 34
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "31.5" }, // 35
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "40" },   // 36
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "50" },   // 37
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "63" },   // 38
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "80" },   // 39
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "100" },  // 40
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "125" },  // 41
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "160" },  // 42
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "200" },  // 43
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "250" },  // 44
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "315" },  // 45
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "400" },  // 46
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "500" },  // 47
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "630" },  // 48
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "800" },  // 49
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k" },   // 50
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k25" }, // 51
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "1k6" },  // 52
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k" },   // 53
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "2k5" },  // 54
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "3k15" }, // 55
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "4k" },   // 56
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "5k" },   // 57
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "6k3" },  // 58
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "8k" },   // 59
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "10k" },  // 60
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "12k5" }, // 61
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "16k" },  // 62
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "20k" },  // 63
    { -15.0f, 15.0f, 61, "%.1f", 4, 0.0f, "LvlB" }, // 64
};

// 12 records. Base has 26 positions over 0..50, gaps of 2; Stages has 11 over 2..12, gaps of 1;
// Wave has 21 over −50..50, gaps of 5, so −25 is five gaps up. Attack and Release are logarithmic
// with a ratio of 100, and Hold with a ratio of 2000, each across 50 gaps.
const EffectParamInfo fxPhasParams[] =
{
    { 0.05f, 5.0f, -101, "%.2f", 3, 1.44f, "Speed" },      // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 54.0f, "Depth" },       // 02
    { 0.0f, 80.0f, 41, "%.0f", 5, 42.0f, "Reso" },         // 03
    { 0.0f, 50.0f, 26, "%.0f", 0, 28.0f, "Base" },         // 04
    { 2.0f, 12.0f, 11, "%.0f", 0, 4.0f, "Stages" },        // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 70.0f, "Mix" },         // 06
    { -50.0f, 50.0f, 21, "%.0f", 0, -25.0f, "Wave" },      // 07
    { 0.0f, 180.0f, 37, "%.0f", 0, 0.0f, "Phase" },        // 08
    { -100.0f, 100.0f, 41, "%.0f", 5, 0.0f, "EnvMod" },    // 09
    { 10.0f, 1000.0f, -51, "%.0f", 1, 21.0f, "Attack" },   // 10
    { 1.0f, 2000.0f, -51, "%.0f", 1, 52.0f, "Hold" },      // 11
    { 10.0f, 1000.0f, -51, "%.0f", 1, 209.0f, "Release" }, // 12
};

// Eight records. Stop and Fast, at slots 6 and 7, are the only options and each has a list of its
// own; their defaults of 0 pick "RUN" and "SLOW". LoSpeed and HiSpeed are logarithmic across 100
// gaps, with ratios of 40 and 5.
const EffectParamInfo fxRotaParams[] =
{
    { 0.1f, 4.0f, -101, "%.2f", 3, 0.66f, "LoSpeed" },     // 01
    { 2.0f, 10.0f, -101, "%.2f", 3, 5.01f, "HiSpeed" },    // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 38.0f, "Accel" },       // 03
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "Distance" },     // 04
    { -100.0f, 100.0f, 41, "%.0f", 5, -15.0f, "Balance" }, // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },        // 06
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Stop" },                // 07
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Fast" },                // 08
};

// Two halves of three records. Attack and Sustain have 101 positions over −100..100, gaps of 2;
// OutGain has 97 over −24..24, gaps of 0.5. There are no option records, and WAVD has no
// optionSlots entry.
const EffectParamInfo fxWavdParams[] =
{
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "AttackA" },  // 01
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "SustainA" }, // 02
    { -24.0f, 24.0f, 97, "%.1f", 4, 0.0f, "OutGainA" },    // 03
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "AttackB" },  // 04
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "SustainB" }, // 05
    { -24.0f, 24.0f, 97, "%.1f", 4, 0.0f, "OutGainB" },    // 06
};

// InGain and OutGain have 37 positions over ranges 18 wide, gaps of 0.5, so OutGain's −0.5 is one
// gap below the top. Knee has 11 positions over 0..10. Attack is logarithmic over 0.05..1, a ratio
// of 20, with its default at the bottom. STLink defaults to 1, ON, and AutoGain to OFF.
const EffectParamInfo fxLimParams[] =
{
    { 0.0f, 18.0f, 37, "%.1f", 4, 0.0f, "InGain" },        // 01
    { -18.0f, 0.0f, 37, "%.1f", 4, -0.5f, "OutGain" },     // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "Squeeze" },      // 03
    { 0.0f, 10.0f, 11, "%.0f", 4, 3.0f, "Knee" },          // 04
    { 0.05f, 1.0f, -51, "%.2f", 1, 0.05f, "Attack" },      // 05
    { 20.0f, 2000.0f, -51, "%.0f", 1, 662.0f, "Release" }, // 06
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "STLink" },              // 07
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "AutoGain" },            // 08
};

// Nine records. BassFreq, MidQ and HiFreq have 50 positions over 1..50, gaps of 1, while the gains
// move in gaps of 2 over 0..100. Solo at slot 8 is the only option.
const EffectParamInfo fxEnhParams[] =
{
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "OutGain" },  // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 22.0f, "Spread" },   // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 16.0f, "BassGain" }, // 03
    { 1.0f, 50.0f, 50, "%.0f", 0, 11.0f, "BassFreq" },  // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 16.0f, "MidGain" },  // 05
    { 1.0f, 50.0f, 50, "%.0f", 0, 25.0f, "MidQ" },      // 06
    { 0.0f, 100.0f, 51, "%.0f", 5, 12.0f, "HiGain" },   // 07
    { 1.0f, 50.0f, 50, "%.0f", 0, 40.0f, "HiFreq" },    // 08
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Solo" },             // 09
};

// ENH's records without Spread, twice: eight per half, with SoloA at slot 7 and SoloB at slot 15,
// both OFF/ON.
const EffectParamInfo fxEnh2Params[] =
{
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "OutGainA" },  // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 14.0f, "BassGainA" }, // 02
    { 1.0f, 50.0f, 50, "%.0f", 0, 20.0f, "BassFreqA" },  // 03
    { 0.0f, 100.0f, 51, "%.0f", 5, 12.0f, "MidGainA" },  // 04
    { 1.0f, 50.0f, 50, "%.0f", 0, 38.0f, "MidQA" },      // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 16.0f, "HiGainA" },   // 06
    { 1.0f, 50.0f, 50, "%.0f", 0, 50.0f, "HiFreqA" },    // 07
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "SoloA" },             // 08
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "OutGainB" },  // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 14.0f, "BassGainB" }, // 10
    { 1.0f, 50.0f, 50, "%.0f", 0, 20.0f, "BassFreqB" },  // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 12.0f, "MidGainB" },  // 12
    { 1.0f, 50.0f, 50, "%.0f", 0, 38.0f, "MidQB" },      // 13
    { 0.0f, 100.0f, 51, "%.0f", 5, 16.0f, "HiGainB" },   // 14
    { 1.0f, 50.0f, 50, "%.0f", 0, 50.0f, "HiFreqB" },    // 15
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "SoloB" },             // 16
};

// Tune is logarithmic over 1000..10000, a ratio of 10 across 50 gaps. Timbre has 51 positions over
// −50..50, gaps of 2, so the default 14 is 32 gaps up. Solo at slot 6 closes the list.
const EffectParamInfo fxExcParams[] =
{
    { 1000.0f, 10000.0f, -51, "%.1kf", 3, 3310.0f, "Tune" }, // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 28.0f, "Peak" },          // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 24.0f, "ZeroFill" },      // 03
    { -50.0f, 50.0f, 51, "%.0f", 0, 14.0f, "Timbre" },       // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "Harmonics" },     // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "Mix" },           // 06
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Solo" },                  // 07
};

// EXC's seven records twice, with Solo at slots 6 and 13. The defaults here differ from EXC: Tune
// is 7000, and the peak, fill, timbre and harmonics records start at 0.
const EffectParamInfo fxExc2Params[] =
{
    { 1000.0f, 10000.0f, -51, "%.1kf", 3, 7000.0f, "TuneA" }, // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "PeakA" },           // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "ZeroFillA" },       // 03
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "TimbreA" },        // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "HarmoncsA" },       // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "MixA" },           // 06
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "SoloA" },                  // 07
    { 1000.0f, 10000.0f, -51, "%.1kf", 3, 7000.0f, "TuneB" }, // 08
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "PeakB" },           // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "ZeroFillB" },       // 10
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "TimbreB" },        // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "HarmoncsB" },       // 12
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "MixB" },           // 13
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "SoloB" },                  // 14
};

// Eight controls each have 41 positions over 0..10, gaps of 0.25, with default 5 twenty gaps up.
// Cabinet at slot 8 defaults to 1, ON.
const EffectParamInfo fxAmpParams[] =
{
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "PreAmp" }, // 01
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Buzz" },   // 02
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Punch" },  // 03
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Crunch" }, // 04
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Drive" },  // 05
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Level" },  // 06
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "Low" },    // 07
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "High" },   // 08
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Cabinet" },      // 09
};

// AMP's nine records twice, with Cabinet at slots 8 and 17, both defaulting to ON.
const EffectParamInfo fxAmp2Params[] =
{
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "PreAmpA" }, // 01
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "BuzzA" },   // 02
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "PunchA" },  // 03
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "CrunchA" }, // 04
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "DriveA" },  // 05
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "LevelA" },  // 06
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "LowA" },    // 07
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "HighA" },   // 08
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "CabinetA" },      // 09
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "PreAmpB" }, // 10
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "BuzzB" },   // 11
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "PunchB" },  // 12
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "CrunchB" }, // 13
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "DriveB" },  // 14
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "LevelB" },  // 15
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "LowB" },    // 16
    { 0.0f, 10.0f, 41, "%.1f", 0, 5.0f, "HighB" },   // 17
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "CabinetB" },      // 18
};

// Drive has 21 positions over 0..100, gaps of 5. Even and Odd have 26 over 0..50, gaps of 2, with
// defaults 20 and 28. The gains have 49 positions over −12..12, gaps of 0.5, so Gain's −6.5 lies
// 11 gaps up. LoCut, HiCut, LoFreq and HiFreq are logarithmic across 50 gaps.
const EffectParamInfo fxDrvParams[] =
{
    { 0.0f, 100.0f, 21, "%.0f", 5, 25.0f, "Drive" },           // 01
    { 0.0f, 50.0f, 26, "%.0f", 5, 20.0f, "Even" },             // 02
    { 0.0f, 50.0f, 26, "%.0f", 5, 28.0f, "Odd" },              // 03
    { -12.0f, 12.0f, 49, "%.1f", 4, -6.5f, "Gain" },           // 04
    { 20.0f, 200.0f, -51, "%.0f", 3, 55.0f, "LoCut" },         // 05
    { 4000.0f, 20000.0f, -51, "%.0kf", 3, 18700.0f, "HiCut" }, // 06
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "LoGain" },          // 07
    { 50.0f, 400.0f, -51, "%.0f", 3, 154.0f, "LoFreq" },       // 08
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "HiGain" },          // 09
    { 1000.0f, 10000.0f, -51, "%.0kf", 3, 4100.0f, "HiFreq" }, // 10
};

// DRV's ten records twice, with other defaults. There are no option records and DRV2 has no
// optionSlots entry, so the assert in effectOptionTexts fires if it is asked about this type.
const EffectParamInfo fxDrv2Params[] =
{
    { 0.0f, 100.0f, 21, "%.0f", 5, 50.0f, "DriveA" },           // 01
    { 0.0f, 50.0f, 26, "%.0f", 5, 20.0f, "EvenA" },             // 02
    { 0.0f, 50.0f, 26, "%.0f", 5, 20.0f, "OddA" },              // 03
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainA" },            // 04
    { 20.0f, 200.0f, -51, "%.0f", 3, 100.0f, "LoCutA" },        // 05
    { 4000.0f, 20000.0f, -51, "%.0kf", 3, 7000.0f, "HiCutA" },  // 06
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "LoGainA" },          // 07
    { 50.0f, 400.0f, -51, "%.0f", 3, 200.0f, "LoFreqA" },       // 08
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "HiGainA" },          // 09
    { 1000.0f, 10000.0f, -51, "%.0kf", 3, 3000.0f, "HiFreqA" }, // 10
    { 0.0f, 100.0f, 21, "%.0f", 5, 50.0f, "DriveB" },           // 11
    { 0.0f, 50.0f, 26, "%.0f", 5, 20.0f, "EvenB" },             // 12
    { 0.0f, 50.0f, 26, "%.0f", 5, 20.0f, "OddB" },              // 13
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainB" },            // 14
    { 20.0f, 200.0f, -51, "%.0f", 3, 100.0f, "LoCutB" },        // 15
    { 4000.0f, 20000.0f, -51, "%.0kf", 3, 7000.0f, "HiCutB" },  // 16
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "LoGainB" },          // 17
    { 50.0f, 400.0f, -51, "%.0f", 3, 200.0f, "LoFreqB" },       // 18
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "HiGainB" },          // 19
    { 1000.0f, 10000.0f, -51, "%.0kf", 3, 3000.0f, "HiFreqB" }, // 20
};

// Balance and the two pans have 101 positions over −100..100, gaps of 2. ShvGain has 25 over
// 0..12, gaps of 0.5. ShvFreq and ShvQ are logarithmic with only 25 positions, a ratio of 10 each
// across 24 gaps.
const EffectParamInfo fxImgParams[] =
{
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "Balance" },   // 01
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "MonoPan" },   // 02
    { -100.0f, 100.0f, 101, "%.0f", 5, 0.0f, "StereoPan" }, // 03
    { 0.0f, 12.0f, 25, "%.1f", 4, 0.0f, "ShvGain" },        // 04
    { 100.0f, 1000.0f, -25, "%.0f", 3, 250.0f, "ShvFreq" }, // 05
    { 1.0f, 10.0f, -25, "%.2f", 0, 2.0f, "ShvQ" },          // 06
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "OutGain" },      // 07
};

// Nine records. Phase has 37 positions over 0..180, gaps of 5, with its default of 180 at the top.
// Attack, Hold and Release share PHAS's ranges and defaults (21, 52 and 209).
const EffectParamInfo fxPanParams[] =
{
    { 0.05f, 5.0f, -101, "%.2f", 3, 1.44f, "Speed" },      // 01
    { 0.0f, 180.0f, 37, "%.0f", 0, 180.0f, "Phase" },      // 02
    { -50.0f, 50.0f, 21, "%.0f", 0, 0.0f, "Wave" },        // 03
    { 0.0f, 100.0f, 21, "%.0f", 5, 100.0f, "Depth" },      // 04
    { 0.0f, 100.0f, 21, "%.0f", 5, 0.0f, "EnvSpd" },       // 05
    { 0.0f, 100.0f, 21, "%.0f", 5, 0.0f, "EnvDepth" },     // 06
    { 10.0f, 1000.0f, -51, "%.0f", 1, 21.0f, "Attack" },   // 07
    { 1.0f, 2000.0f, -51, "%.0f", 1, 52.0f, "Hold" },      // 08
    { 10.0f, 1000.0f, -51, "%.0f", 1, 209.0f, "Release" }, // 09
};

// Speed is logarithmic with 151 positions over 0.05..20, a ratio of 400 across 150 gaps; Base
// spans 20..15000, a ratio of 750 across 100. There are four options: Mode (slot 4, default LP),
// Wave (slot 6, default TRI), 4-Pole (slot 12, default 1, "4POL") and SideChain (slot 13, OFF).
// EnvMod has 101 positions over −100..100, so 64 lies 82 gaps up.
const EffectParamInfo fxFiltParams[] =
{
    { 0.05f, 20.0f, -151, "%.2f", 3, 0.2f, "Speed" },      // 01
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "Depth" },        // 02
    { 0.0f, 100.0f, 21, "%.0f", 5, 70.0f, "Reso" },        // 03
    { 20.0f, 15000.0f, -101, "%.1kf", 3, 104.7f, "Base" }, // 04
    { 0.0f, 3.0f, 4, "", 0, 0.0f, "Mode" },                // 05
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },        // 06
    { 0.0f, 6.0f, 7, "", 0, 0.0f, "Wave" },                // 07
    { 0.0f, 180.0f, 37, "%.0f", 0, 90.0f, "Phase" },       // 08
    { -100.0f, 100.0f, 101, "%.0f", 5, 64.0f, "EnvMod" },  // 09
    { 10.0f, 250.0f, -51, "%.0f", 1, 12.0f, "Attack" },    // 10
    { 10.0f, 500.0f, -51, "%.0f", 1, 143.0f, "Release" },  // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 60.0f, "Drive" },       // 12
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "4-Pole" },              // 13
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "SideChain" },           // 14
};

// Four records with 51 positions over 0..50, gaps of 1. Then come Male (slot 4, default "FEM") and
// MS (slot 5, default "ST" from optionList14).
const EffectParamInfo fxDesParams[] =
{
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "Low" },   // 01
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "High" },  // 02
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "LowS" },  // 03
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "HighS" }, // 04
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Male" },        // 05
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "MS" },          // 06
};

// Six records, as in DES, and slots 4 and 5 both use optionList13. DES2's flags are 0x1, without
// bit 0x100, so effectHasHalves returns false for it.
const EffectParamInfo fxDes2Params[] =
{
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "LowA" },  // 01
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "HighA" }, // 02
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "LowB" },  // 03
    { 0.0f, 50.0f, 51, "%.1f", 0, 0.0f, "HighB" }, // 04
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "MaleA" },       // 05
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "MaleB" },       // 06
};

const EffectParamInfo fxP1aParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },             // 01
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Gain" },   // 02
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoost" }, // 03
    { 0.0f, 3.0f, 4, "", 0, 0.0f, "LoFreq" },         // 04
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoAtten" }, // 05
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.6f, "HiWidth" }, // 06
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoost" }, // 07
    { 0.0f, 6.0f, 7, "", 0, 5.0f, "HiFreq" },         // 08
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiAtten" }, // 09
    { 0.0f, 2.0f, 3, "", 0, 2.0f, "HiAttenF" },       // 10
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Transf" },         // 11
};

// P1A's eleven records twice. Each B option slot is its A slot plus 11, so 0, 3, 7, 9 and 10
// become 11, 14, 18, 20 and 21.
const EffectParamInfo fxP1a2Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },             // 01
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainA" },   // 02
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoostA" }, // 03
    { 0.0f, 3.0f, 4, "", 0, 0.0f, "LoFreqA" },         // 04
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoAttenA" }, // 05
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.6f, "HiWidthA" }, // 06
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoostA" }, // 07
    { 0.0f, 6.0f, 7, "", 0, 5.0f, "HiFreqA" },         // 08
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiAttenA" }, // 09
    { 0.0f, 2.0f, 3, "", 0, 2.0f, "HiAttenFA" },       // 10
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "TransfA" },         // 11
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },             // 12
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainB" },   // 13
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoostB" }, // 14
    { 0.0f, 3.0f, 4, "", 0, 0.0f, "LoFreqB" },         // 15
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoAttenB" }, // 16
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.6f, "HiWidthB" }, // 17
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoostB" }, // 18
    { 0.0f, 6.0f, 7, "", 0, 5.0f, "HiFreqB" },         // 19
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiAttenB" }, // 20
    { 0.0f, 2.0f, 3, "", 0, 2.0f, "HiAttenFB" },       // 21
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "TransfB" },         // 22
};

// Three frequency options, each with its own list: LoFreq (slot 2, default "200"), MidFreq (slot
// 4, 11 texts, default 5, "1k5") and HiFreq (slot 6, default 3, "4k"). On and Transf default to
// ON.
const EffectParamInfo fxPq5Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },             // 01
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Gain" },   // 02
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "LoFreq" },         // 03
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoost" }, // 04
    { 0.0f, 10.0f, 11, "", 0, 5.0f, "MidFreq" },      // 05
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "MidCut" },  // 06
    { 0.0f, 4.0f, 5, "", 0, 3.0f, "HiFreq" },         // 07
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoost" }, // 08
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Transf" },         // 09
};

// PQ5's nine records twice, with each B slot at its A slot plus 9 (0 becomes 9, 8 becomes 17).
// Every default here is 0, so both On switches start OFF and each frequency option starts at its
// first text.
const EffectParamInfo fxPq5sParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "OnA" },             // 01
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainA" },   // 02
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "LoFreqA" },         // 03
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoostA" }, // 04
    { 0.0f, 10.0f, 11, "", 0, 0.0f, "MidFreqA" },      // 05
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "MidCutA" },  // 06
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "HiFreqA" },         // 07
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoostA" }, // 08
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "TransfA" },         // 09
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "OnB" },             // 10
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainB" },   // 11
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "LoFreqB" },         // 12
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "LoBoostB" }, // 13
    { 0.0f, 10.0f, 11, "", 0, 0.0f, "MidFreqB" },      // 14
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "MidCutB" },  // 15
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "HiFreqB" },         // 16
    { 0.0f, 10.0f, 101, "%.1f", 0, 0.0f, "HiBoostB" }, // 17
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "TransfB" },         // 18
};

// InGain has 41 positions over −20..0, gaps of 0.5; Thresh has 101 over 0..10, gaps of 0.1; Time
// has 6 over 1..6, gaps of 1. OutGain over −18..6 in gaps of 0.5 puts −8.5 nineteen gaps up, and
// Balance over −100..100 in gaps of 5 puts 55 thirty-one gaps up.
const EffectParamInfo fxFacParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },                 // 01
    { -20.0f, 0.0f, 41, "%.1f", 0, -8.0f, "InGain" },     // 02
    { 0.0f, 10.0f, 101, "%.1f", 0, 5.0f, "Thresh" },      // 03
    { 1.0f, 6.0f, 6, "%.0f", 0, 2.0f, "Time" },           // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "DCBias" },     // 05
    { -18.0f, 6.0f, 49, "%.1f", 4, -8.5f, "OutGain" },    // 06
    { -100.0f, 100.0f, 41, "%.0f", 5, 55.0f, "Balance" }, // 07
};

// 13 records: one On switch, then FAC's six remaining records for M (02-07) and S (08-13). Only
// slot 0 is an option, and FAC1M's flags 0x1 lack bit 0x100.
const EffectParamInfo fxFac1mParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },                  // 01
    { -20.0f, 0.0f, 41, "%.1f", 0, -8.0f, "InGainM" },     // 02
    { 0.0f, 10.0f, 101, "%.1f", 0, 5.0f, "ThreshM" },      // 03
    { 1.0f, 6.0f, 6, "%.0f", 0, 2.0f, "TimeM" },           // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "DCBiasM" },     // 05
    { -18.0f, 6.0f, 49, "%.1f", 4, -8.5f, "OutGainM" },    // 06
    { -100.0f, 100.0f, 41, "%.0f", 5, 55.0f, "BalanceM" }, // 07
    { -20.0f, 0.0f, 41, "%.1f", 0, -8.0f, "InGainS" },     // 08
    { 0.0f, 10.0f, 101, "%.1f", 0, 5.0f, "ThreshS" },      // 09
    { 1.0f, 6.0f, 6, "%.0f", 0, 2.0f, "TimeS" },           // 10
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "DCBiasS" },     // 11
    { -18.0f, 6.0f, 49, "%.1f", 4, -8.5f, "OutGainS" },    // 12
    { -100.0f, 100.0f, 41, "%.0f", 5, 55.0f, "BalanceS" }, // 13
};

// FAC's seven records twice, with On at slots 0 and 7; the ranges and defaults follow FAC.
const EffectParamInfo fxFac2Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },                 // 01
    { -20.0f, 0.0f, 41, "%.1f", 4, -8.0f, "InGainA" },     // 02
    { 0.0f, 10.0f, 101, "%.1f", 0, 5.0f, "ThreshA" },      // 03
    { 1.0f, 6.0f, 6, "%.0f", 0, 2.0f, "TimeA" },           // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "DCBiasA" },     // 05
    { -18.0f, 6.0f, 49, "%.1f", 4, -8.5f, "OutGainA" },    // 06
    { -100.0f, 100.0f, 41, "%.0f", 5, 55.0f, "BalanceA" }, // 07
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },                 // 08
    { -20.0f, 0.0f, 41, "%.1f", 4, -8.0f, "InGainB" },     // 09
    { 0.0f, 10.0f, 101, "%.1f", 0, 5.0f, "ThreshB" },      // 10
    { 1.0f, 6.0f, 6, "%.0f", 0, 2.0f, "TimeB" },           // 11
    { 0.0f, 100.0f, 51, "%.0f", 5, 50.0f, "DCBiasB" },     // 12
    { -18.0f, 6.0f, 49, "%.1f", 4, -8.5f, "OutGainB" },    // 13
    { -100.0f, 100.0f, 41, "%.0f", 5, 55.0f, "BalanceB" }, // 14
};

// Five records. Mode at slot 3 uses optionList21 with default 0, "COMP". OutGain has 49 positions
// over −18..6, gaps of 0.5, so 1 lies 38 gaps up.
const EffectParamInfo fxLecParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },              // 01
    { 0.0f, 100.0f, 51, "%.0f", 0, 44.0f, "Gain" },    // 02
    { 0.0f, 100.0f, 51, "%.0f", 0, 48.0f, "PeakRed" }, // 03
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Mode" },            // 04
    { -18.0f, 6.0f, 49, "%.1f", 4, 1.0f, "OutGain" },  // 05
};

// LEC's five records twice, with options at slots 0, 3, 5 and 8.
const EffectParamInfo fxLec2Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },              // 01
    { 0.0f, 100.0f, 51, "%.0f", 0, 44.0f, "GainA" },    // 02
    { 0.0f, 100.0f, 51, "%.0f", 0, 48.0f, "PeakRedA" }, // 03
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "ModeA" },            // 04
    { -18.0f, 6.0f, 49, "%.1f", 4, 1.0f, "OutGainA" },  // 05
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },              // 06
    { 0.0f, 100.0f, 51, "%.0f", 0, 44.0f, "GainB" },    // 07
    { 0.0f, 100.0f, 51, "%.0f", 0, 48.0f, "PeakRedB" }, // 08
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "ModeB" },            // 09
    { -18.0f, 6.0f, 49, "%.1f", 4, 1.0f, "OutGainB" },  // 10
};

// InGain and OutGain have 49 positions over −48..0, gaps of 1. Attack and Release have 61 over
// 1..7, gaps of 0.1, so 3.7 is 27 gaps up. Ratio (slot 5) defaults to 0, "4".
const EffectParamInfo fxUlcParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },               // 01
    { -48.0f, 0.0f, 49, "%.0f", 4, -24.0f, "InGain" },  // 02
    { -48.0f, 0.0f, 49, "%.0f", 4, -23.0f, "OutGain" }, // 03
    { 1.0f, 7.0f, 61, "%.1f", 0, 3.7f, "Attack" },      // 04
    { 1.0f, 7.0f, 61, "%.1f", 0, 1.9f, "Release" },     // 05
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "Ratio" },            // 06
};

// ULC's six records twice, with options at slots 0, 5, 6 and 11.
const EffectParamInfo fxUlc2Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },               // 01
    { -48.0f, 0.0f, 49, "%.0f", 4, -24.0f, "InGainA" },  // 02
    { -48.0f, 0.0f, 49, "%.0f", 4, -23.0f, "OutGainA" }, // 03
    { 1.0f, 7.0f, 61, "%.1f", 0, 3.7f, "AttackA" },      // 04
    { 1.0f, 7.0f, 61, "%.1f", 0, 1.9f, "ReleaseA" },     // 05
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "RatioA" },            // 06
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },               // 07
    { -48.0f, 0.0f, 49, "%.0f", 4, -24.0f, "InGainB" },  // 08
    { -48.0f, 0.0f, 49, "%.0f", 4, -23.0f, "OutGainB" }, // 09
    { 1.0f, 7.0f, 61, "%.1f", 0, 3.7f, "AttackB" },      // 10
    { 1.0f, 7.0f, 61, "%.1f", 0, 1.9f, "ReleaseB" },     // 11
    { 0.0f, 4.0f, 5, "", 0, 0.0f, "RatioB" },            // 12
};

const EffectParamInfo fxSonParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },            // 01
    { 0.0f, 10.0f, 51, "%.1f", 0, 0.6f, "LoContA" },  // 02
    { 0.0f, 10.0f, 51, "%.1f", 0, 0.8f, "ProcessA" }, // 03
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainA" },  // 04
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },            // 05
    { 0.0f, 10.0f, 51, "%.1f", 0, 0.6f, "LoContB" },  // 06
    { 0.0f, 10.0f, 51, "%.1f", 0, 0.8f, "ProcessB" }, // 07
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "GainB" },  // 08
};

// Three options come first: On (slot 0), then InMode and OutMode (slots 1 and 2, sharing
// optionList23, both defaulting to "ST"). The four spread and balance records have 51 positions
// over −50..50, gaps of 2.
const EffectParamInfo fxEdiParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },                // 01
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "InMode" },            // 02
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "OutMode" },           // 03
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "StSpread" },  // 04
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "LMFSpread" }, // 05
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "Balance" },   // 06
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "CntrDist" },  // 07
    { -12.0f, 12.0f, 49, "%.1f", 4, 0.0f, "Gain" },      // 08
};

// Two halves of five records: On, Range (three texts, default "LO"), Dry, Oct1 and Oct2, the last
// three in gaps of 2 over 0..100. The options sit at slots 0, 1, 5 and 6.
const EffectParamInfo fxSubParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },           // 01
    { 0.0f, 2.0f, 3, "", 0, 0.0f, "RangeA" },        // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "DryA" }, // 03
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "Oct1A" }, // 04
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "Oct2A" },  // 05
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },           // 06
    { 0.0f, 2.0f, 3, "", 0, 0.0f, "RangeB" },        // 07
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "DryB" }, // 08
    { 0.0f, 100.0f, 51, "%.0f", 5, 30.0f, "Oct1B" }, // 09
    { 0.0f, 100.0f, 51, "%.0f", 5, 0.0f, "Oct2B" },  // 10
};

// All seven records are two-text options, and every slot has an optionSlots entry. Mode uses
// optionList25, where default 1 is "ST"; the rest are OFF/ON. The four switches start ON, OFF, ON,
// OFF.
const EffectParamInfo fxDimcParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },   // 01
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Mode" }, // 02
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Dry" },  // 03
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Sw1" },  // 04
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Sw2" },  // 05
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Sw3" },  // 06
    { 0.0f, 1.0f, 2, "", 0, 0.0f, "Sw4" },  // 07
};

// 29 records. Attack has 20 positions over 0..19; Release is logarithmic over 20..3000, a ratio of
// 150; Thresh has 81 over −40..0, gaps of 0.5. Ratio (slot 10) has 14 texts and default 7, "3".
// The Lock records are 0..1 with 2 positions but use format "%.0f", so they are numeric and absent
// from optionSlots.
const EffectParamInfo fxCmbParams[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "On" },                  // 01
    { 0.0f, 5.0f, 6, "", 0, 0.0f, "SoloBd" },              // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "Mix" },        // 03
    { 0.0f, 19.0f, 20, "%.0f", 0, 5.0f, "Attack" },        // 04
    { 20.0f, 3000.0f, -51, "%.0f", 1, 500.0f, "Release" }, // 05
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "AutoRel" },             // 06
    { 1.0f, 10.0f, 10, "%.0f", 0, 5.0f, "SBC" },           // 07
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "SBCOn" },               // 08
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "XOSpc" },       // 09
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "Slope" },               // 10
    { 0.0f, 13.0f, 14, "", 0, 7.0f, "Ratio" },             // 11
    { -40.0f, 0.0f, 81, "%.1f", 4, 0.0f, "Thresh" },       // 12
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain" },        // 13
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr1" },        // 14
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain1" },       // 15
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock1" },           // 16
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr2" },        // 17
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain2" },       // 18
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock2" },           // 19
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr3" },        // 20
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain3" },       // 21
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock3" },           // 22
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr4" },        // 23
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain4" },       // 24
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock4" },           // 25
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr5" },        // 26
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain5" },       // 27
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock5" },           // 28
    { 0.0f, 2.0f, 3, "", 0, 0.0f, "MeterSel" },            // 29
};

// CMB's 29 records twice. Each B slot is its A slot plus 29, so MeterSel moves from 28 to 57.
// CMB2's flags 0x100 make effectHasHalves return true.
const EffectParamInfo fxCmb2Params[] =
{
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnA" },                  // 01
    { 0.0f, 5.0f, 6, "", 0, 0.0f, "SoloBdA" },              // 02
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "MixA" },        // 03
    { 0.0f, 19.0f, 20, "%.0f", 0, 5.0f, "AttackA" },        // 04
    { 20.0f, 3000.0f, -51, "%.0f", 1, 500.0f, "ReleaseA" }, // 05
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "AutoRelA" },             // 06
    { 1.0f, 10.0f, 10, "%.0f", 0, 5.0f, "SBCA" },           // 07
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "SBCOnA" },               // 08
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "XOSpcA" },       // 09
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "SlopeA" },               // 10
    { 0.0f, 13.0f, 14, "", 0, 7.0f, "RatioA" },             // 11
    { -40.0f, 0.0f, 81, "%.1f", 4, 0.0f, "ThreshA" },       // 12
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "GainA" },        // 13
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr1A" },        // 14
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain1A" },       // 15
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock1A" },           // 16
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr2A" },        // 17
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain2A" },       // 18
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock2A" },           // 19
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr3A" },        // 20
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain3A" },       // 21
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock3A" },           // 22
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr4A" },        // 23
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain4A" },       // 24
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock4A" },           // 25
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr5A" },        // 26
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain5A" },       // 27
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock5A" },           // 28
    { 0.0f, 2.0f, 3, "", 0, 0.0f, "MeterSelA" },            // 29
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "OnB" },                  // 30
    { 0.0f, 5.0f, 6, "", 0, 0.0f, "SoloBdB" },              // 31
    { 0.0f, 100.0f, 51, "%.0f", 5, 100.0f, "MixB" },        // 32
    { 0.0f, 19.0f, 20, "%.0f", 0, 5.0f, "AttackB" },        // 33
    { 20.0f, 3000.0f, -51, "%.0f", 1, 500.0f, "ReleaseB" }, // 34
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "AutoRelB" },             // 35
    { 1.0f, 10.0f, 10, "%.0f", 0, 5.0f, "SBCB" },           // 36
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "SBCOnB" },               // 37
    { -50.0f, 50.0f, 51, "%.0f", 0, 0.0f, "XOSpcB" },       // 38
    { 0.0f, 1.0f, 2, "", 0, 1.0f, "SlopeB" },               // 39
    { 0.0f, 13.0f, 14, "", 0, 7.0f, "RatioB" },             // 40
    { -40.0f, 0.0f, 81, "%.1f", 4, 0.0f, "ThreshB" },       // 41
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "GainB" },        // 42
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr1B" },        // 43
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain1B" },       // 44
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock1B" },           // 45
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr2B" },        // 46
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain2B" },       // 47
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock2B" },           // 48
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr3B" },        // 49
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain3B" },       // 50
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock3B" },           // 51
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr4B" },        // 52
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain4B" },       // 53
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock4B" },           // 54
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Thr5B" },        // 55
    { -10.0f, 10.0f, 41, "%.1f", 4, 0.0f, "Gain5B" },       // 56
    { 0.0f, 1.0f, 2, "%.0f", 0, 0.0f, "Lock5B" },           // 57
    { 0.0f, 2.0f, 3, "", 0, 0.0f, "MeterSelB" },            // 58
};

// Yields an array's element count at compile time, so each paramCount in EffectTypeTable follows
// its own array.
template <size_t size>
constexpr int32_t countOf (const EffectParamInfo (&)[size]) noexcept
{
    return (int32_t) size;
}
} // namespace

// Indexed by internal type 0..60, the same numbering that optionSlots and EffectTypeNames use.
// Each row holds the short name, a second field, flags whose bit 0x100 effectHasHalves reads, the
// record count and the records; "VRM" at 8 has 13 records.
const EffectTypeInfo EffectTypeTable[61] =
{
    { "HALL", 1, 0x0, countOf (fxHallParams), fxHallParams },     // 0
    { "CHAM", 1, 0x0, countOf (fxChamParams), fxChamParams },     // 1
    { "ROOM", 1, 0x0, countOf (fxRoomParams), fxRoomParams },     // 2
    { "RPLT", 1, 0x0, countOf (fxRpltParams), fxRpltParams },     // 3
    { "PLAT", 1, 0x0, countOf (fxPlatParams), fxPlatParams },     // 4
    { "AMBI", 1, 0x0, countOf (fxAmbiParams), fxAmbiParams },     // 5
    { "GATE", 1, 0x0, countOf (fxGateParams), fxGateParams },     // 6
    { "RVRS", 1, 0x0, countOf (fxRvrsParams), fxRvrsParams },     // 7
    { "VRM", 2, 0x0, countOf (fxVrmParams), fxVrmParams },        // 8
    { "VREV", 2, 0x0, countOf (fxVrevParams), fxVrevParams },     // 9
    { "CRS", 3, 0x0, countOf (fxCrsParams), fxCrsParams },        // 10
    { "FLNG", 3, 0x0, countOf (fxFlngParams), fxFlngParams },     // 11
    { "PIT", 4, 0x0, countOf (fxPitParams), fxPitParams },        // 12
    { "PIT2", 4, 0x0, countOf (fxPit2Params), fxPit2Params },     // 13
    { "CR/R", 5, 0x0, countOf (fxCrRParams), fxCrRParams },       // 14
    { "FL/R", 5, 0x0, countOf (fxFlRParams), fxFlRParams },       // 15
    { "D/RV", 5, 0x0, countOf (fxDRvParams), fxDRvParams },       // 16
    { "D/CR", 5, 0x0, countOf (fxDCrParams), fxDCrParams },       // 17
    { "D/FL", 5, 0x0, countOf (fxDFlParams), fxDFlParams },       // 18
    { "MODD", 6, 0x0, countOf (fxModdParams), fxModdParams },     // 19
    { "DLY", 7, 0x0, countOf (fxDlyParams), fxDlyParams },        // 20
    { "3TAP", 7, 0x0, countOf (fx3tapParams), fx3tapParams },     // 21
    { "4TAP", 7, 0x0, countOf (fx4tapParams), fx4tapParams },     // 22
    { "GEQ", 8, 0x1, countOf (fxGeqParams), fxGeqParams },        // 23
    { "GEQ2", 8, 0x101, countOf (fxGeq2Params), fxGeq2Params },   // 24
    { "FEQ", 8, 0x1, countOf (fxFeqParams), fxFeqParams },        // 25
    { "FEQ2", 8, 0x101, countOf (fxFeq2Params), fxFeq2Params },   // 26
    { "PHAS", 3, 0x1, countOf (fxPhasParams), fxPhasParams },     // 27
    { "ROTA", 3, 0x0, countOf (fxRotaParams), fxRotaParams },     // 28
    { "WAVD", 9, 0x101, countOf (fxWavdParams), fxWavdParams },   // 29
    { "LIM", 9, 0x1, countOf (fxLimParams), fxLimParams },        // 30
    { "ENH", 10, 0x1, countOf (fxEnhParams), fxEnhParams },       // 31
    { "ENH2", 10, 0x101, countOf (fxEnh2Params), fxEnh2Params },  // 32
    { "EXC", 10, 0x1, countOf (fxExcParams), fxExcParams },       // 33
    { "EXC2", 10, 0x101, countOf (fxExc2Params), fxExc2Params },  // 34
    { "AMP", 10, 0x1, countOf (fxAmpParams), fxAmpParams },       // 35
    { "AMP2", 10, 0x101, countOf (fxAmp2Params), fxAmp2Params },  // 36
    { "DRV", 10, 0x1, countOf (fxDrvParams), fxDrvParams },       // 37
    { "DRV2", 10, 0x101, countOf (fxDrv2Params), fxDrv2Params },  // 38
    { "IMG", 10, 0x1, countOf (fxImgParams), fxImgParams },       // 39
    { "PAN", 10, 0x1, countOf (fxPanParams), fxPanParams },       // 40
    { "FILT", 10, 0x1, countOf (fxFiltParams), fxFiltParams },    // 41
    { "DES", 10, 0x1, countOf (fxDesParams), fxDesParams },       // 42
    { "DES2", 10, 0x1, countOf (fxDes2Params), fxDes2Params },    // 43
    { "P1A", 11, 0x1, countOf (fxP1aParams), fxP1aParams },       // 44
    { "P1A2", 11, 0x101, countOf (fxP1a2Params), fxP1a2Params },  // 45
    { "PQ5", 11, 0x1, countOf (fxPq5Params), fxPq5Params },       // 46
    { "PQ5S", 11, 0x101, countOf (fxPq5sParams), fxPq5sParams },  // 47
    { "FAC", 12, 0x1, countOf (fxFacParams), fxFacParams },       // 48
    { "FAC1M", 12, 0x1, countOf (fxFac1mParams), fxFac1mParams }, // 49
    { "FAC2", 12, 0x101, countOf (fxFac2Params), fxFac2Params },  // 50
    { "LEC", 12, 0x1, countOf (fxLecParams), fxLecParams },       // 51
    { "LEC2", 12, 0x101, countOf (fxLec2Params), fxLec2Params },  // 52
    { "ULC", 12, 0x1, countOf (fxUlcParams), fxUlcParams },       // 53
    { "ULC2", 12, 0x101, countOf (fxUlc2Params), fxUlc2Params },  // 54
    { "SON", 10, 0x101, countOf (fxSonParams), fxSonParams },     // 55
    { "EDI", 10, 0x1, countOf (fxEdiParams), fxEdiParams },       // 56
    { "SUB", 10, 0x101, countOf (fxSubParams), fxSubParams },     // 57
    { "DIMC", 3, 0x0, countOf (fxDimcParams), fxDimcParams },     // 58
    { "CMB", 9, 0x0, countOf (fxCmbParams), fxCmbParams },        // 59
    { "CMB2", 9, 0x100, countOf (fxCmb2Params), fxCmb2Params },   // 60
};

// Long names in the same internal-type order as EffectTypeTable, so entry 8, "Vintage Room", goes
// with "VRM".
const char* const EffectTypeNames[61] =
{
    "Hall Reverb",               // 0 HALL
    "Chamber Reverb",            // 1 CHAM
    "Room Reverb",               // 2 ROOM
    "Rich Plate Reverb",         // 3 RPLT
    "Plate Reverb",              // 4 PLAT
    "Ambience",                  // 5 AMBI
    "Gated Reverb",              // 6 GATE
    "Reverse Reverb",            // 7 RVRS
    "Vintage Room",              // 8 VRM
    "Vintage Reverb",            // 9 VREV
    "Stereo Chorus",             // 10 CRS
    "Stereo Flanger",            // 11 FLNG
    "Stereo Pitch Shifter",      // 12 PIT
    "Dual Pitch Shifter",        // 13 PIT2
    "Chorus + Chamber",          // 14 CR/R
    "Flanger + Chamber",         // 15 FL/R
    "Delay + Chamber",           // 16 D/RV
    "Delay + Chorus",            // 17 D/CR
    "Delay + Flanger",           // 18 D/FL
    "Modulation Delay",          // 19 MODD
    "Stereo Delay",              // 20 DLY
    "3-Tap Delay",               // 21 3TAP
    "Rhythm Delay",              // 22 4TAP
    "Stereo Graphic EQ",         // 23 GEQ
    "Dual Graphic EQ",           // 24 GEQ2
    "Stereo FlatEQ",             // 25 FEQ
    "Dual FlatEQ",               // 26 FEQ2
    "Stereo Phaser",             // 27 PHAS
    "Rotary Speaker",            // 28 ROTA
    "Wave Designer",             // 29 WAVD
    "Precision Limiter",         // 30 LIM
    "Stereo Enhancer",           // 31 ENH
    "Dual Enhancer",             // 32 ENH2
    "Stereo Exciter",            // 33 EXC
    "Dual Exciter",              // 34 EXC2
    "Stereo Guitar Amp",         // 35 AMP
    "Dual Guitar Amp",           // 36 AMP2
    "Stereo Tube Stage",         // 37 DRV
    "Dual Tube Stage",           // 38 DRV2
    "Stereo Imager",             // 39 IMG
    "Tremolo / Panner",          // 40 PAN
    "Mood Filter",               // 41 FILT
    "Stereo DeEsser",            // 42 DES
    "Dual DeEsser",              // 43 DES2
    "Stereo Xtec EQ1",           // 44 P1A
    "Dual Xtec EQ1",             // 45 P1A2
    "Stereo Xtec EQ5",           // 46 PQ5
    "Dual Xtec EQ5",             // 47 PQ5S
    "Stereo Fair Compressor",    // 48 FAC
    "M/S Fair Compressor",       // 49 FAC1M
    "Dual Fair Compressor",      // 50 FAC2
    "Stereo Leisure Compressor", // 51 LEC
    "Dual Leisure Compressor",   // 52 LEC2
    "Stereo Ultimo Compressor",  // 53 ULC
    "Dual Ultimo Compressor",    // 54 ULC2
    "Sound Maxer",               // 55 SON
    "Edison EX1",                // 56 EDI
    "Suboctaver",                // 57 SUB
    "Dimensional Chorus",        // 58 DIMC
    "Stereo Combinator",         // 59 CMB
    "Dual Combinator",           // 60 CMB2
};

const uint8_t EffectTypeOrder[61] =
{
    0, 5, 3, 2, 1, 4, 9, 8, 6, 7, // 0-9
    20, 21, 22, 10, 11, 27, 58, 41, 28, 40, // 10-19
    57, 16, 14, 15, 17, 18, 19, 24, 23, 26, // 20-29
    25, 43, 42, 44, 45, 46, 47, 29, 30, 59, // 30-39
    60, 48, 49, 50, 51, 52, 53, 54, 32, 31, // 40-49
    34, 33, 39, 56, 55, 36, 35, 38, 37, 13, // 50-59
    12, // 60
};

int effectTypeCount()
{
    // A literal that matches the 61-entry arrays rather than being derived from them.
    return 61;
}

// Reads EffectTypeOrder directly; mixer value 10 gives internal type 20, DLY.
int effectInternalType (int mixerValue)
{
    // Callers must pass 0..60; the assert checks this only in debug builds.
    assert (mixerValue >= 0 && mixerValue < effectTypeCount());
    return EffectTypeOrder[mixerValue];
}

// The inverse of effectInternalType, found by a linear search over the 61 entries: internal type
// 20 gives 10, and internal type 12 gives 60.
int effectMixerValue (int internalType)
{
    for (int v = 0; v < 61; ++v)
        if (EffectTypeOrder[v] == internalType)
            return v;

    // Reached only for internal types outside 0..60, since every value in that range appears in
    // EffectTypeOrder.
    return -1;
}

// Indexed by internal type, not by mixer value: type 8 gives "VRM".
const char* effectShortName (int type)
{
    assert (type >= 0 && type < effectTypeCount());
    return EffectTypeTable[type].shortName;
}

// True for types whose flags include 0x100: GEQ2 (0x101) and CMB2 (0x100) return true, GEQ (0x1)
// returns false.
bool effectHasHalves (int type)
{
    assert (type >= 0 && type < effectTypeCount());
    return (EffectTypeTable[type].flags & 0x100) != 0;
}

int effectParamCount (int type)
{
    // A negative type stands for "no effect chosen yet" and has no slots in use.
    if (type < 0)
        return 0;

    assert (type < effectTypeCount());
    // For type 60, CMB2, this is 58, taken from countOf on its array.
    return EffectTypeTable[type].paramCount;
}

// Returns the nullptr-terminated list for one option slot of one internal type. It returns nullptr
// when the type has entries but none for this slot: type 8, slot 12 gives optionList00, while type
// 8, slot 0 gives nullptr.
const char* const* effectOptionTexts (int type, int slot)
{
    assert (type >= 0 && type < effectTypeCount());

    // [[maybe_unused]] spares release builds, where assert expands to nothing, an unused-variable
    // warning.
    [[maybe_unused]] bool typeHasOptions = false;

    // A linear scan in table order; the first entry matching both type and slot is returned at
    // once.
    for (const auto& entry : optionSlots)
    {
        if (entry.type != type)
            continue;

        // Set for any entry of this type, so the assert below fires only for types with no option
        // records at all, such as HALL or DRV2.
        typeHasOptions = true;

        if (entry.slot == slot)
            return entry.texts;
    }

    // Callers ask only for types that have option parameters; anything else is a caller bug.
    assert (typeHasOptions);
    return nullptr;
}
