/*
 * Builds and runs the window's main column beside the channel area: window and preset buttons, the
 * snapshot and recorder panels, automix, mute groups, the layer buttons that choose which bus,
 * effect send, main or DCA the master strip shows, and the EQ, dynamics and pan thumbnails of that
 * channel. handleMessage takes meter and local change entries and picks the part to update by the
 * entry's group and by comparing its data pointer with known parameters. It returns false on every
 * path. setLayer is the hub: it stores the layer in the local tree, rebinds the thumbnails and
 * master strip, and keeps the DCA meter bank subscription. Button clicks write parameters, open
 * windows through the window functions, or reach the channel area found among the owner's
 * descendants to read or change its tab.
 */
#include "MainSection.h"

#include "views/FaderSection.h"

#include "controls/Cutilityselect.h"
#include "controls/DisplayText.h"
#include "controls/PixelFrame.h"
#include "controls/PresetFunctions.h"
#include "controls/StripPalette.h"
#include "controls/TapeTransport.h"
#include "controls/WindowFunctions.h"
#include "link/OscSub.h"
#include "model/mixer/ActionNode.h"
#include "model/services/Dialogs.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalTree.h"
#include "model/mixer/ChannelIndex.h"
#include "model/mixer/MixerTree.h"
#include "model/mixer/StatusNodes.h"
#include "model/mixer/SnapshotNodes.h"
#include "model/mixer/GlobalNodes.h"
#include "model/node/NodeKinds.h"
#include "model/queue/LinkState.h"
#include "model/strips/Strip.h"
#include "model/strips/StripEq.h"
#include "model/strips/StripSections.h"
#include "resources/Images.h"

namespace
{
    // ARGB colours for the buttons, thumbnails and captions below. mainAccent is also the colour
    // of the current snapshot's name.
    constexpr juce::uint32 mainAccent = 0xff42f2e8;
    constexpr juce::uint32 captionGrey = 0xffaaaaaa;
    constexpr juce::uint32 curveOrange = 0xfffc8000;
    constexpr juce::uint32 mainOffGrey = 0xff808080;
    constexpr juce::uint32 mainDynamicsOn = 0xff2e79ff;
    constexpr juce::uint32 darkButton = 0xff111111;

    // Meter bank numbers compared with a meter entry's index in showMeters. setLayer also
    // subscribes and drops bank 8 as channels above the main strip come and go.
    constexpr int dcaMeterBank = 8;
    constexpr int mainReductionBank = 6;
    constexpr int mainLevelBank = 1;

    // The longest recording time the progress bar shows while the mixer reports none: 60 hours.
    constexpr int defaultRecordingRange = 216000;

    // Holds one text per layer button, in layer order: six buses, four effect sends, the main,
    // then four DCA numbers.
    const char* const layerTexts[MainSection::layerCount] =
        { "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6", "FX 1", "FX 2", "FX 3", "FX 4", "Main LR", "1", "2", "3", "4" };

    // The labels a bus or effect-send layer button falls back to once names can change them.
    const char* const defaultSendLabels[10] =
        { "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6", "FX 1", "FX 2", "FX 3", "FX 4" };

    /** One picture button's images and its bounds at the base scale. */
    struct PictureRow
    {
        // Image names passed to Images::get. setPictures hands the first to setImages as the up
        // picture and the second as the pressed one.
        const char* normal;
        const char* down;
    };

    // Each table is in the order of the buttons it dresses. windowPictures matches setup, in/out,
    // utility and resize. presetPictures matches the four preset buttons. transportPictures
    // matches the transport buttons, whose index is also the command passed to transportCommand.
    const PictureRow windowPictures[4] = {
        { "main.setup.off", "main.setup.on" }, { "main.inOut.off", "main.inOut.on" },
        { "main.utility.off", "main.utility.on" }, { "main.resize.off", "main.resize.on" } };

    const PictureRow presetPictures[4] = {
        { "main.save.normal", "main.save.pressed" }, { "main.load.normal", "main.load.pressed" },
        { "main.copy.normal", "main.copy.pressed" }, { "main.paste.normal", "main.paste.pressed" } };

    const PictureRow transportPictures[5] = {
        { "transport.stop", "transport.stop" }, { "transport.play.normal", "transport.play.pressed" },
        { "transport.rewind.normal", "transport.rewind.pressed" }, { "transport.forward.normal", "transport.forward.pressed" },
        { "transport.record.normal", "transport.record.pressed" } };

    // Gives a picture button its up and pressed images by name. showTransportState calls it again
    // to swap pictures as the tape state changes.
    void setPictures (iButton& b, const PictureRow& row)
    {
        b.setImages (Images::get (row.normal), Images::get (row.down));
    }

    // Makes a text button a clear area with no text and transparent fills both off and on. The
    // effect slots and thumbnail buttons get their look from the thumbnails under them or from
    // what paint draws.
    void mainTransparentArea (xButton& b)
    {
        b.setButtonText ({});
        b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        b.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (mainAccent));
    }

    // A switch counts as on only when its index is exactly 1. A null parameter reads as off, so
    // callers can pass optional parts unchecked.
    bool mainIsOn (const Cparam* p)
    {
        return p != nullptr && p->getIndex() == 1;
    }

    // Returns null when there is no mixer tree or the channel is outside 0 to stripCount-1. The
    // callers below therefore treat a bad channel like a missing strip.
    Cchannel* mainStripOf (int channel)
    {
        if (mixerTree == nullptr || channel < 0 || channel >= ChannelIndex::stripCount)
            return nullptr;

        return mixerTree->channels[channel];
    }

    /** A parameter's value as text: a name or file as it stands, a number formatted. */
    juce::String textOf (const Cparam* p)
    {
        // A null parameter gives an empty string, which showBusName and loadSnapshot then treat as
        // no name.
        return p != nullptr ? displayValueText (*p, false) : juce::String();
    }

    // Only the colour index's low three bits are kept, so index 11 gives palette entry 3. A
    // missing strip, config or colour gives entry 0.
    juce::Colour colourOf (int channel)
    {
        auto* strip = mainStripOf (channel);
        const auto* colour = strip != nullptr && strip->config != nullptr ? strip->config->color : nullptr;
        return stripPaletteColour (colour != nullptr ? (int) colour->getIndex() & 7 : 0);
    }

    bool isConnected()
    {
        return osc::LinkState::isConnected();
    }

    /** The channel area among the owner's descendants (it sits inside a viewport). */
    FaderSection* findChannelArea (juce::Component* parent)
    {
        // Searches the child tree depth first and returns the first FaderSection it meets. A null
        // parent ends that branch.
        if (parent == nullptr)
            return nullptr;

        for (auto* child : parent->getChildren())
        {
            if (auto* area = dynamic_cast<FaderSection*> (child))
                return area;

            if (auto* area = findChannelArea (child))
                return area;
        }

        return nullptr;
    }

    /** The pastescope flag that a paste from a channel tab preselects; -1 preselects all six
        (the overview, effects and meter tabs show no one section). */
    constexpr int pasteScopeOfTab[FaderSection::tabCount] = { -1, 0, 1, 2, 3, 4, 5, 5, -1, -1 };

    // Channel area tab numbers this section opens. An alternate click on an effect slot goes to
    // the effects tab, and a thumbnail click goes to the EQ or compressor tab.
    constexpr int effectsTab = 8;
    constexpr int eqTab = 4;
    constexpr int compressorTab = 5;

    // Text colours of the snapshot name box: the accent when the shown slot is the mixer's current
    // snapshot, and a light colour otherwise.
    constexpr juce::uint32 currentSnapshotColour = mainAccent;
    constexpr juce::uint32 otherSnapshotColour = 0xffededed;

    // The tape file text is at most 255 characters (a 256-byte buffer).
    constexpr size_t longestTapeFile = 255;

    // Only model classes 2 and 3 get the recorder panel and its caption. The class is loaded
    // atomically on each call, so a change made by modelClassChanged is seen at the next layout or
    // paint.
    bool hasRecorder()
    {
        const int modelClass = currentModelClass.load();
        return modelClass == 2 || modelClass == 3;
    }
}

//==============================================================================
juce::StringArray MainSection::picturesOfFirstPaint()
{
    // The tiles are one tall picture, the longest decode of the first paint by far: last, so
    // the small ones are ready first.
    return { "main.logo", "main.linkMark", "main.effectTiles" };
}

MainSection::MainSection (juce::Component* ownerComponent)
    : eqThumbnail (0, this),
      masterStrip (ownerComponent, ChannelIndex::mainStrip),
      owner (ownerComponent)
{
    // 1.
    setName ("MainSection");

    // The stored layer is clamped before use, so a preference holding 20 starts on layer
    // layerCount-1.
    if (localTree != nullptr)
        layer = juce::jlimit (0, layerCount - 1, (int) localTree->busmaster->getIndex());

    // 2.
    effectTiles = Images::get ("main.effectTiles");
    logo = Images::get ("main.logo");
    linkMark = Images::get ("main.linkMark");

    // 3. Later children lie above earlier ones.
    for (size_t k = 0; k < presetButtons.size(); ++k)
    {
        // Each preset button takes the images of the same index. buttonClicked tells the buttons
        // apart by index: 0 save, 1 load, 2 copy, 3 paste, matching the captions drawn in paint.
        setPictures (presetButtons[k], presetPictures[k]);
        presetButtons[k].addListener (this);
        addAndMakeVisible (presetButtons[k]);
    }

    setPictures (snapshotPrevious, { "snapshot.previous.normal", "snapshot.previous.pressed" });
    setPictures (snapshotNext, { "snapshot.next.normal", "snapshot.next.pressed" });
    setPictures (snapshotLoad, { "snapshot.load.normal", "snapshot.load.pressed" });

    for (auto* b : { &snapshotPrevious, &snapshotNext, &snapshotLoad })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    for (size_t k = 0; k < transportButtons.size(); ++k)
    {
        setPictures (transportButtons[k], transportPictures[k]);
        transportButtons[k].addListener (this);
        addAndMakeVisible (transportButtons[k]);
    }

    // This local array ties each window button to its picture row by index, in the order of the
    // captions drawn in paint.
    iButton* windowButtons[4] = { &setupButton, &inOutButton, &utilityButton, &resizeButton };

    for (size_t k = 0; k < 4; ++k)
    {
        setPictures (*windowButtons[k], windowPictures[k]);
        windowButtons[k]->addListener (this);
        addAndMakeVisible (*windowButtons[k]);
    }

    // Setup and in/out toggle on click, so buttonClicked passes their new toggle state as the
    // show-or-hide flag. Utility and resize stay momentary.
    setupButton.setClickingTogglesState (true);
    inOutButton.setClickingTogglesState (true);

    setPictures (snapshotButton, { "main.snapshots.off", "main.snapshots.on" });
    setPictures (recorderButton, { "main.recorder.off", "main.recorder.on" });

    for (auto* b : { &snapshotButton, &recorderButton })
    {
        // Snapshot and recorder toggle too. When their window cannot open, showWindowState sets
        // the button back from the window preference.
        b->setClickingTogglesState (true);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    clearSolo.setColour (juce::TextButton::textColourOffId, juce::Colour (captionGrey));
    clearSolo.addListener (this);
    addAndMakeVisible (clearSolo);

    // Binding makes a field editable; the name box only shows, so it is blocked after binding.
    if (mixerTree != nullptr)
        snapshotName.setParam (mixerTree->snap->saveName);
    snapshotName.setDisplayOnly();
    addAndMakeVisible (snapshotName);

    // The number starts at 1; handleMessage replaces it from the local scene number.
    snapshotNumber.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    snapshotNumber.setJustificationType (juce::Justification::centred);
    snapshotNumber.setColour (juce::Label::textColourId, juce::Colour (0xffededed));
    snapshotNumber.setText ("1", juce::dontSendNotification);
    addAndMakeVisible (snapshotNumber);

    recorderFile.setDisplayOnly();
    addAndMakeVisible (recorderFile);

    recorderProgress.setSliderStyle (juce::Slider::LinearBar);
    recorderProgress.setPopupDisplayEnabled (false, false, nullptr);
    recorderProgress.setEnabled (false);
    // The range runs from zero to the default in whole-unit steps until showTape receives a
    // remaining time. The bar is disabled, so it only shows.
    recorderProgress.setRange (0.0, (double) defaultRecordingRange, 1.0);
    recorderProgress.setValue (0.0, juce::dontSendNotification);
    addAndMakeVisible (recorderProgress);

    for (auto& slot : effectSlots)
    {
        // Effect slots are clear toggles over the effect tiles painted in step 8. Their toggle
        // state is the open state of the matching effect window.
        mainTransparentArea (slot);
        slot.setClickingTogglesState (true);
        slot.addListener (this);
        addAndMakeVisible (slot);
    }

    for (int i = 0; i < layerCount; ++i)
    {
        auto& b = layerButtons[(size_t) i];
        b.setButtonText (layerTexts[i]);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (mainAccent));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (mainAccent));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (darkButton));
        b.addListener (this);
        addAndMakeVisible (b);
    }

    for (size_t k = 0; k < muteGroups.size(); ++k)
    {
        auto& b = muteGroups[k];
        // Mute group buttons are labelled from 1 upward and bound to the mixer's mute group
        // switches when the tree exists. handleMessage refreshes them on kindMuteGroups entries.
        b.setButtonText (juce::String ((int) k + 1));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff4243));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff4243));
        if (mixerTree != nullptr)
            b.setParam (mixerTree->config->muteGroups[k]);
        addAndMakeVisible (b);
    }

    for (size_t k = 0; k < automix.size(); ++k)
    {
        auto& b = automix[k];
        b.setButtonText (k == 0 ? "X" : "Y");
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (mainAccent));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (mainAccent));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (darkButton));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffededed));

        if (mixerTree != nullptr)
        {
            // Index 0 is the X group and 1 the Y group. Each enable button has a lock button bound
            // to the matching lock parameter.
            b.setParam (k == 0 ? mixerTree->config->amixenableX : mixerTree->config->amixenableY);
            automixLocks[k].setParam (k == 0 ? mixerTree->config->amixlockX : mixerTree->config->amixlockY);
        }

        addAndMakeVisible (b);
        addAndMakeVisible (automixLocks[k]);
    }

    addAndMakeVisible (reductionMeter);
    addAndMakeVisible (dynamicsThumbnail);

    // The EQ thumbnail starts with no bands and fills only. showEqThumbnail then writes each band
    // of the master channel.
    eqThumbnail.setBandCount (0);
    for (int curve = 0; curve < 2; ++curve)
    {
        eqThumbnail.setLineColour (curve, juce::Colour (curveOrange));
        eqThumbnail.setFillColour (curve, juce::Colour (curveOrange));
    }
    eqThumbnail.setFillOnly();
    eqThumbnail.setInterceptsMouseClicks (false, false);
    showEqThumbnail (masterChannel());
    // This is set after showEqThumbnail, so the first picture uses flags 1. Each later
    // showEqThumbnail writes the EQ's on index instead.
    eqThumbnail.curveFlags = 1;
    addAndMakeVisible (eqThumbnail);

    geqThumbnail.setBarColour (juce::Colour (curveOrange));
    geqThumbnail.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (geqThumbnail);

    for (auto* b : { &eqThumbnailButton, &dynamicsThumbnailButton })
    {
        mainTransparentArea (*b);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    panBar.setSliderStyle (juce::Slider::LinearBar);
    panBar.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    panBar.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (mainAccent));
    panBar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff464646));
    // The pan popup shows while dragging and on hover, inside this section, with a 2000 ms hover
    // timeout.
    panBar.setPopupDisplayEnabled (true, true, this, 2000);
    addAndMakeVisible (panBar);

    addAndMakeVisible (masterStrip);

    // 4.
    layerButtons[(size_t) mainLayer].setToggleState (true, juce::dontSendNotification);
    setSize (sectionWidth, sectionHeight);
    setLayer (layer);
    // No snapshot is shown until showSnapshot runs, so the load button does nothing before then.
    // USB file stepping starts from entry 0.
    shownSnapshot = -1;
    currentUsbEntry = 0;
}

MainSection::~MainSection() = default;

//==============================================================================
bool MainSection::showsThumbnails() const noexcept
{
    // Thumbnails belong to layers up to mainLayer only. A master channel from firstFxSend up to
    // just below mainStrip shows none either.
    const int c = masterChannel();
    return layer <= mainLayer && ! (c >= ChannelIndex::firstFxSend && c < ChannelIndex::mainStrip);
}

void MainSection::setLayer (int newLayer)
{
    // 1.
    layer = juce::jlimit (0, layerCount - 1, newLayer);

    // The clamped value is written back to the same preference the constructor reads.
    if (localTree != nullptr)
        localTree->busmaster->setIndex (layer);

    for (int i = 0; i < layerCount; ++i)
        layerButtons[(size_t) i].setToggleState (i == layer, juce::dontSendNotification);

    // c and its strip drive every step below. A null strip or null EQ hides the whole thumbnail
    // group, just as a layer without thumbnails does.
    const int c = masterChannel();
    auto* master = mainStripOf (c);

    // 2-3.
    if (! showsThumbnails() || master == nullptr || master->eq == nullptr)
    {
        for (juce::Component* part : { (juce::Component*) &eqThumbnailButton, (juce::Component*) &dynamicsThumbnailButton,
                                       (juce::Component*) &panBar, (juce::Component*) &eqThumbnail, (juce::Component*) &geqThumbnail,
                                       (juce::Component*) &dynamicsThumbnail, (juce::Component*) &reductionMeter })
            part->setVisible (false);
    }
    else
    {
        // A nonzero EQ mode shows the graphic EQ bars, orange while the EQ is on and grey while
        // off. Mode 0 shows the parametric curve.
        if (master->eq->mode != nullptr && master->eq->mode->getIndex() != 0)
        {
            eqThumbnail.setVisible (false);
            geqThumbnail.setVisible (true);
            geqThumbnail.setChannel (c);
            geqThumbnail.setBarColour (juce::Colour (mainIsOn (master->eq->on) ? curveOrange : mainOffGrey));
            geqThumbnail.repaint();
        }
        else
        {
            geqThumbnail.setVisible (false);
            eqThumbnail.setVisible (true);
            showEqThumbnail (c);
        }

        dynamicsThumbnail.setVisible (true);
        dynamicsThumbnail.setCompressorCurve (c);
        reductionMeter.setVisible (true);

        // The section handles the clicks itself (buttonClicked), so the buttons only show.
        dynamicsThumbnailButton.attachParam (master->dyn != nullptr ? master->dyn->on : nullptr);
        eqThumbnailButton.attachParam (master->eq->on);
        dynamicsThumbnailButton.setVisible (true);
        eqThumbnailButton.setVisible (true);
        // showDynamicsLook reads the parameter just attached, so it must follow attachParam.
        showDynamicsLook();

        if (master->mix != nullptr)
        {
            panBar.setParam (master->mix->pan);

            // A double click returns the pan to its middle step by integer division: a pan of 101
            // steps returns to 50.
            if (master->mix->pan != nullptr)
                panBar.setDoubleClickReturnValue (true, (double) (master->mix->pan->getStepCount() / 2));
        }

        panBar.setVisible (true);
    }

    // 4.
    masterStrip.setChannel (c);
    masterStrip.resized();
    repaint();

    // 5. The DCA strip windows read bank 8 too; it stays while one of them is open.
    if (oscSub != nullptr)
    {
        // For channels above the main strip the fader meter comes from bank 8, and the active DCA
        // preference gets the offset from firstDcaLayer. For example, firstDcaLayer + 2 writes 2.
        if (c > ChannelIndex::mainStrip)
        {
            oscSub->subscribeMeterBank (dcaMeterBank);

            if (mixerTree != nullptr)
                mixerTree->localPrefs->activedca->setIndex (layer - firstDcaLayer);
        }
        else
        {
            auto& windows = windowFunctions();

            if (! windows.isWindowOpen (WindowKey::dcas) && ! windows.isWindowOpen (WindowKey::usr1)
                && ! windows.isWindowOpen (WindowKey::usr2) && ! windows.isWindowOpen (WindowKey::dcaspill))
                oscSub->unsubscribeMeterBank (dcaMeterBank);
        }
    }
    else if (c > ChannelIndex::mainStrip && mixerTree != nullptr)
    {
        mixerTree->localPrefs->activedca->setIndex (layer - firstDcaLayer);
    }

    // 6.
    masterStrip.fader.resetMeters();
    // Both meters are cleared so the old channel's last levels do not linger until the next meter
    // entry for the new channel arrives.
    reductionMeter.reset();
}

void MainSection::showEqThumbnail (int channel)
{
    auto* strip = mainStripOf (channel);

    // A missing strip or EQ leaves the thumbnail as it was.
    if (strip == nullptr || strip->eq == nullptr)
        return;

    auto& eq = *strip->eq;

    // Bands past Cchpeq::maxBands are skipped even when bandCount is larger, and a null band
    // leaves its slot unchanged. Each band passes its type index and the display values of its f,
    // g and q.
    for (int b = 0; b < eq.bandCount && b < Cchpeq::maxBands; ++b)
        if (auto* band = eq.bands[b])
            eqThumbnail.setBand (channel, b, (int) band->type->getIndex(), band->f->getDisplayValue(),
                                 band->g->getDisplayValue(), band->q->getDisplayValue());

    // The flags follow the EQ's on index, or 0 when it has no on switch.
    eqThumbnail.curveFlags = eq.on != nullptr ? (int) eq.on->getIndex() : 0;
    eqThumbnail.repaint();
}

void MainSection::showDynamicsLook()
{
    // The curve is drawn at width 2.2 in mainDynamicsOn while the attached switch is on, otherwise
    // at width 1 in mainOffGrey. With nothing attached, it reads as off.
    const bool lit = mainIsOn (dynamicsThumbnailButton.getParam());
    dynamicsThumbnail.setLineWidth (lit ? 2.2f : 1.0f);
    dynamicsThumbnail.setCurveColour (juce::Colour (lit ? mainDynamicsOn : mainOffGrey));
}

//==============================================================================
bool MainSection::handleMessage (const ChangeEntry& entry)
{
    // Nothing is handled without both trees. Every path of this method returns false.
    if (mixerTree == nullptr || localTree == nullptr)
        return false;

    // Meter entries go to showMeters. Of the other kinds, only local entries are handled.
    if (entry.kind == changeMeter)
    {
        showMeters (entry);
        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    const void* m = entry.data;
    const int i = entry.index;

    // A selection change goes only to the master strip and a repaint, because paint shades the
    // thumbnail area and frames the strip by selection.
    if (m == localTree->chan->selidx)
    {
        masterStrip.handleMessage (entry);
        repaint();
        return false;
    }

    switch (entry.group)
    {
        case kindStripConfig:
        case kindParametricEq:
        case kindLocal:
        {
            // Any change on the shown master channel in these groups rebinds everything through
            // setLayer with the layer unchanged.
            if (i == masterChannel())
                setLayer (layer);

            if (m == localTree->setup->network->status)
            {
                auto& xmodel = *mixerTree->localPrefs->xmodel;

                // The model preference is brought in line with the class in use, and routing pages
                // are rebuilt, only when the two differ.
                if (xmodel.getIndex() != currentModelClass.load())
                {
                    xmodel.setIndex (currentModelClass.load());
                    windowFunctions().rebuildRoutingPages();
                }

                // The keep-alive re-posts an unchanged status every 2 s: the section is laid out
                // again each time, but drawn again only when a panel came or went.
                const auto panelsShown = [this] { return std::make_pair (snapshotButton.isVisible(), recorderButton.isVisible()); };
                const auto before = panelsShown();
                resized();

                if (panelsShown() != before)
                    repaint();
            }
            else if (m == localTree->scenes->number)
            {
                snapshotNumber.setText (textOf (localTree->scenes->number), juce::dontSendNotification);
            }
            else if (m == localTree->setup->closewindows)
            {
                // The request is reset to 0 first, so it runs once. Then tool windows close, the
                // scale returns to 1.0 and the main window returns to 1154 by 712.
                if (localTree->setup->closewindows->getIndex() != 0)
                {
                    localTree->setup->closewindows->setIndex (0);
                    windowFunctions().closeToolWindows (true);
                    mixerTree->localPrefs->guiscale->setDisplayValue (1.0f);
                    windowFunctions().resizeMainWindow (owner, 1154, 712);
                }
            }
            else if (i >= ChannelIndex::firstBus && i < ChannelIndex::mainStrip)
            {
                // A name change relabels the channel's layer button. A colour change repaints the
                // colour bars drawn in paint steps 9 and 10.
                auto* strip = mainStripOf (i);

                if (strip != nullptr && strip->config != nullptr)
                {
                    if (m == strip->config->name)
                        showBusName (i);
                    else if (m == strip->config->color)
                        repaint();
                }
            }
            break;
        }

        case kindDynamics:
            // A change to the attached dynamics switch refreshes the button and the curve look.
            // Any other dynamics change of the master channel redraws the compressor curve.
            if (m == dynamicsThumbnailButton.getParam())
            {
                dynamicsThumbnailButton.refresh();
                showDynamicsLook();
                dynamicsThumbnail.repaint();
            }
            else if (i == masterChannel())
            {
                dynamicsThumbnail.setCompressorCurve (i);
            }
            break;

        case kindEqBand:
            if (i == masterChannel())
                showEqThumbnail (i);
            break;

        case kindGraphicEq:
            if (i == masterChannel())
                geqThumbnail.repaint();
            break;

        case kindMix:
        case kindDca:
            // Only a pan bar bound to the changed parameter refreshes, while the master strip sees
            // every mix and DCA entry.
            if (panBar.isBoundTo (m))
                panBar.refresh();

            masterStrip.handleMessage (entry);
            break;

        case kindMuteGroups:
            for (auto& b : muteGroups)
                if (b.isBoundTo (m))
                    b.refresh();

            masterStrip.handleMessage (entry);
            break;

        case kindFxUnit:
            repaint();
            break;

        case kindStereoLink:
            if (i == 21 || i == 23 || i == 25)
                repaint();
            break;

        case kindTape:
            showTape (entry);
            break;

        case kindSoloSwitches:
        {
            masterStrip.handleMessage (entry);
            bool any = false;

            // Clear solo is lit while any solo switch is on. The || skips the check once one is
            // found.
            for (auto* sw : mixerTree->stat->soloSwitches)
                any = any || mainIsOn (sw);

            clearSolo.setToggleState (any, juce::dontSendNotification);
            break;
        }

        case kindAutomixEnable:
            for (auto& b : automix)
                if (b.isBoundTo (m))
                    b.refresh();

            for (auto& b : automixLocks)
                if (b.isBoundTo (m))
                    b.refresh();
            break;

        case kindSnapshot:
            if (m == mixerTree->snap->index)
            {
                // The mixer's current snapshot index is copied into the local scene number, which
                // moves the shown slot to it.
                localTree->scenes->number->setIndex (mixerTree->snap->index->getIndex());
                showSnapshot();
            }
            break;

        case kindStatus:
            // A mount change re-announces the tape file, because showTape blanks the file text
            // while no USB stick is mounted.
            if (m == mixerTree->stat->usbmounted)
                mixerTree->stat->tape->file->notifyChanged();
            break;

        case kindLocalPrefs:
            showPreference (entry);
            break;

        default:
            break;
    }

    return false;
}

void MainSection::showBusName (int channel)
{
    auto* strip = mainStripOf (channel);
    const int k = channel - ChannelIndex::firstBus;

    // k maps channels onto layer buttons 0-9. Channels outside that range are ignored.
    if (strip == nullptr || k < 0 || k >= 10)
        return;

    const auto name = textOf (strip->config->name);
    // The mixer name replaces the label only when the bus names preference is on and the name is
    // not empty. An unnamed firstBus+6 shows "FX 1".
    const bool useName = mainIsOn (mixerTree->localPrefs->busnames) && name.isNotEmpty();
    layerButtons[(size_t) k].setButtonText (useName ? name : juce::String (defaultSendLabels[k]));
}

juce::String MainSection::recorderFileText (const juce::String& file)
{
    // Keeps the text after the last slash, or the whole text when it has none, and drops a
    // three-letter extension. "/rec/take01.wav" gives "take01". "a.flac" keeps its extension
    // because the dot is not fourth from the end.
    auto name = file.fromLastOccurrenceOf ("/", false, false);

    if (name.length() > 3 && name[name.length() - 4] == '.')
        name = name.dropLastCharacters (4);

    return name;
}

void MainSection::showTape (const ChangeEntry& entry)
{
    auto& tape = *mixerTree->stat->tape;
    const void* m = entry.data;

    if (m == tape.file)
    {
        // The file name shows only while USB is mounted; otherwise the box is cleared.
        const auto text = mainIsOn (mixerTree->stat->usbmounted) ? recorderFileText (textOf (tape.file)) : juce::String();
        recorderFile.setText (text, false);
    }
    else if (m == tape.state)
    {
        showTransportState ((int) tape.state->getIndex());
    }
    else if (m == tape.etime)
    {
        recorderProgress.setValue ((double) tape.etime->getIndex(), juce::dontSendNotification);
    }
    else if (m == tape.rtime)
    {
        // The bar's length is remaining plus elapsed time: r 300 and e 60 give a range of 360. A
        // negative remaining time restores the default range. A total of 0 leaves the range as it
        // was.
        const int r = (int) tape.rtime->getIndex();
        const int e = (int) tape.etime->getIndex();

        if (r < 0)
            recorderProgress.setRange (0.0, (double) defaultRecordingRange, 1.0);
        else if (r + e >= 1)
            recorderProgress.setRange (0.0, (double) (r + e), 1.0);
    }
}

void MainSection::showPreference (const ChangeEntry& entry)
{
    auto& prefs = *mixerTree->localPrefs;
    const void* m = entry.data;

    // The fine fader and inverted mute preferences concern only the master strip.
    if (m == prefs.fdrfine || m == prefs.invertmutes)
    {
        masterStrip.handleMessage (entry);
    }
    else if (m == prefs.xmodel)
    {
        modelClassChanged();
    }
    else if (m == prefs.busnames)
    {
        // Each bus and effect-send name is re-announced so its layer button can be relabelled
        // under the new preference.
        for (int c = ChannelIndex::firstBus; c < ChannelIndex::mainStrip; ++c)
            if (auto* strip = mainStripOf (c))
                strip->config->name->notifyChanged();
    }
    else if (m == prefs.guiscale)
    {
        applyGuiScale();
    }
    else if (m == prefs.mousewheeloff)
    {
        masterStrip.fader.resized();
    }
    else
    {
        // Window slots 1-4 map to the setup, in/out, snapshot and recorder buttons, and the slots
        // from fx1 to the four effect slots. Each button follows its window's active page switch.
        iButton* windowButtons[4] = { &setupButton, &inOutButton, &snapshotButton, &recorderButton };

        for (int k = 0; k < 4; ++k)
            if (m == prefs.windows[k + 1]->actpage)
                windowButtons[k]->setToggleState (mainIsOn (prefs.windows[k + 1]->actpage), juce::dontSendNotification);

        for (int k = 0; k < 4; ++k)
            if (m == prefs.windows[(int) WindowKey::fx1 + k]->actpage)
                effectSlots[(size_t) k].setToggleState (mainIsOn (prefs.windows[(int) WindowKey::fx1 + k]->actpage),
                                                        juce::dontSendNotification);
    }
}

void MainSection::modelClassChanged()
{
    const int modelClass = (int) mixerTree->localPrefs->xmodel->getIndex();

    // Nothing happens when the preference already matches the class in use.
    if (modelClass == currentModelClass.load())
        return;

    currentModelClass = modelClass;
    windowFunctions().rebuildRoutingPages();

    // The channel area's current tab depends on the model class too.
    if (auto* area = findChannelArea (owner))
        area->changeListenerCallback (nullptr);

    // The section is laid out and drawn again because the recorder panel depends on the class
    // through hasRecorder.
    resized();
    repaint();
}

void MainSection::applyGuiScale()
{
    const float scale = mixerTree->localPrefs->guiscale->getDisplayValue();
    windowFunctions().applyGuiScale (owner, scale);
    // The resize button is lit for any scale other than 1.0.
    resizeButton.setToggleState (scale < 1.0f || scale > 1.0f, juce::dontSendNotification);
}

void MainSection::showMeters (const ChangeEntry& entry)
{
    // Only group 1 entries with data hold meter values. The entry index is the bank number.
    if (entry.group != 1 || entry.data == nullptr)
        return;

    const auto* v = static_cast<const MeterValue*> (entry.data);
    const int bank = entry.index;

    if (bank == mainLevelBank && layer <= mainLayer)
    {
        // On layers up to the main, the fader reads slot layer + 26, so layer 3 reads v[29]. The
        // main layer also sets the second level from v[37].
        masterStrip.fader.setLevel (0, v[layer + 26]);

        if (layer == mainLayer)
            masterStrip.fader.setLevel (1, v[37]);
    }
    else if (bank == dcaMeterBank && layer >= firstDcaLayer)
    {
        // Layers from firstDcaLayer read their offset from it, so the first of them reads v[0].
        masterStrip.fader.setLevel (0, v[layer - firstDcaLayer]);
    }
    else if (bank == mainReductionBank)
    {
        // Layers 0-5 read v[32] to v[37] and the main layer reads v[38]. Other layers leave the
        // reduction meter unchanged.
        if (layer < 6)
            reductionMeter.setLevel (0, v[layer + 32]);
        else if (layer == mainLayer)
            reductionMeter.setLevel (0, v[38]);
    }
}

//==============================================================================
void MainSection::buttonClicked (juce::Button* button)
{
    if (mixerTree == nullptr || localTree == nullptr)
        return;

    const auto mods = juce::ModifierKeys::currentModifiers;
    // Modifiers are read at click time. Ctrl or a right click picks the alternate action for
    // effect slots and thumbnails, and every other button acts the same either way.
    const bool alternate = mods.isCtrlDown() || mods.isRightButtonDown();

    if (alternate)
    {
        // An effect slot then only shows the effects tab; its window stays as it is.
        for (size_t k = 0; k < effectSlots.size(); ++k)
        {
            if (button == &effectSlots[k])
            {
                showTab (effectsTab);
                // The click has already toggled the slot, so its lit state is set back from the
                // window preference.
                showWindowState (effectSlots[k], (WindowKey) ((int) WindowKey::fx1 + (int) k));
                return;
            }
        }

        // A thumbnail switches its section instead of visiting it.
        for (auto* thumbnail : { &eqThumbnailButton, &dynamicsThumbnailButton })
        {
            if (button == thumbnail)
            {
                // An alternate click on a thumbnail with nothing attached does nothing.
                if (thumbnail->getParam() != nullptr)
                    thumbnail->toggleParam();
                return;
            }
        }
    }

    if (button == &dynamicsThumbnailButton || button == &eqThumbnailButton)
    {
        showTab (button == &dynamicsThumbnailButton ? compressorTab : eqTab);
        // The master channel is also selected, so the tab just shown edits it.
        localTree->chan->selidx->setIndex (masterChannel());
    }
    else if (button == &setupButton)
    {
        windowFunctions().showSetupWindow (setupButton.getToggleState());

        // Modal components are raised after the setup window changes, so an open dialog stays
        // above it.
        if (auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating())
            modal->bringModalComponentsToFront();
    }
    else if (button == &inOutButton)
    {
        windowFunctions().showRoutingWindow (inOutButton.getToggleState());
    }
    else if (button == &utilityButton)
    {
        // The utility selector opens as a call-out beside the button. The box takes ownership of
        // the selector.
        juce::CallOutBox::launchAsynchronously (std::make_unique<Cutilityselect> (owner), utilityButton.getScreenBounds(), nullptr);
    }
    else if (button == &snapshotButton)
    {
        if (isConnected())
        {
            windowFunctions().showSceneWindow (snapshotButton.getToggleState());
        }
        else
        {
            // Offline, the button is set back from the window preference and a warning is shown.
            showWindowState (snapshotButton, WindowKey::snap);
            dialogs().tell ({ "Snapshot control not available!", "Go online...", {}, DialogRequest::Icon::warning });
        }
    }
    else if (button == &recorderButton)
    {
        if (isConnected())
            windowFunctions().showRecorderWindow (recorderButton.getToggleState());
        else
            showWindowState (recorderButton, WindowKey::rec);
    }
    else if (button == &resizeButton)
    {
        windowFunctions().showGuiScaleSelect (resizeButton, owner);
    }
    else if (button == &presetButtons[0])
    {
        // Save resets copy and paste: the paste button goes dark and the copied channel is
        // forgotten.
        openPresetSelect (0, currentTab());
        setPasteLit (false);
        copiedChannel = -1;
    }
    else if (button == &presetButtons[1])
    {
        openPresetSelect (1, currentTab());
    }
    else if (button == &presetButtons[2])
    {
        copyChannel();
    }
    else if (button == &presetButtons[3])
    {
        pasteChannel();
    }
    else if (button == &snapshotPrevious || button == &snapshotNext)
    {
        // The local number steps by one either way and that slot is shown. The mixer's snapshot
        // changes only through load.
        localTree->scenes->number->step (button == &snapshotPrevious ? -1 : 1);
        showSnapshot();
    }
    else if (button == &snapshotLoad)
    {
        loadSnapshot();
    }
    else if (button == &clearSolo)
    {
        clearAllSolos();
    }
    else
    {
        // Layer, transport and effect slot clicks fall through to clickedInRow.
        clickedInRow (button);
    }
}

void MainSection::clickedInRow (juce::Button* button)
{
    for (int i = 0; i < layerCount; ++i)
    {
        if (button != &layerButtons[(size_t) i])
            continue;

        setLayer (i);

        // A selected bus, effect send or main follows the layer; a DCA layer leaves the selection.
        auto& selidx = *localTree->chan->selidx;

        // With a bus selected, clicking the main layer moves the selection to the main's channel.
        // A selected channel below firstBus keeps its selection.
        if (layer <= mainLayer && selidx.getIndex() >= ChannelIndex::firstBus)
            selidx.setIndex (masterChannel());
        return;
    }

    // A transport button's index is its command, 0 to 4, in the order of transportPictures.
    for (size_t k = 0; k < transportButtons.size(); ++k)
        if (button == &transportButtons[k])
            transportCommand ((int) k);

    // A plain click on an effect slot opens or closes its effect window by the slot's new toggle
    // state.
    for (size_t k = 0; k < effectSlots.size(); ++k)
        if (button == &effectSlots[k])
            windowFunctions().showEffectWindow ((int) k, effectSlots[k].getToggleState());
}

int MainSection::currentTab() const
{
    if (auto* area = findChannelArea (owner))
        return area->getCurrentTab();

    // Without the channel area the tab it wrote last.
    return localTree != nullptr ? (int) localTree->chntab->getIndex() : 0;
}

void MainSection::showTab (int tab)
{
    // Does nothing when no channel area is found.
    if (auto* area = findChannelArea (owner))
        area->setCurrentTab (tab);
}

void MainSection::showWindowState (juce::Button& button, WindowKey key)
{
    // A click that opened nothing must not leave its button lit.
    button.setToggleState (mainIsOn (mixerTree->localPrefs->windows[(int) key]->actpage), juce::dontSendNotification);
}

void MainSection::copyChannel()
{
    presetFunctions().copyChannel();
    // The copied channel is the one selected at the time of the copy. The lit paste button marks
    // that a paste is possible.
    copiedChannel = (int) localTree->chan->selidx->getIndex();
    setPasteLit (true);
}

void MainSection::pasteChannel()
{
    // Paste works only while the button is lit, that is, after a copy and before a save.
    if (! presetButtons[3].getToggleState())
        return;

    auto& scope = localTree->chan->pastescope;
    const int tab = currentTab();
    const int only = tab >= 0 && tab < FaderSection::tabCount ? pasteScopeOfTab[tab] : -1;

    // All scope flags are cleared and then set by tab. On tab 5 only flag 4 is set; on tab 0 or 8,
    // all six are set.
    for (auto* flag : scope)
        flag->setIndex (0);

    for (int f = 0; f < 6; ++f)
        if (only < 0 || f == only)
            scope[f]->setIndex (1);

    // The paste selector opens at the paste button with the copied channel, or -1 if a save
    // cleared it.
    presetFunctions().openPasteSelect (presetButtons[3], copiedChannel);
}

void MainSection::clearAllSolos()
{
    if (isConnected())
    {
        // Sent at once, also when the switch reads 1 already: the mixer resets it itself.
        auto& clear = *mixerTree->action->clearsolo;
        clear.setIndex (1);
        sendParamNow (clear);
        return;
    }

    // Offline, every local solo switch is cleared directly.
    for (auto* sw : mixerTree->stat->soloSwitches)
        sw->setIndex (0);
}

void MainSection::openPresetSelect (int mode, int tab)
{
    // Mode 0 anchors the selector at the save button and any other mode at the load button.
    presetFunctions().openPresetSelect (presetButtons[mode == 0 ? 0 : 1], mode, tab);
}

void MainSection::setPasteLit (bool lit)
{
    presetButtons[3].setToggleState (lit, juce::dontSendNotification);
}

void MainSection::showSnapshot()
{
    if (mixerTree == nullptr || localTree == nullptr)
        return;

    const int number = (int) localTree->scenes->number->getIndex();
    // Scene numbers start at 1 and slots at 0, so number 5 shows slot 4. An out-of-range number
    // leaves shownSnapshot out of range, and loadSnapshot then refuses it.
    shownSnapshot = number - 1;

    if (shownSnapshot < 0 || shownSnapshot >= Csnapshot::slotCount)
        return;

    // The name is coloured as current when the local number equals the mixer's snapshot index.
    const bool current = number == (int) mixerTree->snap->index->getIndex();
    snapshotName.setColour (juce::TextEditor::textColourId, juce::Colour (current ? currentSnapshotColour : otherSnapshotColour));
    snapshotName.clear();
    snapshotName.setText (textOf (mixerTree->snap->slots[shownSnapshot]->slotName), false);
}

void MainSection::loadSnapshot()
{
    if (mixerTree == nullptr || shownSnapshot < 0 || shownSnapshot >= Csnapshot::slotCount)
        return;

    const auto name = textOf (mixerTree->snap->slots[shownSnapshot]->slotName);

    // An empty slot is never loaded.
    if (name.isEmpty())
        return;

    const int number = shownSnapshot + 1;

    // With the third confirm preference on, the user is asked first, and any answer other than 0
    // cancels the load.
    if (mainIsOn (mixerTree->localPrefs->confirm[2]))
    {
        DialogRequest question { "Load snapshot: ", juce::String (number) + ": " + name, { "Ok", "Cancel" },
                                 DialogRequest::Icon::question };

        if (dialogs().ask (question) != 0)
            return;
    }

    // A load still under way at the mixer drops this one.
    auto& load = *mixerTree->snap->load;

    // Offline, the load is dropped without a message. Online, the slot number is written to the
    // load parameter.
    if (isConnected() && load.getIndex() == 0)
        load.setIndex (number);
}

void MainSection::transportCommand (int command)
{
    if (mixerTree == nullptr)
        return;

    auto& tape = *mixerTree->stat->tape;
    const int state = (int) tape.state->getIndex();
    int next = state;

    // Rewind and forward wind only while playing or paused; otherwise they step the file.
    const bool stepsFile = (command == 2 || command == 3) && ! (state == 1 || state == 2);

    // Stopped with command 3, the next file is selected and the state stays 0. While playing, the
    // same command goes through applyTransportKey.
    if (stepsFile)
        stepFile (command == 2 ? -1 : 1);
    else
        next = tapetransport::applyTransportKey (state, command);

    // The state is written even when unchanged, and the pictures follow the value read back.
    tape.state->setIndex (next);
    showTransportState ((int) tape.state->getIndex());
}

void MainSection::stepFile (int direction)
{
    auto& stat = *mixerTree->stat;
    // The scan is limited to the lower of the mixer's entry count and the table size.
    const int count = juce::jmin ((int) stat.usbCount->getIndex(), (int) Cstate::dirEntryCount);

    // The search walks from the entry next to the current one toward the start or the end and
    // selects the first entry of type 0. When none is found, the current file stays.
    for (int i = currentUsbEntry + direction; i >= 0 && i < count; i += direction)
    {
        if (stat.dirEntries[i]->type->getIndex() == 0)   // "FILE"
        {
            selectEntry (i);
            return;
        }
    }
}

void MainSection::selectEntry (int entry)
{
    if (mixerTree == nullptr || entry < 0 || entry >= Cstate::dirEntryCount)
        return;

    auto& stat = *mixerTree->stat;
    // The USB path is formatted into a zeroed buffer one larger than the longest tape text.
    char path[longestTapeFile + 1] = {};
    stat.usbPath->format (path, sizeof (path));
    std::string text (path);

    // A slash is added between path and name only when the path is not empty, lacks a trailing
    // slash and is under 255 characters.
    if (! text.empty() && text.back() != '/' && text.size() < longestTapeFile)
        text += '/';

    text += textOf (stat.dirEntries[entry]->entryName).toStdString();

    // The joined text is cut to 255 characters before the tape file parses it.
    if (text.size() > longestTapeFile)
        text.resize (longestTapeFile);

    stat.tape->file->parseText (text.c_str());
    currentUsbEntry = entry;
}

void MainSection::showTransportState (int state)
{
    const bool stopped = state == 0;
    // Play and record switch their pressed pictures to pause looks in the states the transport
    // helpers choose. While stopped, rewind and forward show previous and next pictures, matching
    // the file stepping in transportCommand.
    setPictures (transportButtons[1], { "transport.play.normal", tapetransport::showsPausePicture (state) ? "recorder.pause.lit" : "transport.play.pressed" });
    setPictures (transportButtons[4], { "transport.record.normal",
                                        tapetransport::showsRecordPausePicture (state) ? "recorder.recordPause.lit" : "transport.record.pressed" });
    setPictures (transportButtons[2], stopped ? PictureRow { "recorder.previous.normal", "recorder.previous.pressed" } : transportPictures[2]);
    setPictures (transportButtons[3], stopped ? PictureRow { "recorder.next.normal", "recorder.next.pressed" } : transportPictures[3]);

    // Setting pictures resizes the buttons.
    resized();

    // There is one lamp per transport button, in button order.
    const auto lit = tapetransport::keyLamps (state);

    for (size_t k = 0; k < transportButtons.size(); ++k)
        transportButtons[k].setToggleState (lit[k], juce::dontSendNotification);
}

//==============================================================================
void MainSection::resized()
{
    // Layout uses fixed base-scale pixels. The right column is placed from the width and the mute
    // groups from the height.
    const int w = getWidth();
    const int h = getHeight();

    // 1.
    setupButton.setBounds (5, 36, 36, 36);
    inOutButton.setBounds (45, 36, 36, 36);
    utilityButton.setBounds (85, 36, 36, 36);
    resizeButton.setBounds (125, 36, 36, 36);

    for (int k = 0; k < 4; ++k)
        presetButtons[(size_t) k].setBounds (5 + 40 * k, 88, 36, 36);

    // 2. The snapshot panel exists only while connected.
    const bool connected = isConnected();

    for (juce::Component* c : { (juce::Component*) &snapshotButton, (juce::Component*) &snapshotName, (juce::Component*) &snapshotNumber,
                                (juce::Component*) &snapshotPrevious, (juce::Component*) &snapshotNext, (juce::Component*) &snapshotLoad })
        c->setVisible (connected);

    if (connected)
    {
        snapshotButton.setBounds (125, 140, 36, 36);
        snapshotName.setBounds (5, 140, 116, 19);
        snapshotNumber.setBounds (26, 162, 24, 20);
        snapshotPrevious.setBounds (5, 162, 20, 20);
        snapshotNext.setBounds (51, 162, 20, 20);
        snapshotLoad.setBounds (76, 162, 40, 20);
    }

    // 3. The recorder panel only on the models that have a recorder.
    const bool recorder = connected && hasRecorder();

    // The transport buttons hide with the panel, so their clicks cannot reach transportCommand
    // while it is hidden.
    recorderButton.setVisible (recorder);
    recorderFile.setVisible (recorder);
    recorderProgress.setVisible (recorder);

    for (auto& b : transportButtons)
        b.setVisible (recorder);

    if (recorder)
    {
        recorderButton.setBounds (125, 192, 36, 36);
        recorderFile.setBounds (5, 192, 116, 19);
        recorderProgress.setBounds (5, 208, 116, 6);

        for (int k = 0; k < 5; ++k)
            transportButtons[(size_t) k].setBounds (5 + 23 * k, 218, 20, 20);
    }

    // 4.
    dynamicsThumbnailButton.setBounds (w - 45, 287, 43, 32);
    // The EQ button covers both EQ thumbnails. The dynamics button covers the dynamics thumbnail
    // and the reduction meter beside it.
    eqThumbnailButton.setBounds (w - 45, 251, 43, 32);
    panBar.setBounds (w - 45, 323, 43, 19);
    eqThumbnail.setBounds (w - 45, 251, 43, 32);
    geqThumbnail.setBounds (w - 45, 251, 43, 32);
    dynamicsThumbnail.setBounds (w - 45, 287, 39, 32);
    reductionMeter.setBounds (w - 6, 287, 4, 32);
    masterStrip.setBounds (w - 47, 342, 47, 370);

    automix[0].setBounds (20, 272, 22, 22);
    automix[1].setBounds (78, 272, 22, 22);
    automixLocks[0].setBounds (19, 298, 12, 12);
    automixLocks[1].setBounds (90, 298, 12, 12);

    clearSolo.setBounds (26, 381, 70, 24);

    // The main layer button spans the full column. Buses follow in pairs, even layers on the left
    // and odd on the right, in rows 30 pixels apart.
    layerButtons[(size_t) mainLayer].setBounds (8, 420, 105, 26);

    for (int k = 0; k < 3; ++k)
    {
        layerButtons[(size_t) (2 * k)].setBounds (8, 450 + 30 * k, 41, 26);
        layerButtons[(size_t) (2 * k + 1)].setBounds (72, 450 + 30 * k, 41, 26);
    }

    for (int k = 0; k < 4; ++k)
    {
        // Each effect layer button has its slot to its right. DCA buttons sit in a row at y 332,
        // and mute groups in a row 44 pixels above the bottom.
        layerButtons[(size_t) (6 + k)].setBounds (8, 540 + 30 * k, 40, 26);
        effectSlots[(size_t) k].setBounds (48, 540 + 30 * k, 65, 26);
        layerButtons[(size_t) (firstDcaLayer + k)].setBounds (8 + 27 * k, 332, 24, 24);
        muteGroups[(size_t) k].setBounds (8 + 27 * k, h - 44, 24, 24);
    }
}

void MainSection::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    // 1.
    g.fillAll (juce::Colour (0xff2f2f2f));

    // The logo is scaled into a 106 by 33 area centred 4 pixels right of the middle.
    if (logo.isValid())
        g.drawImage (logo, w / 2 - 53 + 4, 2, 106, 33, 0, 0, logo.getWidth(), logo.getHeight());

    // 2.
    if (localTree == nullptr || localTree->chan->selidx->getIndex() != masterChannel())
    {
        // The thumbnail area is darkened while any channel other than the master is selected, or
        // when there is no local tree.
        g.setColour (juce::Colour (darkButton));
        g.fillRect (w - 47, 250, 47, 91);
    }

    // 3.
    g.setColour (juce::Colour (0xff8a8a8a));
    g.fillRect (0, 0, 2, h);

    // 4.
    if (masterStrip.isSelected())
    {
        // A selected master strip gets a lighter fill and an accent frame over the thumbnail area.
        // Otherwise layers up to the main get a darker fill, and other layers keep what the
        // earlier steps drew.
        g.setColour (juce::Colour (0xff3e3e3e));
        g.fillRect (w - 46, 251, 45, 93);
        g.setColour (juce::Colour (mainAccent));
        drawPixelFrame (g, { w - 47, 250, 47, 94 });
    }
    else if (layer <= mainLayer)
    {
        g.setColour (juce::Colour (0xff212121));
        g.fillRect (w - 47, 250, 47, 94);
    }

    // 5.
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.setColour (juce::Colour (captionGrey));
    g.drawText ("DCA GROUPS", 4, 314, 112, 18, juce::Justification::centred, false);
    g.drawText ("MUTE GROUPS", 4, h - 19, 112, 18, juce::Justification::centred, false);
    g.drawText ("Select", 43, 358, 100, 18, juce::Justification::centredLeft, false);
    g.fillRect (8, 365, 30, 2);
    g.fillRect (w - 81, 365, 30, 2);

    // 6.
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (9, 250, 102, 62);
    g.setColour (juce::Colour (0xff464646));
    drawPixelFrame (g, { 8, 249, 104, 64 });
    g.setColour (juce::Colour (captionGrey));
    g.drawText ("AUTO MIX", 4, 252, 112, 18, juce::Justification::centred, false);

    // 7.
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Active", 4, 274, 112, 18, juce::Justification::centred, false);
    g.drawText ("Last Gate", 4, 294, 112, 18, juce::Justification::centred, false);

    const char* const topCaptions[4] = { "Setup", "In/Out", "Utility", "Resize" };
    const char* const presetCaptions[4] = { "Save", "Load", "Copy", "Paste" };

    for (int k = 0; k < 4; ++k)
    {
        g.drawText (topCaptions[k], 5 + 40 * k, 70, 36, 16, juce::Justification::centred, false);
        g.drawText (presetCaptions[k], 5 + 40 * k, 122, 36, 16, juce::Justification::centred, false);
    }

    if (isConnected())
    {
        g.drawText ("Snapshot", 118, 174, 46, 16, juce::Justification::centred, false);

        if (hasRecorder())
            g.drawText ("Recorder", 118, 226, 46, 16, juce::Justification::centred, false);
    }

    // The steps below read the mixer tree, so without it only the static parts are drawn.
    if (mixerTree == nullptr)
        return;

    // 8. The effect slots show the type of their unit.
    for (int k = 0; k < 4; ++k)
    {
        auto* unit = mixerTree->fxUnits[k];

        if (unit == nullptr || unit->type == nullptr || ! effectTiles.isValid())
            continue;

        // The type index is clamped to 0-60 and mapped through EffectTypeOrder to a tile. Tiles
        // are stacked 67 pixels apart, so tile 3's source starts at y 201, and each is drawn into
        // a 64 by 18 area.
        const int typeIndex = juce::jlimit (0, 60, (int) unit->type->getIndex());
        const int tile = EffectTypeOrder[typeIndex];
        g.drawImage (effectTiles, 49, 544 + 30 * k, 64, 18, 0, tile * 67, 240, 67);
    }

    // 9. Bus pairs: colour bars and the link mark of linked pairs.
    for (int p = 0; p < 3; ++p)
    {
        // Pairs start at firstBus. The left channel's bar is at the left edge and its partner's
        // near the right, with the link mark between them when the left strip's link is on.
        const int left = ChannelIndex::firstBus + 2 * p;
        g.setColour (colourOf (left));
        g.fillRect (4, 453 + 30 * p, 3, 20);
        g.setColour (colourOf (left + 1));
        g.fillRect (w - 52, 453 + 30 * p, 3, 20);

        auto* strip = mainStripOf (left);

        if (strip != nullptr && mainIsOn (strip->link) && linkMark.isValid())
            g.drawImage (linkMark, 48, 451 + 30 * p, 24, 24, 0, 0, linkMark.getWidth(), linkMark.getHeight());
    }

    // 10.
    for (int k = 0; k < 4; ++k)
    {
        // Four colour bars for the channels from firstFxSend, beside the rows of the effect layer
        // buttons.
        g.setColour (colourOf (ChannelIndex::firstFxSend + k));
        g.fillRect (4, 543 + 30 * k, 3, 20);
    }
}
