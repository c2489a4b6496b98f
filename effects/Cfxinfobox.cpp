/*
 * Builds one of the two side panels of an effect slot and routes its clicks. The constructor picks
 * its children by mode: either a two-bar meter and a Tap button registered with the context's tap
 * tempo, or save, load and link icons plus a Page button. resized places whichever set exists, and
 * paint draws captions only for the preset panel. setPage records the parameter count and whether
 * page B is shown, and clickLink later uses both to copy one half of the unit's parameters over
 * the other. Meter levels are read from the shared meter bank at an offset given by the slot.
 */
#include "Cfxinfobox.h"

#include "effects/EffectMakers.h"
#include "effects/editors/EffectMeterValues.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

#include <algorithm>

namespace
{
    const juce::Colour accent (0xff42f2e8);
    const juce::Colour panelButton (0xff111111);
    const juce::Colour panelText (0xffededed);
    const juce::Colour captionColour (0xffaaaaaa);

    // Gives the button from makeXButton the panel's dark fill and light off-state text, so Tap and
    // Page match the panel.
    std::unique_ptr<xButton> panelTextButton (const char* text, juce::Colour onColour)
    {
        auto button = makeXButton (text, onColour);
        button->setColour (juce::TextButton::buttonColourId, panelButton);
        button->setColour (juce::TextButton::textColourOffId, panelText);
        return button;
    }

    std::unique_ptr<iButton> iconButton (const char* normalRole, const char* litRole)
    {
        auto button = std::make_unique<iButton>();
        button->setImages (Images::get (normalRole), Images::get (litRole));
        return button;
    }

    // Yields null when the mixer tree is absent or slot lies outside 0-3, so callers need only a
    // null check before using the unit.
    Cfxunit* unitOf (int slot)
    {
        return mixerTree != nullptr && slot >= 0 && slot < 4 ? mixerTree->fxUnits[slot] : nullptr;
    }
}

Cfxinfobox::Cfxinfobox (int slotIndex, int mode, EffectsContext& effectsContext)
    : slot (slotIndex), meterPanel (mode == meterMode), context (effectsContext)
{
    if (meterPanel)
    {
        // Two bars, fed as levels 0 and 1 in handleMeterMessage.
        meter = std::make_unique<gMeter> (0);
        meter->barCount = 2;
        addAndMakeVisible (*meter);

        // Lit only by the tap light, never by its own click.
        tapButton = panelTextButton ("Tap", accent.withMultipliedAlpha (0.4f));
        tapButton->addListener (this);
        addAndMakeVisible (*tapButton);
        // This registration is undone in the destructor.
        context.tapTempo.addTapButton (slot, *tapButton);
        setSize (meterPanelWidth, panelHeight);
    }
    else
    {
        saveButton = iconButton ("fx.save.normal", "fx.save.lit");
        loadButton = iconButton ("fx.load.normal", "fx.load.lit");
        linkButton = iconButton ("fx.link.normal", "fx.link.lit");
        pageButton = panelTextButton ("Page", accent);

        // The list only points at buttons the members own; it exists for the loop that follows.
        const std::initializer_list<juce::Button*> children { saveButton.get(), loadButton.get(), linkButton.get(),
                                                               pageButton.get() };

        for (auto* b : children)
        {
            b->addListener (this);
            addAndMakeVisible (*b);
        }

        setSize (presetPanelWidth, panelHeight);
    }

    resized();
}

Cfxinfobox::~Cfxinfobox()
{
    // Only a meter panel has a Tap button, so only meter panels unregister.
    if (tapButton != nullptr)
        context.tapTempo.removeTapButton (slot, *tapButton);
}

void Cfxinfobox::setPage (int lastPage, int page, int internalType)
{
    // A type past the table (no editor for it) pairs nothing.
    const bool known = internalType >= 0 && internalType < effectTypeCount();
    // An unknown type leaves paramCount at 0, which makes clickLink pair no parameters.
    paramCount = known ? effectParamCount (internalType) : 0;
    showingB = page > 0;

    // A meter panel has no link or Page button, so past this point the pointers would be null.
    if (meterPanel)
        return;

    const bool halves = known && effectHasHalves (internalType);
    linkButton->setVisible (halves);

    // The unit clears its link at every type change, so the switch follows it whenever it shows,
    // on one-page dual types as well.
    if (halves)
    {
        const auto* unit = unitOf (slot);
        linkButton->setToggleState (unit != nullptr && unit->abLinked.load(), juce::dontSendNotification);
    }

    // For halves with more than one page the text is "A" or "B". Otherwise a lastPage of 1-3 gives
    // "page/count": lastPage 2 and page 1 give "2/3". Any other case keeps the earlier text.
    if (halves && lastPage > 0)
        pageButton->setButtonText (page == 0 ? "A" : "B");
    else if (! halves && lastPage >= 1 && lastPage <= 3)
        pageButton->setButtonText (juce::String (page + 1) + "/" + juce::String (lastPage + 1));

    // A single-page type hides the Page button.
    pageButton->setVisible (lastPage > 0);
    repaint();
}

bool Cfxinfobox::handleMeterMessage (const ChangeEntry& entry)
{
    // Preset panels have no meter, and entries from other banks or of other kinds are left for
    // other handlers.
    if (meter == nullptr || entry.kind != changeMeter || entry.index != EffectMeterValues::bank)
        return false;

    const auto* values = meterBankValues (EffectMeterValues::bank);
    // Each slot owns perSlot values in the bank, and the panel reads the first two. For slot 2
    // these are values[2 * perSlot] and the value after it.
    meter->setLevel (0, values[EffectMeterValues::perSlot * slot]);
    meter->setLevel (1, values[EffectMeterValues::perSlot * slot + 1]);
    return true;
}

void Cfxinfobox::buttonClicked (juce::Button* button)
{
    if (button == tapButton.get())
    {
        context.tapTempo.tapTempo (slot);
    }
    else if (button == pageButton.get())
    {
        // The effects tab re-attaches the editor on the change and wraps a page past the last.
        if (localTree != nullptr && slot >= 0 && slot < 4 && localTree->effects[slot] != nullptr)
            localTree->effects[slot]->fxlayer->step (1);
    }
    else if (button == saveButton.get())
    {
        // The save and load callbacks are optional; while they are null, the click does nothing.
        if (context.presetFiles.save != nullptr)
            context.presetFiles.save (slot);
    }
    else if (button == loadButton.get())
    {
        if (context.presetFiles.load != nullptr)
            context.presetFiles.load (slot);
    }
    else if (button == linkButton.get())
    {
        clickLink();
    }
}

void Cfxinfobox::clickLink()
{
    auto* unit = unitOf (slot);

    if (unit == nullptr)
        return;

    if (unit->abLinked.load())
    {
        // Unlinking only clears the flag; both halves keep their current values.
        unit->abLinked = false;
    }
    else
    {
        // The half shown is the one the user sees, so it is the one both halves keep.
        const int h = std::min (paramCount, Cfxunit::slotCount) / 2;

        for (int i = 0; i < h; ++i)
        {
            auto& a = *unit->params[(size_t) i];
            auto& b = *unit->params[(size_t) (h + i)];

            // Copies B into A while B is shown, otherwise A into B.
            if (showingB)
                a.copyValuesFrom (b);
            else
                b.copyValuesFrom (a);
        }

        unit->abLinked = true;
    }

    // Shows the new state without sending a click back to this listener.
    linkButton->setToggleState (unit->abLinked.load(), juce::dontSendNotification);
}

void Cfxinfobox::paint (juce::Graphics& g)
{
    if (meterPanel)
        return;

    g.setColour (captionColour);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    const int w = getWidth();
    // The icons end at y 42, 92 and 142, so each caption sits two pixels below its icon.
    g.drawText ("Save", 0, 44, w, 10, juce::Justification::centred, false);
    g.drawText ("Load", 0, 94, w, 10, juce::Justification::centred, false);

    // Shown only while setPage keeps the link switch visible.
    if (linkButton->isVisible())
        g.drawText ("A/B-Link", 0, 144, w, 10, juce::Justification::centred, false);
}

void Cfxinfobox::resized()
{
    if (meterPanel)
    {
        meter->setBounds (2, 4, 47, 170);
        tapButton->setBounds (2, 184, 43, 24);
        return;
    }

    saveButton->setBounds (4, 6, 36, 36);
    loadButton->setBounds (4, 56, 36, 36);
    linkButton->setBounds (4, 106, 36, 36);
    pageButton->setBounds (2, 184, 39, 24);
}
