/*
 * Builds one of three network pages (wired port, wireless client, access point) that edit a copy
 * of the preferences in the local tree and compare it with the mixer's preferences. Clicks and
 * typing write into the copy, and showPending lights APPLY and CANCEL while
 * networkapply::networkDiffers finds a difference. apply commits the fields, lets
 * networkapply::decide check the copy, copies the page's part into the mixer and may send updnet
 * to make the mixer re-apply its network. handleMessage and cancel pull the mixer's values back
 * into the copy; the address fields edit texts of the local network node, which are parsed into
 * and formatted from the copy's octets.
 */
#include "LanSetup.h"

#include "NetworkApply.h"
#include "SetupPageLook.h"

#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/mixer/ActionNode.h"
#include "model/mixer/MixerTree.h"
#include "model/mixer/PrefsNodes.h"
#include "model/queue/LinkState.h"
#include "model/services/Dialogs.h"

#include <algorithm>
#include <iterator>

namespace
{
    // The page kinds; apply also sends kind + 1 as the updnet index, so 1, 2 or 3.
    constexpr int kindLan = 0;
    constexpr int kindClient = 1;
    constexpr int kindAccessPoint = 2;

    // Indexed by mode button; the button's index is the value stored in lanMode or isMode.
    const char* const modeTexts[] = { "STATIC", "DHCP", "DHCP Server" };
    // Indexed by security button and by the security index in the copy; index 0 needs no key, so
    // the key row stays hidden for it.
    const char* const securityTexts[] = { "OPEN", "WEP", "WPA", "WPA2", "WPA3" };
    // Combo box ids run 1 to 11 because an id of 0 means no selection; the id is stored as the
    // channel index unchanged.
    constexpr int channelCount = 11;
    // The highest security index the access point stores, whatever button was clicked.
    constexpr int accessPointMaxSecurity = 3;

    /** The mixer gets the copied values through the queue before it is told to re-apply them. */
    constexpr int reapplyDelayMs = 200;

    const char* const addressCharacters = "0123456789.";
    constexpr int addressLength = 16;
    constexpr int ssidLength = 32;
    constexpr int keyLength = 64;

    juce::Font fieldFont() { return juce::Font ("Arial", 16.0f, juce::Font::plain); }

    // The local network node: its lanip and isip texts back the address fields, and hwvers sets
    // how many security buttons show.
    Csetnetwork& lanSetupNetwork() { return *localTree->setup->network; }

    /** The rows of the page's captions: the heading and the labels every kind always shows. */
    using setuplook::Text;

    // Each row is a caption, its bounds and, for the first row, the heading flag.
    const Text lanTexts[] = {
        { "LAN Settings:", { 50, 15, 200, 30 }, true },
        { "LAN Mode", { 70, 56, 160, 30 } },
        { "IP Address", { 70, 96, 160, 30 } },
        { "Subnet Mask", { 70, 136, 160, 30 } },
        { "Gateway", { 70, 176, 160, 30 } },
    };

    const Text clientTexts[] = {
        { "WLAN Settings:", { 50, 15, 200, 30 }, true },
        { "Security", { 80, 56, 160, 30 } },
        { "SSID", { 80, 96, 160, 30 } },
        { "Mode", { 80, 176, 160, 30 } },
        { "IP Address", { 80, 216, 160, 30 } },
        { "Subnet Mask", { 80, 256, 160, 30 } },
        { "Gateway", { 80, 296, 160, 30 } },
    };

    const Text accessPointTexts[] = {
        { "Access Point Settings:", { 50, 15, 220, 30 }, true },
        { "Security", { 80, 56, 160, 30 } },
        { "SSID", { 80, 96, 160, 30 } },
        { "WLAN Channel", { 80, 176, 160, 30 } },
    };

    // Drawn by paint only when the page's security index is above 0; WEP (index 1) gets the
    // 13-character hint, the others the 8-character one.
    const Text keyLabel { "KEY", { 80, 136, 160, 30 } };
    const Text wepHint { "(exactly 13 char.)", { 200, 158, 200, 20 }, false, juce::Justification::centredRight };
    const Text wpaHint { "(minimum 8 char.)", { 200, 158, 200, 20 }, false, juce::Justification::centredRight };
}

// An out-of-range kind is clamped: -1 becomes the wired page, 5 the access point.
LanSetup::LanSetup (int pageKind)
    : kind (std::clamp (pageKind, kindLan, kindAccessPoint))
{
    const bool wireless = kind != kindLan;

    // Every mode button gets the listener, but only the visible ones can be clicked: all three on
    // the wired page, the first two on the client page, none on the access point.
    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        auto& b = modeButtons[i];
        b.setButtonText (modeTexts[i]);
        b.addListener (this);

        // The client has no server mode; the access point no mode at all.
        if ((kind == kindLan) || (kind == kindClient && i < 2))
            addAndMakeVisible (b);
    }

    // Field k binds text k of lanip or isip: address, mask, gateway in that order.
    if (kind != kindAccessPoint)
    {
        const auto& texts = kind == kindLan ? lanSetupNetwork().lanip : lanSetupNetwork().isip;

        for (size_t k = 0; k < addressFields.size(); ++k)
        {
            auto& field = addressFields[k];
            field.setInputRestrictions (addressLength, addressCharacters);
            field.setShowUnit (false);
            addAndMakeVisible (field);
            field.setParam (texts[k]);
        }
    }

    // Security buttons, key field and "Show password" start hidden; resized shows the first
    // securityButtonCount buttons and showKeyRow decides the key row.
    if (wireless)
    {
        for (size_t i = 0; i < securityButtons.size(); ++i)
        {
            securityButtons[i].setButtonText (securityTexts[i]);
            securityButtons[i].addListener (this);
            addChildComponent (securityButtons[i]);
        }

        const bool client = kind == kindClient;
        ssidField.setInputRestrictions (ssidLength, "");
        ssidField.setShowUnit (false);
        addAndMakeVisible (ssidField);
        ssidField.setParam (client ? copy().isSsid : copy().apSsid);

        keyField.setInputRestrictions (keyLength, "");
        keyField.setShowUnit (false);
        keyField.setPasswordCharacter (maskCharacter);
        addChildComponent (keyField);
        keyField.setParam (client ? copy().isKey : copy().apKey);

        showPassword.addListener (this);
        addChildComponent (showPassword);
    }

    // The channel list is always filled but added to the page only for the access point.
    for (int id = 1; id <= channelCount; ++id)
        channelBox.addItem ("Channel " + juce::String (id), id);

    channelBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff515050));
    channelBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff42f2e8));
    channelBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    channelBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    channelBox.addListener (this);

    if (kind == kindAccessPoint)
        addAndMakeVisible (channelBox);

    for (auto* b : { &cancelButton, &applyButton })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }

    // setSize runs resized, which lights the selections and shows the key row, so showPending is
    // the only state set here first.
    showPending();
    setSize (pageWidth, pageHeight);
}

LanSetup::~LanSetup() = default;

Cprefs& LanSetup::copy() const
{
    return *static_cast<Cprefs*> (localTree->setup->prefs);
}

Cprefs& LanSetup::mixer() const
{
    return *mixerTree->prefs;
}

Cparam* LanSetup::security() const
{
    // Null for the wired page; showKeyRow and paint return for that kind before using it.
    return kind == kindClient ? copy().isSecurity : kind == kindAccessPoint ? copy().apSecurity : nullptr;
}

int LanSetup::securityButtonCount() const
{
    // The second hardware-version entry being non-zero raises the count: client 5 instead of 4,
    // access point 4 instead of 2.
    const bool wFlag = lanSetupNetwork().hwvers[1]->getIndex() != 0;

    if (kind == kindClient)
        return wFlag ? 5 : 4;

    if (kind == kindAccessPoint)
        return wFlag ? 4 : 2;

    return 0;
}

//==============================================================================
bool LanSetup::handleMessage (const ChangeEntry& entry)
{
    // Entries of the copy pass too; they change nothing here but still reach showPending below.
    if (entry.kind != changeLocal || entry.group != kindPrefs)
        return false;

    if (isOwnMixerChange (entry.data))
    {
        auto& m = mixer();
        auto& c = copy();

        // A new SSID or key replaces only that text; anything else replaces the whole copy.
        if (entry.data == m.isSsid || entry.data == m.apSsid)
        {
            // Only the SSID or key is copied, so edits not yet applied in the rest of the copy
            // survive.
            const bool client = entry.data == m.isSsid;
            (client ? c.isSsid : c.apSsid)->copyValuesFrom (client ? *m.isSsid : *m.apSsid);
            ssidField.refresh();
        }
        else if (entry.data == m.isKey || entry.data == m.apKey)
        {
            const bool client = entry.data == m.isKey;
            (client ? c.isKey : c.apKey)->copyValuesFrom (client ? *m.isKey : *m.apKey);
            keyField.refresh();
        }
        else
        {
            // Any other value of this page replaces the whole copy, unapplied edits included;
            // resized then re-shows buttons, key row and channel.
            takeMixerValues();
            resized();
            repaint();
        }
    }

    // Runs for every preferences entry, so all three pages follow each other's edits of the shared
    // copy.
    showPending();
    return false;
}

bool LanSetup::isOwnMixerChange (const void* changed) const
{
    if (changed == nullptr)
        return false;

    const auto& m = mixer();
    // True when the pointer is one of the octetCount octet values of the given array.
    const auto isOctet = [changed] (Cparam* const (&octets)[Cprefs::octetCount])
    {
        return std::find (std::begin (octets), std::end (octets), changed) != std::end (octets);
    };

    if (kind == kindLan)
        return changed == m.lanMode || isOctet (m.lanOctets);

    if (kind == kindClient)
        return changed == m.isSsid || changed == m.isKey || changed == m.isSecurity || changed == m.isMode
               || isOctet (m.isOctets);

    // Only the access point is left here, since the constructor clamps the kind.
    return changed == m.apSsid || changed == m.apKey || changed == m.apSecurity || changed == m.apChannel;
}

void LanSetup::takeMixerValues()
{
    copy().copyValuesFrom (mixer());

    // The address fields show the texts, not the octets: they must follow the copy too, or the
    // next change of the network node would read the old texts back into the copy.
    Cprefs::formatLanAddresses (copy(), lanSetupNetwork().lanip);
    // Both address sets are formatted whatever the page's kind, because the copy took all of the
    // mixer's values.
    Cprefs::formatIsAddresses (copy(), lanSetupNetwork().isip);

    for (auto& field : addressFields)
        field.refresh();

    ssidField.refresh();
    keyField.refresh();
}

//==============================================================================
void LanSetup::buttonClicked (juce::Button* button)
{
    if (button == &applyButton)
    {
        apply();
        return;
    }

    if (button == &cancelButton)
    {
        cancel();
        return;
    }

    if (button == &showPassword)
    {
        // A password character of 0 shows the key in plain text.
        keyField.setPasswordCharacter (showPassword.getToggleState() ? 0 : maskCharacter);
        keyField.refresh();
        return;
    }

    for (int i = 0; i < (int) modeButtons.size(); ++i)
    {
        if (button == &modeButtons[(size_t) i])
        {
            // The button's index is the stored mode; a click on the client's hidden third button
            // would change nothing.
            if (kind == kindLan)
                copy().lanMode->setIndex (i);
            else if (kind == kindClient && i < 2)
                copy().isMode->setIndex (i);

            showSelections();
            return;
        }
    }

    for (int i = 0; i < (int) securityButtons.size(); ++i)
    {
        if (button == &securityButtons[(size_t) i])
        {
            if (kind == kindAccessPoint)
                copy().apSecurity->setIndex (std::min (i, accessPointMaxSecurity));
            else if (kind == kindClient)
                copy().isSecurity->setIndex (i);

            // The key row depends on the new index: choosing OPEN hides it, any other shows it.
            showKeyRow();
            showSelections();
            repaint();
            return;
        }
    }
}

void LanSetup::comboBoxChanged (juce::ComboBox* box)
{
    // Id 0 means nothing is selected and leaves the copy alone.
    if (box == &channelBox && channelBox.getSelectedId() > 0)
        copy().apChannel->setIndex (channelBox.getSelectedId());
}

void LanSetup::apply()
{
    // What was typed and not yet committed counts, as if the field had lost its focus first.
    if (kind != kindAccessPoint)
        for (auto& field : addressFields)
            field.commit();

    if (kind != kindLan)
    {
        ssidField.commit();
        keyField.commit();
    }

    // decide looks at the kind, the copy and the mixer's values and says whether the copy may be
    // applied, what to warn about otherwise and whether the mixer must re-apply its network.
    const auto decision = networkapply::decide (kind, copy(), mixer());

    if (! decision.valid)
    {
        showWarning (decision.title, decision.message);
        return;
    }

    // Reached only after a valid decision; a refused apply leaves this flag and the copy as they
    // are.
    localTree->setup->prefschanged->setIndex (0);

    // The address texts are parsed into the copy's octets before the copy goes to the mixer, so
    // the mixer receives the typed addresses.
    if (decision.reapply)
    {
        Cprefs::parseLanAddresses (copy(), lanSetupNetwork().lanip);
        Cprefs::parseIsAddresses (copy(), lanSetupNetwork().isip);
    }

    networkapply::copyPageSubtree (kind, mixer(), copy());

    if (decision.reapply)
    {
        // Blocks the message thread for 200 ms, only when connected, so the copied values are sent
        // before the re-apply command.
        if (osc::LinkState::isConnected())
            juce::Thread::sleep (reapplyDelayMs);

        auto& updnet = *mixerTree->action->updnet;
        // Wired 1, client 2, access point 3.
        updnet.setIndex (kind + 1);
        sendParamNow (updnet);
    }

    // After the copy the page's values match, so the buttons normally go dark unless another page
    // still differs.
    showPending();
}

void LanSetup::cancel()
{
    // Every page value returns to the mixer's, including edits of the other two pages.
    takeMixerValues();
    showPending();
    resized();
    repaint();
}

void LanSetup::showWarning (const char* title, const char* message)
{
    // Modal, with a single "Ok" button and a warning icon.
    DialogRequest box;
    box.title = title;
    box.text = message;
    box.buttons = { "Ok" };
    box.icon = DialogRequest::Icon::warning;
    box.modal = true;
    dialogs().tell (box);
}

//==============================================================================
void LanSetup::showSelections()
{
    // Lights only the button at index; an index out of range lights none.
    const auto light = [] (auto& buttons, int count, int index)
    {
        for (int i = 0; i < count; ++i)
            buttons[(size_t) i].setToggleState (i == index, juce::dontSendNotification);
    };

    // The counts match what each kind can show: 3 modes, 2 client modes with 5 securities, 4
    // access-point securities.
    if (kind == kindLan)
        light (modeButtons, 3, copy().lanMode->getIndex());
    else if (kind == kindClient)
    {
        light (modeButtons, 2, copy().isMode->getIndex());
        light (securityButtons, 5, copy().isSecurity->getIndex());
    }
    else
        light (securityButtons, 4, copy().apSecurity->getIndex());
}

void LanSetup::showPending()
{
    // The comparison covers the whole network part, so a pending edit on one page lights the
    // buttons on all three.
    const bool pending = networkapply::networkDiffers (copy(), mixer());

    for (auto* b : { &cancelButton, &applyButton })
    {
        b->setEnabled (pending);
        b->setToggleState (pending, juce::dontSendNotification);
    }
}

void LanSetup::showKeyRow()
{
    if (kind == kindLan)
        return;

    // Index 0 is OPEN; any other needs a key.
    const bool secured = security()->getIndex() > 0;
    keyField.setVisible (secured);
    showPassword.setVisible (secured);
}

//==============================================================================
void LanSetup::resized()
{
    // The font is set again on every layout, for all three address fields even where they are
    // hidden.
    for (size_t k = 0; k < addressFields.size(); ++k)
    {
        auto& field = addressFields[k];
        field.applyFontToAllText (fieldFont());
        field.setFont (fieldFont());
        field.refresh();
    }

    if (kind == kindLan)
    {
        // The wired page puts address, mask and gateway at y 100, 140 and 180.
        for (int k = 0; k < 3; ++k)
            addressFields[(size_t) k].setBounds (200, 100 + 40 * k, 160, 20);

        modeButtons[0].setBounds (200, 60, 60, 26);
        modeButtons[1].setBounds (270, 60, 60, 26);
        modeButtons[2].setBounds (340, 60, 120, 26);
    }
    else
    {
        for (auto* field : { &ssidField, &keyField })
        {
            field->applyFontToAllText (fieldFont());
            field->setFont (fieldFont());
        }

        ssidField.setBounds (200, 100, 200, 20);
        keyField.setBounds (200, 140, 200, 20);
        showPassword.setBounds (420, 140, 160, 20);
        // The key row is decided again on each layout, after the fields have their bounds.
        showKeyRow();

        // Read again on every layout, so a change of the hardware version shows after the next
        // resize.
        const int shown = securityButtonCount();

        for (int i = 0; i < (int) securityButtons.size(); ++i)
        {
            auto& b = securityButtons[(size_t) i];
            b.setBounds (200 + 70 * i, 60, 60, 26);
            // Buttons past the count are hidden though their bounds are set.
            b.setVisible (i < shown);
        }
    }

    if (kind == kindClient)
    {
        modeButtons[0].setBounds (200, 180, 60, 26);
        modeButtons[1].setBounds (270, 180, 60, 26);

        for (int k = 0; k < 3; ++k)
            addressFields[(size_t) k].setBounds (200, 220 + 40 * k, 160, 20);
    }

    if (kind == kindAccessPoint)
    {
        channelBox.setBounds (200, 180, 100, 26);
        // The async notification makes comboBoxChanged write the same index back later; an index
        // of 0 leaves no selection and is ignored there.
        channelBox.setSelectedId (copy().apChannel->getIndex(), juce::sendNotificationAsync);
    }

    cancelButton.setBounds (450, 20, 60, 26);
    applyButton.setBounds (520, 20, 60, 26);
    showSelections();
}

void LanSetup::paint (juce::Graphics& g)
{
    setuplook::fillWell (g, *this);
    // Lit on every paint as well, so the buttons follow the copy even without a layout.
    showSelections();

    if (kind == kindLan)
    {
        setuplook::drawTexts (g, lanTexts);
        return;
    }

    if (kind == kindClient)
        setuplook::drawTexts (g, clientTexts);
    else
        setuplook::drawTexts (g, accessPointTexts);

    // Not null here, since the wired page has returned above.
    const auto securityIndex = security()->getIndex();

    if (securityIndex > 0)
    {
        setuplook::drawText (g, keyLabel);
        setuplook::drawText (g, securityIndex == 1 ? wepHint : wpaHint);
    }
}
