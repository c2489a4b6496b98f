#pragma once

#include "effects/TapTempo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Cfxinfobox;
class EffectComponent;
class EffectContent;
class EffectWindow;

/** The effect preset files as the effects reach them: the shell installs the savers and
    loaders of its file layer, which sits beside the effects and cannot be called from here. */
struct EffectPresetFiles
{
    std::function<void (int slot)> save;   // "Save as effects preset..." of the slot's unit
    std::function<void (int slot)> load;   // loads an effect preset into the slot's unit
};

/** What the effects tab, its windows and their side panels share for the whole run: the tap
    tempo of the four slots, the preset files, and the slot-indexed holders of the editors, the
    open windows, their contents and the side panels. The composition root owns one and hands it
    to everything of the effects that needs it; nothing of it is static, so nothing of it outlives
    the framework.

    A window shows its content without owning it and the content shows the editor and the panels
    without owning them: each lives in its holder here. Message thread only.
*/
class EffectsContext : private juce::AsyncUpdater
{
public:
    static constexpr int slotCount = 4;

    explicit EffectsContext (ControlClock& clock = ControlClock::framework());

    /** Deletes what the holders still hold (deleteAll). */
    ~EffectsContext() override;

    TapTempo tapTempo;
    EffectPresetFiles presetFiles;

    /** The application's key mappings, added to every effect window so the shortcuts work while
        one is in front; installed by the shell, null without one. Not owned. */
    juce::KeyListener* commandKeys = nullptr;

    std::array<std::unique_ptr<EffectContent>, slotCount> effectEditors;
    std::array<std::unique_ptr<EffectWindow>, slotCount> effectWindows;
    std::array<std::unique_ptr<EffectComponent>, slotCount> effectComponents;
    std::array<std::unique_ptr<Cfxinfobox>, slotCount> fxMeterPanels;
    std::array<std::unique_ptr<Cfxinfobox>, slotCount> fxPresetPanels;

    /** Takes a window that closed itself out of its holder and deletes it once the callback that
        closed it has returned: the close button or key handler is still running inside it. */
    void deleteLater (std::unique_ptr<EffectWindow> window);

    /** Deletes the windows that closed and wait for deletion now. */
    void deleteClosedWindows();

    /** Deletes the windows, then their contents, then the editors, then the side panels: each
        shows the next without owning it, so a shown child never outlives what shows it, and the
        panels' Tap buttons leave the tap tempo before it goes. */
    void deleteAll();

private:
    void handleAsyncUpdate() override;

    std::vector<std::unique_ptr<EffectWindow>> closedWindows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsContext)
};
