#pragma once

#include "controls/gButton.h"
#include "controls/xButton.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cchannel;

/** The automix, DCA and mute group buttons of one strip, as the main output page and the details
    page show them. The page places the buttons and decides which show; this part captions and
    colours them, lights them from the strip's tree without notification (so showing never
    writes a group), follows the entries that change them and turns a click into the strip's new
    automix group or group mask. Message thread only. */
class GroupButtons : private juce::Button::Listener
{
public:
    static constexpr int groupCount = 4;   // DCAs and mute groups

    GroupButtons();
    ~GroupButtons() override;

    /** Adds the ten buttons to the page, visible, and starts listening to their clicks. */
    void addTo (juce::Component& page);

    /** The strip the buttons show and set (a ChannelIndex; none outside 0-31). */
    void setChannel (int channel);

    /** Lights X or Y by the strip's automix group; a strip other than an input lights neither. */
    void showAutomixGroup();

    /** Light the buttons of the groups in the strip's DCA or mute mask. */
    void showDcas();
    void showMutes();

    /** DCA button dca takes the colour its DCA's config holds as its on colour. */
    void colourDca (int dca);

    void setAutomixVisible (bool shouldShow);
    void setGroupsVisible (bool shouldShow);

    /** Follows an 'N' entry of the strip's automix group, DCA or mute mask, or of a DCA's colour;
        true when the entry was one of those. */
    bool handleChange (const ChangeEntry& entry);

    /** The DCA mask a click on DCA button dca makes of mask: that DCA alone, or none when the
        strip already belongs to it. */
    static int dcaMaskAfterClick (int mask, int dca) noexcept { return (mask & (1 << dca)) != 0 ? 0 : 1 << dca; }

    /** The mute mask a click on mute button group makes of mask: that bit toggled. */
    static int muteMaskAfterClick (int mask, int group) noexcept { return mask ^ (1 << group); }

    std::array<gButton, 2> automixButtons;
    std::array<gButton, groupCount> dcaButtons;
    std::array<xButton, groupCount> muteButtons;

private:
    void buttonClicked (juce::Button* button) override;
    Cchannel* strip() const;
    bool isInput() const noexcept;
    bool hasGroups() const noexcept;

    int channel = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupButtons)
};
