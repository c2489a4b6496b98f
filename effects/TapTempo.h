#pragma once

#include "controls/ControlClock.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Cparam;

/** What one slot's tap tempo knows: its tempo parameter, the taps measured and the light. */
struct TapTempoState
{
    bool tapsAllowed = false;               // taps may write the parameter
    Cparam* tempoParam = nullptr;           // not owned; null when the type has no tempo
    uint32_t lastTap = 0;                   // time of the previous tap
    std::array<uint32_t, 4> intervals {};   // last four accepted, oldest first; [0] = 0: empty
    int blinkPeriod = 0;                    // 0: no blinking
    uint32_t lastBlink = 0;                 // time the light last went on
    int blinkCountdown = 0;                 // ticks left until the light goes off
};

/** The tempo parameter number (1-64) of an internal effect type, 0 when it has none. */
int tapTempoParameter (int internalType) noexcept;

/** A tempo parameter's shortest and longest period in ms, from its display range and unit. */
struct TapPeriodBounds
{
    double shortest = 0.0;
    double longest = 0.0;
};

/** The bounds of p; false for a unit that is no tempo (only ms, s and Hz are). */
bool tapPeriodBounds (const Cparam& p, TapPeriodBounds& bounds);

/** p's display value as a period in ms (0 for 0 Hz); false for a unit that is no tempo. */
bool tapPeriodOf (const Cparam& p, double& periodMs);

//==============================================================================
/** Tap tempo of the four effect slots: taps on either "Tap" button of a slot measure the interval
    between them and, while it stays steady, write the averaged interval into the slot's tempo
    parameter in its own unit; both buttons light briefly once per period of the current tempo.

    The second tap after a pause sets the tempo at once; later taps count only while each
    interval stays within 90-110 % of the mean of the last four, and each one writes the new mean.
    A tap sooner than the shortest period only restarts the measurement.

    Times come from the clock, the light steps on the link's 50 ms ticks. Each slot's buttons
    register here; a click on them only taps, the light is set without notification. Message
    thread only.
*/
class TapTempo
{
public:
    static constexpr int slotCount = 4;

    explicit TapTempo (ControlClock& clock = ControlClock::framework());

    /** After a type change: picks the slot's tempo parameter by its type, shows the slot's Tap
        buttons exactly when there is one and re-evaluates the light. */
    void updateTapParameter (int slot);

    /** Recomputes whether taps may write and the blink period from the tempo parameter's value. */
    void updateTapIndicator (int slot);

    /** One tap on a Tap button of the slot. */
    void tapTempo (int slot);

    /** The light step of every slot, on each tick of the link. */
    void tapLightStep();

    /** A tick steps the lights; a change of a slot's tempo parameter re-evaluates its light.
        True when the entry concerned the tap tempo. */
    bool handleMessage (const ChangeEntry& entry);

    /** A Tap button of the slot (not owned); it must be removed before it goes. */
    void addTapButton (int slot, juce::Button& button);
    void removeTapButton (int slot, juce::Button& button);

    const TapTempoState& getState (int slot) const { return states[(size_t) (slot & 3)]; }

    /** Whether the lights need the link's ticks: a slot blinks and one of its Tap buttons is on
        the screen. Off, the lights are dark until the ticks come again. */
    bool wantsTicks() const noexcept { return ticksWanted; }

    /** The function is told the answer now and on every change (null: nobody is told). */
    void reportTicksWanted (std::function<void (bool)> report);

private:
    /** Tells the tap tempo when its button comes onto the screen or leaves it, by its own or
        any of its parents' visibility, its place in the hierarchy or its window. */
    class ButtonWatch : public juce::ComponentMovementWatcher
    {
    public:
        ButtonWatch (TapTempo& owner, juce::Button& button);

        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override           { owner.reviewTicks(); }
        void componentVisibilityChanged() override     { owner.reviewTicks(); }

    private:
        TapTempo& owner;
    };

    struct TapButton
    {
        juce::Component::SafePointer<juce::Button> button;
        std::unique_ptr<ButtonWatch> watch;
    };

    void setLight (int slot, bool on);
    void reviewTicks();

    ControlClock& clock;
    std::array<TapTempoState, slotCount> states {};
    std::array<std::vector<TapButton>, slotCount> buttons;
    bool ticksWanted = false;
    std::function<void (bool)> ticksWantedReport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapTempo)
};
