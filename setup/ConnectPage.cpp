/*
 * Builds the connection page's controls and device table, gives each one fixed bounds through a
 * placement table, and paints the static captions, the status line and the selected mixer's
 * firmware and hardware texts. The constructor runs before the mixer and local trees exist.
 * bindToTrees ties the auto-connect, auto-sync and name controls to the preferences once both
 * trees are present, and it does this only once; resized and the change handler both call it.
 * paint reads the local tree's network node on every call and refreshes the status line. While the
 * status is searching, it also resets the last mixer's version, model and name texts to a dash.
 */
#include "ConnectPage.h"

#include "ConnectionRules.h"
#include "ControlMakers.h"
#include "FirmwareUpdateWindow.h"
#include "InterfaceTable.h"
#include "SetupPageLook.h"

#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/mixer/PrefsNodes.h"

#include <algorithm>

namespace
{
    // Colour values passed to juce::Colour. accent marks the status line, the caret and
    // highlighted text; well fills the editors and the painted panel behind the table.
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 textGrey = 0xffaaaaaa;
    constexpr juce::uint32 outline = 0xff464646;
    constexpr juce::uint32 well = 0xff111111;

    /** The characters a mixer's name may hold. */
    constexpr const char* nameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz \n"
                                           "0123456789.:_-,!#$%&'()*+[]?";

    /** The offline models, by item: text and the model class it stands for (item id = class). */
    const char* const offlineModels[] = { "Kite", "Lark", "Wren" };

    using setuplook::Text;

    // Captions that paint draws through setuplook::drawTexts, each with its bounds in page pixels.
    // They are painted rather than being components, so the placement table does not move them.
    const Text texts[] = {
        { "Select Mixer from list", { 15, 60, 200, 30 } },
        { "Status:", { 336, 60, 90, 30 } },
        { "Offline Mixer Model:", { 336, 86, 200, 25 } },
        { "Init Mixer Settings:", { 336, 180, 200, 25 } },
        { "Version 1.8", { 480, 304, 120, 25 } },
    };

    // Dereferences the local tree unconditionally, so every caller needs localTree to be set
    // first, as paint checks before using it.
    Csetnetwork& network() { return *localTree->setup->network; }

    // Applies font, text colour and justification in one call, so all labels on the page are
    // styled the same way.
    void styleLabel (juce::Label& label, const juce::Font& font, juce::uint32 colour, juce::Justification justification)
    {
        label.setFont (font);
        label.setColour (juce::Label::textColourId, juce::Colour (colour));
        label.setJustificationType (justification);
    }

    // A new Font is built on each call: headings use the bold face, the address and status labels
    // the smaller one.
    juce::Font headingFont() { return juce::Font ("Arial", 16.0f, juce::Font::bold); }
    juce::Font smallFont()   { return juce::Font (14.0f); }
}

// The table and controls are built before the placements list is filled, because the list takes
// offlineModel.get(), mixerToPc.get() and pcToMixer.get(), which are null until buildControls
// creates them.
ConnectPage::ConnectPage()
{
    buildTable();
    buildControls();

    placements = {
        { &manualAddress, 15, 20, 160, 25 },
        { &manualIpButton, 204, 20, 100, 25 },
        { &rescanButton, 204, 54, 100, 25 },
        { &table, 15, 86, 290, 178 },
        { &renameButton, 15, 272, 100, 25 },
        { &mixerName, 144, 272, 160, 25 },
        { &updateFirmwareButton, 15, 302, 100, 25 },
        { &connectionHeading, 320, 0, 120, 25 },
        { &autoConnect, 336, 22, 106, 25 },
        { &autoSync, 336, 42, 100, 25 },
        { &connectButton, 480, 32, 100, 25 },
        { &statusLine, 386, 58, 200, 30 },
        { offlineModel.get(), 520, 88, 60, 25 },
        { &syncHeading, 320, 110, 120, 30 },
        { mixerToPc.get(), 336, 138, 120, 18 },
        { pcToMixer.get(), 336, 156, 120, 18 },
        { &synchronizeButton, 480, 143, 100, 25 },
        { &initializeButton, 480, 180, 100, 25 },
        { &computerHeading, 320, 210, 200, 30 },
        { &addressesLabel, 330, 230, 100, 30 },
    };

    // The address labels stack 15 pixels apart from y 230: with ownAddressCount 5 they land at
    // 230, 245, 260, 275 and 290.
    for (int i = 0; i < ownAddressCount; ++i)
        placements.add (&ownAddressLabels[(size_t) i], 474, 230 + 15 * i, 100, 30);

    // Until the first layout the address labels sit where the page first drew them.
    for (int i = 0; i < ownAddressCount; ++i)
        ownAddressLabels[(size_t) i].setBounds (460, 240 + 15 * i, 100, 30);

    // Filling the labels here lets them show before any layout; resized applies the placements and
    // fills them again.
    showOwnAddresses();
    setSize (pageWidth, pageHeight);
}

ConnectPage::~ConnectPage()
{
    // The table holds this page as its model, so the model is cleared before the page's members
    // are destroyed.
    table.setModel (nullptr);
}

void ConnectPage::buildTable()
{
    auto& header = table.getHeader();
    const int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                    | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;

    // The FW column starts narrower than its minimum: the first drag widens it.
    header.addColumn ("No", 1, 20, 15, 30, columnFlags);
    // After the id come the initial, minimum and maximum widths. The ids 1 to 5 are the columnId
    // values that paintCell, sortOrderChanged and getColumnAutoSizeWidth receive.
    header.addColumn ("Model", 2, 55, 30, 70, columnFlags);
    header.addColumn ("IP", 3, 105, 50, 120, columnFlags);
    header.addColumn ("Name", 4, 105, 70, 160, columnFlags);
    header.addColumn ("FW", 5, 50, 80, 180, columnFlags);

    table.setHeaderHeight (24);
    header.setColour (juce::TableHeaderComponent::textColourId, juce::Colour (textGrey));
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff212121));
    table.setColour (juce::ListBox::outlineColourId, juce::Colour (outline));
    table.setColour (juce::ListBox::textColourId, juce::Colour (textGrey));
    table.setOutlineThickness (1);
    addAndMakeVisible (table);
}

void ConnectPage::buildControls()
{
    // The look of a plain framework editor: indents of 4, nothing selected as it takes the focus.
    manualAddress.setName ("text editor");
    manualAddress.setIndents (4, 4);
    manualAddress.setSelectAllWhenFocused (false);
    // Return does the same as the Manual IP button. The filter allows only digits and dots, at
    // most 15 characters, which is exactly the length of 255.255.255.255.
    manualAddress.onReturnKey = [this] { manualAddressEntered(); };
    manualAddress.setTooltip ("\"xxx.xxx.xxx.xxx\"");
    manualAddress.setInputRestrictions (15, "0123456789.");
    manualAddress.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    manualAddress.setColour (juce::TextEditor::textColourId, juce::Colour (textGrey));
    manualAddress.setColour (juce::TextEditor::backgroundColourId, juce::Colour (well));
    manualAddress.setColour (juce::TextEditor::outlineColourId, juce::Colour (outline));
    manualAddress.setColour (juce::TextEditor::highlightColourId, juce::Colour (outline));
    manualAddress.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (accent));
    manualAddress.setColour (juce::CaretComponent::caretColourId, juce::Colour (accent));
    addAndMakeVisible (manualAddress);

    // Pairs each button with its caption, so the loop gives all seven the same text, listener and
    // visibility.
    struct Named { xButton* button; const char* text; };

    for (const auto& b : { Named { &manualIpButton, "Manual IP" }, Named { &rescanButton, "Rescan" },
                           Named { &connectButton, "Connect" }, Named { &synchronizeButton, "Synchronize" },
                           Named { &initializeButton, "Initialize" }, Named { &renameButton, "Rename Mixer" },
                           Named { &updateFirmwareButton, "Update FW" } })
    {
        b.button->setButtonText (b.text);
        b.button->addListener (this);
        addAndMakeVisible (b.button);
    }

    updateFirmwareButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff33ff33));
    updateFirmwareButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff33ff33));

    styleLabel (computerHeading, headingFont(), textGrey, juce::Justification::centredLeft);
    styleLabel (addressesLabel, smallFont(), textGrey, juce::Justification::centredLeft);
    styleLabel (statusLine, smallFont(), accent, juce::Justification::centredRight);
    styleLabel (connectionHeading, headingFont(), textGrey, juce::Justification::centredLeft);
    styleLabel (syncHeading, headingFont(), textGrey, juce::Justification::centredLeft);

    for (auto* label : { &computerHeading, &addressesLabel, &statusLine, &connectionHeading, &syncHeading })
        addAndMakeVisible (label);

    // The address labels are added hidden and become visible only when showOwnAddresses gives them
    // a found address.
    for (auto& label : ownAddressLabels)
    {
        label.setName ("local ip address");
        label.setText ("0.0.0.0", juce::dontSendNotification);
        styleLabel (label, smallFont(), textGrey, juce::Justification::centredLeft);
        addChildComponent (label);
    }

    addAndMakeVisible (autoConnect);
    addAndMakeVisible (autoSync);

    mixerToPc = makeToggleButton ("sync to pc");
    pcToMixer = makeToggleButton ("sync to dc");
    mixerToPc->setButtonText ("Mixer -> PC");
    pcToMixer->setButtonText ("PC -> Mixer");

    // Radio group 1 makes the two toggles exclusive: turning one on turns the other off, and both
    // changes reach buttonClicked.
    for (auto* toggle : { mixerToPc.get(), pcToMixer.get() })
    {
        toggle->setRadioGroupId (1);
        toggle->setColour (juce::ToggleButton::textColourId, juce::Colour (textGrey));
        toggle->addListener (this);
        addAndMakeVisible (toggle);
    }

    // Mixer -> PC is the default direction until bindToTrees reads syncdir.
    mixerToPc->setToggleState (true, juce::dontSendNotification);

    offlineModel = makeXCombobox();

    // Item ids start at 1 and equal the index plus one, so Kite is id 1 at index 0;
    // comboBoxChanged stores the index plus one into xmodel.
    for (int i = 0; i < (int) std::size (offlineModels); ++i)
        offlineModel->addItem (offlineModels[i], i + 1);

    offlineModel->setSelectedItemIndex (0, juce::dontSendNotification);
    offlineModel->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff515050));
    offlineModel->setColour (juce::ComboBox::outlineColourId, juce::Colour (outline));
    offlineModel->setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    offlineModel->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    offlineModel->addListener (this);
    addAndMakeVisible (*offlineModel);

    // The name allows at most 24 characters from nameCharacters. The field is added hidden,
    // because it is shown only for a connected mixer.
    mixerName.setInputRestrictions (24, nameCharacters);
    mixerName.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    mixerName.setColour (juce::TextEditor::backgroundColourId, juce::Colour (well));
    mixerName.setColour (juce::TextEditor::outlineColourId, juce::Colour (outline));
    mixerName.setIndents (4, 4);
    addChildComponent (mixerName);

    // With no row selected and no connection these four start disabled; applyControlStates sets
    // them from the status later on.
    for (auto* b : { &connectButton, &synchronizeButton, &updateFirmwareButton, &renameButton })
        b->setEnabled (false);

    // handleMessage calls bindings.refreshFor, which refreshes these three controls from their
    // params when a change entry arrives.
    bindings.add ({ &autoConnect, &autoSync, &mixerName });
}

void ConnectPage::bindToTrees()
{
    // The page is built before the trees; it binds once they are there.
    if (bound || mixerTree == nullptr || localTree == nullptr)
        return;

    // bound is set before the params are attached, so later calls from resized or handleMessage
    // return at once.
    bound = true;
    auto& prefs = *mixerTree->localPrefs;
    autoConnect.setParam (prefs.autoconnect);
    autoSync.setParam (prefs.autosync);
    mixerName.setParam (mixerTree->prefs->mixerName);

    // Binding shows the field; it belongs to a connected mixer only.
    mixerName.setVisible (network().status->getIndex() == 2);

    // xmodel counts from 1 and the combo index from 0: xmodel 3 selects index 2 (Wren), and
    // std::max turns xmodel 0 into index 0.
    offlineModel->setSelectedItemIndex (std::max (prefs.xmodel->getIndex() - 1, 0), juce::dontSendNotification);

    // Only syncdir 1 needs action, since Mixer -> PC is already on. Without notification,
    // buttonClicked does not write syncdir back.
    if (prefs.syncdir->getIndex() == 1)
        pcToMixer->setToggleState (true, juce::dontSendNotification);
}

void ConnectPage::resized()
{
    // Layout comes first, then binding, since the trees may have appeared since construction; the
    // addresses are refreshed on every resize.
    placements.apply();
    bindToTrees();
    showOwnAddresses();
}

void ConnectPage::showOwnAddresses()
{
    const auto addresses = ownAddresses();

    // Labels beyond the addresses found keep what they showed.
    for (int i = 0; i < std::min (ownAddressCount, addresses.size()); ++i)
    {
        auto& label = ownAddressLabels[(size_t) i];
        label.setText (addresses[i], juce::dontSendNotification);
        label.setVisible (true);
    }
}

void ConnectPage::showStatus()
{
    auto& net = network();
    // The status line text comes from the status index together with the network's IP string.
    statusLine.setText (connectrules::statusText (net.status->getIndex(), net.ipaddr->getString()),
                        juce::dontSendNotification);
}

void ConnectPage::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (well));
    // Dark panel behind the list column, 310 pixels wide from x 5; std::max keeps the height from
    // going negative on a page under 10 pixels tall.
    g.fillRect (5, 5, 310, std::max (0, getHeight() - 10));

    setuplook::drawTexts (g, texts);

    // Before the local tree exists only the static parts are drawn, because network() would
    // dereference it.
    if (localTree == nullptr)
        return;

    const bool rowSelected = selectedRow >= 0;
    auto& net = network();

    g.setColour (juce::Colour (textGrey));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // With no row selected, a run of spaces stands in for the version, so only the prefix shows.
    g.drawText ("Current FW Version: " + (rowSelected ? selected.firmware : juce::String ("      ")),
                144, 300, 200, 20, juce::Justification::centredLeft);

    if (rowSelected)
        g.drawText (connectrules::hardwareText (net.hwvers[0]->getIndex(), net.hwvers[1]->getIndex()),
                    144, 316, 192, 20, juce::Justification::centred);

    // The status line is refreshed on every paint as well as from the change handler.
    showStatus();

    // While searching, the last mixer's texts are gone; each notifies only when it changes.
    if (net.status->getIndex() == 0)
        for (auto* text : { net.version, net.xmodel, net.xname })
            if (juce::String (text->getString()) != "-")
                text->parseText ("-");
}
