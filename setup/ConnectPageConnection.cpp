// The connection page's connecting half: the "/status" handshake with its firmware check, the
// buttons, and the change handler that keeps the controls in line with the connection status.

#include "ConnectPage.h"

#include "ConnectionRules.h"
#include "FirmwareUpdateWindow.h"

#include "link/OscSub.h"
#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/ActionNode.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/mixer/PrefsNodes.h"
#include "model/services/Dialogs.h"
#include "model/settings/Settings.h"
#include "setup/files/FileChoice.h"

#include <algorithm>

namespace
{
    // initialiseWaitMs is how long initialise sleeps after sending initall; synchronise pumps
    // messages in slices of transferWaitSliceMs while the transfer thread runs.
    constexpr int initialiseWaitMs = 500;
    constexpr int transferWaitSliceMs = 5;

    // Both accessors dereference their trees unconditionally, so they assume both trees exist.
    Csetnetwork& connectionNetwork() { return *localTree->setup->network; }
    Clocalprefs& prefs() { return *mixerTree->localPrefs; }

    bool isConnected() { return osc::LinkState::isConnected(); }

    void parseInto (Cparam* param, const juce::String& text)
    {
        // parseText takes a C string, so the juce::String is passed as its UTF-8 buffer.
        param->parseText (text.toRawUTF8());
    }
}

//==============================================================================
void ConnectPage::connectSelected()
{
    auto& net = connectionNetwork();

    // Status 1 is disconnected: the selected row's name, firmware and model go into the network
    // node, then the connect request is raised and the button lit.
    if (net.status->getIndex() == 1)
    {
        parseInto (net.xname, selected.name);
        parseInto (net.version, selected.firmware);
        parseInto (net.xmodel, selected.model);
        net.connect->setIndex (1);
        connectButton.setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        // In any other status the link is reset and the button unlit instead.
        if (auto* link = oscCom)
            link->disconnect();

        connectButton.setToggleState (false, juce::dontSendNotification);
    }

    // Only a raised connect request lets the reply through, so in the second case this only
    // wakes the mixer; the next press connects.
    if (auto* link = oscCom)
        link->sendAddress ("/status");
}

void ConnectPage::handleStatusReply (const char* ip, const char* name)
{
    const juce::String address (ip), replyName (name);

    // Ignored unless a row is selected and both the address and the name match it, so a reply from
    // any other mixer changes nothing.
    if (selectedRow < 0 || selected.address.isEmpty() || address != selected.address || replyName != selected.name)
        return;

    // The firmware checked is the selected row's, taken from its xinfo reply; this reply carries
    // only an address and a name.
    if (! connectrules::isSupportedFirmware (selected.firmware))
    {
        dialogs().tell ({ "Incompatible Mixer Firmware!", "Please update to latest version", { "Ok" },
                          DialogRequest::Icon::warning, true });
        return;
    }

    auto& net = connectionNetwork();
    parseInto (net.xname, replyName);
    // The network node gets the name and address before connect is called on the link.
    parseInto (net.ipaddr, address);

    if (auto* link = oscCom)
        link->connect();

    // The link remembers the address; the name makes this the mixer found again next time.
    parseInto (prefs().ipname, replyName);
}

void ConnectPage::disconnect()
{
    if (! isConnected())
        return;

    if (auto* link = oscCom)
        link->disconnect();

    connectButton.setToggleState (false, juce::dontSendNotification);
    table.repaint();
}

void ConnectPage::renameMixer()
{
    // commit writes the typed text into the bound mixerName param before that param is read back
    // below.
    mixerName.commit();

    const juce::String connectedAddress (prefs().ipaddr->getString());

    // The row is renamed only when the address stored in the prefs is in the list; otherwise the
    // name is sent but no row changes.
    if (devices.rowOf (connectedAddress) < 0)
        return;

    devices.rename (connectedAddress, juce::String (mixerTree->prefs->mixerName->getString()));
    table.updateContent();
    table.repaint();
}

//==============================================================================
void ConnectPage::buttonClicked (juce::Button* button)
{
    if (button == &rescanButton)
    {
        rescan();
    }
    else if (button == &connectButton)
    {
        // The one button toggles: while connected it disconnects, otherwise it runs
        // connectSelected.
        if (isConnected())
            disconnect();
        else
            connectSelected();
    }
    else if (button == &synchronizeButton)
    {
        synchronise();
    }
    else if (button == mixerToPc.get() || button == pcToMixer.get())
    {
        // The two form a radio group: the one turned off reports too, and names no direction.
        if (button->getToggleState())
            prefs().syncdir->setIndex (button == pcToMixer.get() ? 1 : 0);
    }
    else if (button == &manualIpButton)
    {
        // Only an address may become the link's target.
        const auto text = manualAddress.getText();

        if (connectrules::isDottedQuad (text))
            if (auto* link = oscCom)
                link->setMixerAddress (text.toRawUTF8());
    }
    else if (button == &renameButton)
    {
        renameMixer();
    }
    else if (button == &initializeButton)
    {
        initialise();
    }
    else if (button == &updateFirmwareButton)
    {
        // A row must be selected, since the update goes to selected.address.
        if (selectedRow >= 0)
            startFirmwareUpdate();
    }
}

void ConnectPage::startFirmwareUpdate()
{
    // Starts where every file chooser does; whatever was picked, the update file is the one of
    // that name with the extension ".update", and a folder picked does nothing.
    static const FileKind updateFile { "Please select update file...", "*.update", "update" };
    const auto chosen = chooseFileToOpen (updateFile);

    if (! chosen.has_value())
        return;

    const auto file = *chosen;

    if (file.existsAsFile())
        rememberFolderOf (file);

    // The check is told whether hwvers[0] is 1 and reports which update-file version is needed
    // when the file does not match.
    switch (firmware::checkFile (file, connectionNetwork().hwvers[0]->getIndex() == 1))
    {
        case firmware::FileCheck::invalid:
            dialogs().tell ({ "Failed to open update file...", "This wasn't a valid file...", {}, DialogRequest::Icon::warning });
            return;

        case firmware::FileCheck::folder:
            return;

        case firmware::FileCheck::needsV1File:
            dialogs().tell ({ "Wrong update file!", "Please use a V1 update file.", {}, DialogRequest::Icon::warning });
            return;

        case firmware::FileCheck::needsV2File:
            dialogs().tell ({ "Wrong update file!", "Please use a V2 update file.", {}, DialogRequest::Icon::warning });
            return;

        case firmware::FileCheck::ok:
            break;
    }

    // One update at a time; the window is modal while its thread runs.
    if (updateWindow != nullptr && updateWindow->isThreadRunning())
        return;

    // A finished earlier window is replaced here; the page owns the new one, so it outlives this
    // call.
    updateWindow = std::make_unique<FirmwareUpdateWindow> (file, selected.address);
    updateWindow->launchThread();
}

void ConnectPage::synchronise()
{
    auto* link = oscCom;

    // Runs only while connected (status 2) and with a link present.
    if (link == nullptr || connectionNetwork().status->getIndex() != 2)
        return;

    // sync is raised first; handleMessage lights the Synchronize button from its change entry.
    connectionNetwork().sync->setIndex (1);
    link->startTransfer();

    // The transfer's progress window is modal; replies and changes are handled meanwhile.
    while (link->isThreadRunning())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (transferWaitSliceMs);
}

void ConnectPage::initialise()
{
    const DialogRequest question { "Initialize ALL settings? ", {}, { "Ok", "Cancel" }, DialogRequest::Icon::question };

    // ask returns the index of the button pressed, so only Ok (0) goes on.
    if (dialogs().ask (question) != 0)
        return;

    if (! isConnected())
    {
        // The editor's own state goes back to its defaults, and so does its settings file.
        setDefaultState();
        saveSettings();
        return;
    }

    // initall is raised and passed to sendParamNow, then the message thread sleeps for
    // initialiseWaitMs before the connection is checked again.
    auto& initall = *mixerTree->action->initall;
    initall.setIndex (1);
    sendParamNow (initall);
    juce::Thread::sleep (initialiseWaitMs);

    // Read the mixer's fresh state back, unless the connection went meanwhile.
    if (connectionNetwork().status->getIndex() == 2)
    {
        // Direction 0 (Mixer -> PC) makes the transfer read the mixer's fresh state back into the
        // editor.
        prefs().syncdir->setIndex (0);
        connectionNetwork().sync->setIndex (1);

        if (auto* link = oscCom)
            link->startTransfer();
    }
}

void ConnectPage::comboBoxChanged (juce::ComboBox* box)
{
    // Ignored while connected; offline, item index 0 to 2 becomes xmodel 1 to 3.
    if (box == offlineModel.get() && ! isConnected())
        prefs().xmodel->setIndex (offlineModel->getSelectedItemIndex() + 1);
}

void ConnectPage::manualAddressEntered()
{
    const auto text = manualAddress.getText();

    if (connectrules::isDottedQuad (text))
        if (auto* link = oscCom)
            link->setMixerAddress (text.toRawUTF8());

    // Selecting all after Return lets the next address typed replace the old one, whether or not
    // it was accepted.
    manualAddress.selectAll();
}

//==============================================================================
void ConnectPage::applyControlStates (int status)
{
    // controlStatesFor decides every flag from the status and whether a row is selected; this
    // method only applies them.
    const auto states = connectrules::controlStatesFor (status, selectedRow >= 0);

    connectButton.setEnabled (states.connect);
    connectButton.setToggleState (states.connectLit, juce::dontSendNotification);
    synchronizeButton.setEnabled (states.synchronize);
    updateFirmwareButton.setEnabled (states.updateFirmware);
    renameButton.setEnabled (states.renameMixer);
    mixerName.setVisible (states.nameFieldVisible);
    rescanButton.setEnabled (states.rescan);
    offlineModel->setEnabled (states.offlineModel);
}

bool ConnectPage::handleMessage (const ChangeEntry& entry)
{
    // Only local change entries matter, and only once both trees exist; the result is false in
    // every case.
    if (entry.kind != changeLocal || localTree == nullptr || mixerTree == nullptr)
        return false;

    // Binding is tried here too, because a change may arrive before the first resize.
    bindToTrees();
    auto& net = connectionNetwork();
    auto& localPrefs = prefs();

    bindings.refreshFor (entry);

    if (entry.data == net.status)
    {
        const int status = net.status->getIndex();

        // When searching (0), the last mixer's texts become "-" and rescan rebuilds the list; any
        // other status only redraws the rows.
        if (status == 0)
        {
            for (auto* text : { net.version, net.xmodel, net.xname })
                text->parseText ("-");

            rescan();
        }
        else
        {
            table.updateContent();
            table.repaint();
        }

        applyControlStates (status);
        showStatus();

        // The sync button follows through its own entry.
        net.sync->notifyChanged();
        repaint();
    }
    else if (entry.data == net.sync)
    {
        synchronizeButton.setToggleState (net.sync->getIndex() > 0, juce::dontSendNotification);
    }
    else if (entry.data == localPrefs.xmodel)
    {
        // Same mapping as in bindToTrees: xmodel 2 selects index 1 (Lark).
        offlineModel->setSelectedItemIndex (std::max (localPrefs.xmodel->getIndex() - 1, 0), juce::dontSendNotification);
    }
    else if (entry.data == localPrefs.syncdir)
    {
        const int direction = localPrefs.syncdir->getIndex();

        // syncdir values other than 0 and 1 leave the toggles as they are.
        if (direction == 0)
            mixerToPc->setToggleState (true, juce::dontSendNotification);
        else if (direction == 1)
            pcToMixer->setToggleState (true, juce::dontSendNotification);
    }
    else if (entry.data == net.ipaddr)
    {
        showStatus();
    }

    return false;
}
