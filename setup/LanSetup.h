#pragma once

#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cprefs;

/** A network setup page of kind 0 "LAN" (the wired port), 1 "WLAN" (the wireless client) or
    2 "AP" (the access point).

    The page edits the editable copy local/setup/-prefs, never the mixer's "/-prefs": "APPLY"
    checks the copy, copies the page's own part of it into the mixer's preferences (which sends
    the changed values) and, when needed, tells the mixer to re-apply its network; "CANCEL"
    takes the mixer's values back. A change of the page's network values from the mixer replaces
    the copy. "APPLY" and "CANCEL" are lit on all three pages together while the copy differs
    from the mixer in any network value, which each page learns from the copy's own change
    entries (group 29).

    The Wi-Fi key is shown masked unless "Show password" is ticked; it is never copied to the
    clipboard from the masked field. Message thread only. */
class LanSetup : public juce::Component,
                 public juce::Button::Listener,
                 public juce::ComboBox::Listener
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 376;

    /** The character that stands for each character of a masked key. */
    static constexpr juce::juce_wchar maskCharacter = 0x25cf;

    explicit LanSetup (int pageKind);
    ~LanSetup() override;

    int getKind() const noexcept { return kind; }

    /** Acts on 'N' entries of the preferences (group 29), the mixer's or the copy's; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A warning box with the title, the message and "Ok". */
    static void showWarning (const char* title, const char* message);

    /** The number of security buttons the page offers now (0 for the wired port). */
    int securityButtonCount() const;

    // The controls, by role, for tests and pictures.
    std::array<xButton, 3> modeButtons;
    std::array<xTextbox, 3> addressFields;      // address, mask, gateway
    std::array<xButton, 5> securityButtons;
    xTextbox ssidField, keyField;
    tButton showPassword { "Show password", 0 };
    xButton cancelButton { "CANCEL", juce::Colour (0xffffff00) };
    xButton applyButton { "APPLY", juce::Colour (0xff00ff00) };
    juce::ComboBox channelBox;

private:
    Cprefs& copy() const;
    Cprefs& mixer() const;
    Cparam* security() const;      // the copy's security of this page; null for the wired port

    void apply();
    void cancel();

    /** The copy takes the mixer's values and the address texts are written from it again. */
    void takeMixerValues();

    /** True when the entry is a change of the mixer's values that this page shows. */
    bool isOwnMixerChange (const void* changed) const;

    /** Lights the mode and security buttons that match the copy. */
    void showSelections();

    /** Lights and enables "APPLY" and "CANCEL" while the copy differs from the mixer. */
    void showPending();

    /** The key field and "Show password" show only for a secured network. */
    void showKeyRow();

    const int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LanSetup)
};
