// The connection page's discovery half: the device list, its table and the remembered mixer.

#include "ConnectPage.h"

#include "ConnectionRules.h"
#include "MixerDiscovery.h"

#include "link/OscSub.h"
#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** One "Connect to" question at a time, whichever page asks. */
    bool questionOpen = false;

    // Both the local and the mixer tree must exist before any method here runs, because these
    // accessors dereference them directly.
    Csetnetwork& devicesNetwork() { return *localTree->setup->network; }
    Clocalprefs& devicesPrefs() { return *mixerTree->localPrefs; }

    bool devicesConnected() { return osc::LinkState::isConnected(); }
}

bool ConnectPage::isQuestionOpen() noexcept
{
    return questionOpen;
}

//==============================================================================
void ConnectPage::handleXinfoReply (const char* ip, const char* name, const char* model, const char* firmware)
{
    const juce::String address (ip);

    // The address becomes an element tag and the link's target: nothing but an address will do.
    if (! connectrules::isDottedQuad (address))
        return;

    // add reports whether the address was new and which row it now holds; the table is refreshed
    // even for a repeat reply.
    const auto update = devices.add (address, juce::String (name), juce::String (model), juce::String (firmware));
    table.updateContent();
    table.repaint();

    // Only a first reply from a mixer can lead to a connection, and only while nothing is
    // connected and the status is 0 (searching) or 1 (disconnected); a repeat reply or status 2 or
    // 3 ends here.
    if (devicesConnected() || ! update.isNew || devicesNetwork().status->getIndex() >= 2)
        return;

    // Only the remembered mixer is connected or offered, matched by its address or by its name.
    if (! isRemembered (address, juce::String (name)))
        return;

    // If either auto-connect switch is set, the mixer is connected at once without asking; with
    // both at 0 the user is asked instead.
    if (localTree->autoconnsync->getIndex() != 0 || devicesPrefs().autoconnect->getIndex() != 0)
    {
        connectRow (update.row);

        // A connection found again after a loss ends the notice that announced the reconnect;
        // any other box stays open.
        dialogs().dismiss (OscSub::autoReconnectTitle);
        return;
    }

    // A reply that arrives while a question is already on screen asks nothing, so a second mixer
    // is never offered on top of the first.
    if (! questionOpen)
        offerConnection (address);
}

bool ConnectPage::isRemembered (const juce::String& address, const juce::String& name) const
{
    // Either match is enough, so a mixer that now answers from another address is still recognised
    // by its remembered name.
    const juce::String rememberedAddress (devicesPrefs().ipaddr->getString());
    const juce::String rememberedName (devicesPrefs().ipname->getString());

    // An empty remembered text means no mixer is remembered by it.
    return (rememberedAddress.isNotEmpty() && address == rememberedAddress)
        || (rememberedName.isNotEmpty() && name == rememberedName);
}

void ConnectPage::connectRow (int row)
{
    // The current link is dropped before the new row becomes the target, and status 1
    // (disconnected) is set before connectSelected runs.
    disconnect();
    selectDevice (row);
    devicesNetwork().status->setIndex (1);
    connectSelected();
}

void ConnectPage::offerConnection (const juce::String& address)
{
    const int row = devices.rowOf (address);
    // The flag is set before ask and cleared after it, so replies handled while the dialog waits
    // see a question open.
    questionOpen = true;

    const DialogRequest question { "Connect to " + devices.getModel (row),
                                   "NAME: " + devices.getName (row) + ", IP: " + address,
                                   { "Connect", "Cancel" }, DialogRequest::Icon::question };
    const int answer = dialogs().ask (question);
    questionOpen = false;

    // Answer 0 is Connect; Cancel or any other answer falls through to forgetting the mixer.
    if (answer == 0)
    {
        // The list may have been rescanned while the question was open.
        const int rowNow = devices.rowOf (address);

        if (rowNow >= 0)
            connectRow (rowNow);

        return;
    }

    // Declining forgets both the remembered address and the name, so isRemembered fails for this
    // mixer and later replies offer nothing.
    devicesPrefs().ipaddr->parseText ("");
    devicesPrefs().ipname->parseText ("");
}

//==============================================================================
void ConnectPage::selectDevice (int row)
{
    // Out-of-range rows, including -1, leave the selection as it was.
    if (row < 0 || row >= devices.size())
        return;

    selectedRow = row;
    table.selectRow (row);

    selected.model = devices.getModel (row);
    selected.address = devices.getAddress (row);
    selected.name = devices.getName (row);
    selected.firmware = devices.getFirmware (row);

    // The link is pointed at the new address at once, but connecting is a separate step.
    if (auto* link = oscCom)
        link->setMixerAddress (selected.address.toRawUTF8());

    // A model missing from the rules' table yields both flags 0, which is V1 hardware.
    const auto hardware = connectrules::hardwareFlagsOf (selected.model);
    devicesNetwork().hwvers[0]->setIndex (hardware.v2);
    devicesNetwork().hwvers[1]->setIndex (hardware.w);

    repaint();
}

// selectedRow is reset even when nothing was selected, so afterwards no row is drawn as selected.
void ConnectPage::removeDevice()
{
    if (selectedRow >= 0)
    {
        devices.remove (selectedRow);
        table.updateContent();
        table.repaint();
    }

    selectedRow = -1;
}

void ConnectPage::rescan()
{
    // Any live link is dropped first and the connect button is shown off, because the list it came
    // from is about to be cleared.
    if (devicesConnected())
    {
        if (auto* link = oscCom)
            link->disconnect();

        connectButton.setToggleState (false, juce::dontSendNotification);
        table.repaint();
    }

    removeDevice();
    devices.clear();
    table.updateContent();
    table.repaint();

    // While the list is empty, connect, firmware update and rename stay disabled.
    for (auto* b : { &connectButton, &updateFirmwareButton, &renameButton })
        b->setEnabled (false);

    mixerName.setVisible (false);

    discoverMixers();
    repaint();
}

//==============================================================================
int ConnectPage::getNumRows()
{
    return devices.size();
}

void ConnectPage::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool)
{
    // The page's own selection is drawn, not the table's.
    if (row != selectedRow)
        return;

    // The selected row gets a dark fill, with one-pixel accent lines at y 1 and at the bottom edge
    // (height - 1).
    g.fillAll (juce::Colour (0xff3e3e3e));
    g.setColour (juce::Colour (0xff42f2e8));
    g.fillRect (0, 1, width, 1);
    g.fillRect (0, height - 1, width, 1);
}

void ConnectPage::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selectedInTable)
{
    g.setColour (juce::Colour (selectedInTable ? 0xff42f2e8 : 0xffaaaaaa));
    g.setFont (juce::Font());
    // Column ids start at 1 while the device list's text columns start at 0, so column id 2 reads
    // text column 1.
    g.drawText (devices.getText (row, columnId - 1), 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xff8a8a8a));
    g.fillRect (width - 1, 0, 1, height);
    g.fillRect (0, height - 1, width, 1);
}

void ConnectPage::cellClicked (int row, int, const juce::MouseEvent& event)
{
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    // Picking another row while connected drops the link; confirm switch 0 decides whether the
    // user is asked first.
    if (devicesConnected() && row != selectedRow)
    {
        if (devicesPrefs().confirm[0]->getIndex() != 0)
        {
            const DialogRequest question { "Select new device", "Disconnect active device?", { "Disconnect", "Cancel" },
                                           DialogRequest::Icon::question };

            // Any answer other than Disconnect (0) keeps the link and puts the table's highlight
            // back on the page's selected row.
            if (dialogs().ask (question) != 0)
            {
                if (selectedRow >= 0)
                    table.selectRow (selectedRow);

                return;
            }
        }

        disconnect();
        selectDevice (row);
    }
    else if (row != selectedRow)
    {
        selectDevice (row);
    }
    else
    {
        // Clicking the already selected row only restores the table highlight and sends no status
        // notification.
        table.selectRow (row);
        return;
    }

    // This is reached only after the selection changed; the status parameter announces a change
    // even though its value was not set here.
    devicesNetwork().status->notifyChanged();
}

void ConnectPage::cellDoubleClicked (int row, int, const juce::MouseEvent& event)
{
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    // A double click connects without the confirmation a single click may ask for, dropping any
    // live link first.
    if (devicesConnected())
    {
        if (auto* link = oscCom)
            link->disconnect();

        connectButton.setToggleState (false, juce::dontSendNotification);
        table.repaint();
    }

    selectDevice (row);
    connectSelected();
    devicesNetwork().status->notifyChanged();
}

void ConnectPage::sortOrderChanged (int columnId, bool)
{
    // The list keeps the order in which the mixers answered.
    if (columnId != 0)
        table.updateContent();
}

// Example: if the widest text is 50.2 pixels, ceil gives 51, plus 8 is 59; if every text is
// narrower than 32, the result is 40, the same as for an empty list.
int ConnectPage::getColumnAutoSizeWidth (int columnId)
{
    const juce::Font font;
    int widest = 32;

    if (devices.size() == 0)
        return 40;

    for (int row = 0; row < devices.size(); ++row)
        widest = std::max (widest, (int) std::ceil (font.getStringWidthFloat (devices.getText (row, columnId - 1))));

    return widest + 8;
}
