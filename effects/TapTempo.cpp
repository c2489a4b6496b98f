/*
 * Maps an effect type to the parameter a tap sets, converts that parameter's range and value
 * between its unit and milliseconds, and runs tap measurement and a blinking light for four slots.
 * updateTapParameter picks the parameter after a type change and hands over to updateTapIndicator,
 * which derives whether taps may write and the blink period. tapTempo measures intervals on the
 * clock and writes their mean back in the parameter's unit, while handleMessage routes ticks to
 * tapLightStep and parameter changes to updateTapIndicator. reviewTicks works out from blinking
 * slots and showing buttons whether ticks are wanted, and reports each change.
 */
#include "TapTempo.h"

#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"
#include "model/node/NodeKinds.h"

#include <algorithm>

namespace
{
    struct TempoRow
    {
        int internalType;
        // A 1-based parameter number: updateTapParameter reads params[par - 1], and 0 means none.
        int par;
    };

    // The delay, modulation and filter types and the parameter a tap sets. The mood filter taps
    // its LFO speed (Hz): its resonance is a percentage and could never take a tempo.
    constexpr TempoRow tempoTable[] = {
        { 10, 1 }, { 11, 1 }, { 14, 1 }, { 15, 1 }, { 16, 1 }, { 17, 1 }, { 18, 1 },
        { 19, 1 }, { 20, 2 }, { 21, 1 }, { 22, 1 }, { 27, 1 }, { 28, 1 }, { 40, 1 },
        { 41, 1 },
    };

    // The period given to a 0 Hz end of an Hz range instead of dividing by zero; it lies above
    // longestTap, which tapTempo caps to.
    constexpr double noPeriod = 99999.0;

    // Taps further apart than this are a pause, whatever the parameter could hold.
    constexpr double longestTap = 5000.0;

    // A parameter whose longest period is shorter than this takes no taps and never blinks.
    constexpr double shortestUsableLongest = 500.0;

    // Periods shorter than this would flicker: no blinking, though taps still count.
    constexpr int shortestBlink = 125;

    constexpr int lightTicks = 2;

    Cfxunit* tapTempoUnitOf (int slot)
    {
        if (mixerTree == nullptr || slot < 0 || slot >= TapTempo::slotCount)
            return nullptr;

        return mixerTree->fxUnits[(size_t) slot];
    }
}

int tapTempoParameter (int internalType) noexcept
{
    // Linear search; an unlisted type answers 0, which updateTapParameter reads as no tempo
    // parameter.
    for (const auto& row : tempoTable)
        if (row.internalType == internalType)
            return row.par;

    return 0;
}

bool tapPeriodBounds (const Cparam& p, TapPeriodBounds& bounds)
{
    float low = 0.0f, high = 0.0f;
    p.getRange (low, high);

    switch (p.unit)
    {
        case unitMs:
            bounds = { (double) low, (double) high };
            return true;

        case unitSeconds:
            bounds = { (double) low * 1000.0, (double) high * 1000.0 };
            return true;

        case unitHz:
            // An Hz range turns over: its high end gives the shortest period. E.g. 0.1..10 Hz
            // gives 100..10000 ms.
            bounds = { high == 0.0f ? noPeriod : 1000.0 / (double) high,
                       low == 0.0f ? noPeriod : 1000.0 / (double) low };
            return true;

        default:
            return false;
    }
}

bool tapPeriodOf (const Cparam& p, double& periodMs)
{
    const auto v = (double) p.getDisplayValue();

    switch (p.unit)
    {
        case unitMs:      periodMs = v; return true;
        case unitSeconds: periodMs = v * 1000.0; return true;
        // 0 Hz answers a period of 0, which updateTapIndicator rounds to 0, too short to blink.
        case unitHz:      periodMs = v == 0.0 ? 0.0 : 1000.0 / v; return true;
        default:          return false;
    }
}

//==============================================================================
TapTempo::TapTempo (ControlClock& clockToUse) : clock (clockToUse)
{
}

void TapTempo::updateTapParameter (int slot)
{
    auto* unit = tapTempoUnitOf (slot);

    if (unit == nullptr)
        return;

    auto& s = states[(size_t) slot];
    const int typeValue = unit->type->getIndex();
    // A type index outside the effect table gives par 0 and so no tempo parameter; par 1..64 picks
    // params[par - 1].
    const int par = typeValue >= 0 && typeValue < effectTypeCount() ? tapTempoParameter (effectInternalType (typeValue)) : 0;
    s.tempoParam = par > 0 ? unit->params[(size_t) (par - 1)] : nullptr;

    // The light is cleared here because updateTapIndicator returns early on a null parameter and
    // would leave a lit light on.
    if (s.tempoParam == nullptr)
    {
        s.tapsAllowed = false;
        s.blinkPeriod = 0;
        s.blinkCountdown = 0;
        setLight (slot, false);
        reviewTicks();
    }

    for (auto& b : buttons[(size_t) slot])
        if (b.button != nullptr)
            b.button->setVisible (s.tempoParam != nullptr);

    updateTapIndicator (slot);
}

void TapTempo::updateTapIndicator (int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;

    auto& s = states[(size_t) slot];

    if (s.tempoParam == nullptr)
        return;

    TapPeriodBounds bounds;
    double value = 0.0;

    if (! tapPeriodBounds (*s.tempoParam, bounds) || ! tapPeriodOf (*s.tempoParam, value))
    {
        s.tapsAllowed = false;
        s.blinkPeriod = 0;
        setLight (slot, false);
        reviewTicks();
        return;
    }

    // Rounded to whole ms: 124.6 ms gives 125 and still blinks; 124.4 does not.
    const int period = (int) (value + 0.5);
    // A parameter whose longest period is under 500 ms neither takes taps nor blinks, whatever its
    // value.
    s.tapsAllowed = bounds.longest >= shortestUsableLongest;

    if (period < shortestBlink || ! s.tapsAllowed)
    {
        s.blinkPeriod = 0;
        setLight (slot, false);
    }
    else
    {
        s.blinkPeriod = period;
    }

    reviewTicks();
}

void TapTempo::tapTempo (int slot)
{
    if (slot < 0 || slot >= slotCount)
        return;

    auto& s = states[(size_t) slot];
    const uint32_t now = clock.millisecondCounter();
    // Unsigned subtraction gives the right interval across a wrap of the millisecond counter.
    // lastTap moves before any early return, so every tap, even a rejected one, starts the next
    // interval.
    const uint32_t dt = now - s.lastTap;
    s.lastTap = now;

    TapPeriodBounds bounds;

    if (s.tempoParam == nullptr || ! tapPeriodBounds (*s.tempoParam, bounds))
        return;

    const double longest = std::min (bounds.longest, longestTap);

    if (longest < shortestUsableLongest || (double) dt < bounds.shortest)
        return;

    // A pause empties the measurement; the next tap is measured from this one.
    if ((double) dt > longest)
    {
        s.intervals[0] = 0;
        return;
    }

    // After a pause all four intervals become dt, so the mean equals dt, the check below passes
    // and the second tap after a pause writes at once.
    if (s.intervals[0] == 0)
        s.intervals.fill (dt);

    // E.g. mean 500: dt 540 passes the check below (54000 ≤ 55000), dt 560 fails (56000 > 55000);
    // integer products keep the comparison exact.
    const uint64_t mean = ((uint64_t) s.intervals[0] + s.intervals[1] + s.intervals[2] + s.intervals[3]) / 4;

    // An interval off the running mean by more than 10 % starts a new measurement.
    if (100 * (uint64_t) dt > 110 * mean || 100 * (uint64_t) dt < 90 * mean)
    {
        s.intervals[0] = 0;
        return;
    }

    s.intervals = { s.intervals[1], s.intervals[2], s.intervals[3], dt };
    // Once the counter is past the blink period, the next light step lights at once, putting the
    // blink in phase with the taps.
    s.lastBlink = 0;
    const auto m = (double) (((uint64_t) s.intervals[0] + s.intervals[1] + s.intervals[2] + s.intervals[3]) / 4);

    // Outside the bounds, or with taps not allowed, nothing is written but the interval stays
    // counted.
    if (m < bounds.shortest || m > longest || ! s.tapsAllowed)
        return;

    switch (s.tempoParam->unit)
    {
        // In the parameter's own unit: m 500 writes 500 ms, 0.5 s or 2 Hz.
        case unitMs:      s.tempoParam->setDisplayValue ((float) m); break;
        case unitSeconds: s.tempoParam->setDisplayValue ((float) (m / 1000.0)); break;
        case unitHz:      s.tempoParam->setDisplayValue ((float) (1000.0 / m)); break;
        default:          break;
    }
}

void TapTempo::tapLightStep()
{
    const uint32_t now = clock.millisecondCounter();

    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& s = states[(size_t) slot];

        if (s.blinkPeriod == 0)
            continue;

        // Wrap-tolerant unsigned difference; each full period relights the light and restarts the
        // countdown of lightTicks ticks.
        if (now - s.lastBlink >= (uint32_t) s.blinkPeriod)
        {
            s.lastBlink = now;
            s.blinkCountdown = lightTicks;
            setLight (slot, true);
        }
        else if (s.blinkCountdown > 0 && --s.blinkCountdown == 0)
        {
            setLight (slot, false);
        }
    }
}

bool TapTempo::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeTick)
    {
        tapLightStep();
        return true;
    }

    if ((entry.kind != changeLocal && entry.kind != changeFromMixer) || entry.data == nullptr)
        return false;

    bool concerned = false;

    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (states[(size_t) slot].tempoParam == entry.data)
        {
            updateTapIndicator (slot);
            concerned = true;
        }
    }

    return concerned;
}

void TapTempo::addTapButton (int slot, juce::Button& button)
{
    if (slot < 0 || slot >= slotCount)
        return;

    // Each button gets its own watcher, so visibility and window changes of it or its parents call
    // reviewTicks; a new button may itself make ticks wanted.
    buttons[(size_t) slot].push_back ({ &button, std::make_unique<ButtonWatch> (*this, button) });
    reviewTicks();
}

void TapTempo::removeTapButton (int slot, juce::Button& button)
{
    if (slot < 0 || slot >= slotCount)
        return;

    auto& list = buttons[(size_t) slot];
    // Also drops entries whose SafePointer went null when their button was deleted; each watcher
    // goes with its entry.
    list.erase (std::remove_if (list.begin(), list.end(),
                                [&] (const TapButton& b) { return b.button == nullptr || b.button == &button; }),
                list.end());
    reviewTicks();
}

void TapTempo::setLight (int slot, bool on)
{
    // Without notification, so lighting a button never runs its click handling and never counts as
    // a tap.
    for (auto& b : buttons[(size_t) slot])
        if (b.button != nullptr)
            b.button->setToggleState (on, juce::dontSendNotification);
}

//==============================================================================
TapTempo::ButtonWatch::ButtonWatch (TapTempo& o, juce::Button& button)
    : juce::ComponentMovementWatcher (&button),
      owner (o)
{
}

void TapTempo::reportTicksWanted (std::function<void (bool)> report)
{
    ticksWantedReport = std::move (report);

    if (ticksWantedReport)
        ticksWantedReport (ticksWanted);
}

void TapTempo::reviewTicks()
{
    bool wanted = false;

    // Ticks are wanted only when a blinking slot has a button that is actually showing; the loop
    // stops at the first such.
    for (int slot = 0; slot < slotCount && ! wanted; ++slot)
        if (states[(size_t) slot].blinkPeriod != 0)
            for (const auto& b : buttons[(size_t) slot])
                wanted = wanted || (b.button != nullptr && b.button->isShowing());

    if (wanted == ticksWanted)
        return;

    ticksWanted = wanted;

    // Without ticks a lit light would stay lit: it goes dark, and blinks again with the ticks.
    if (! wanted)
    {
        for (int slot = 0; slot < slotCount; ++slot)
        {
            states[(size_t) slot].blinkCountdown = 0;
            setLight (slot, false);
        }
    }

    if (ticksWantedReport)
        ticksWantedReport (wanted);
}
