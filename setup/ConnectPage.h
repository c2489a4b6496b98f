#pragma once

#include "DeviceList.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "link/OscCom.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class FirmwareUpdateWindow;

/** The setup tab "Connection": finds the mixers on the network, lists them, connects to the one
    chosen (or to the remembered one as it answers), checks its firmware, and offers the
    synchronisation, the offline model, a manual address, the mixer's name and the reset of all
    settings. The link hands it the "/xinfo" and "/status" replies of mixers not connected.

    One page exists for the whole run; its controls keep their state while the setup window is
    closed. Message thread only; the questions it asks are modal and run a nested loop, so
    replies and change entries are handled while they are open. */
class ConnectPage : public juce::Component,
                    public osc::ConnectionHandler,
                    public juce::TableListBoxModel,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 376;
    static constexpr int ownAddressCount = 5;

    ConnectPage();
    ~ConnectPage() override;

    //==============================================================================
    // Discovery and the device list

    /** Adds or refreshes the mixer's row; when the remembered mixer appears for the first time
        while nothing is connected, connects to it at once (automatic connection, or a mixer
        named on the command line) or asks. */
    void handleXinfoReply (const char* ip, const char* name, const char* model, const char* firmware) override;

    /** Selects a row: copies its texts, points the link at its address and sets the hardware
        flags of its model. A row not in the list is ignored. */
    void selectDevice (int row);

    /** Removes the selected row; nothing is selected afterwards. */
    void removeDevice();

    /** Disconnects, empties the list and probes the networks again. */
    void rescan();

    //==============================================================================
    // Connecting

    /** With status "disconnected": raises the connect request and asks the selected mixer for
        its "/status"; in any other status resets the link first. */
    void connectSelected();

    /** Connects when the reply names the selected mixer and its firmware is supported. */
    void handleStatusReply (const char* ip, const char* name) override;

    /** Ends a connection; nothing while not connected. */
    void disconnect();

    /** Sends the name typed into the mixer-name field and shows it in the connected mixer's row. */
    void renameMixer();

    /** Lets the user pick an update file; when it suits the selected mixer's hardware, sends
        it to the mixer behind the progress window "Firmware Update". */
    void startFirmwareUpdate();

    /** Keeps the controls in line with the connection status and the preferences; always false. */
    bool handleMessage (const ChangeEntry& entry);

    //==============================================================================
    struct SelectedDevice
    {
        juce::String address, model, name, firmware;
    };

    const DeviceList& getDevices() const noexcept { return devices; }
    int getSelectedRow() const noexcept { return selectedRow; }
    const SelectedDevice& getSelectedDevice() const noexcept { return selected; }

    /** Whether a "Connect to" question is open (one at a time, program-wide). */
    static bool isQuestionOpen() noexcept;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    int getColumnAutoSizeWidth (int columnId) override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    /** A Return in the address field points the link at the address typed, when it is one. */
    void manualAddressEntered();

    //==============================================================================
    // The controls, by role, for tests and pictures.
    xTextbox manualAddress;
    xButton manualIpButton, rescanButton;
    juce::TableListBox table { "device list table", this };
    juce::Label computerHeading { "computer", "This Computer" };
    juce::Label addressesLabel { "ipaddressPC", "IP Address(es)" };
    juce::Label statusLine { "connect status", "disconnected" };
    std::array<juce::Label, ownAddressCount> ownAddressLabels;
    xButton connectButton, synchronizeButton, initializeButton, renameButton;
    tButton autoConnect { "Auto Connect", 0 };
    tButton autoSync { "Auto Sync", 0 };
    std::unique_ptr<juce::ToggleButton> mixerToPc, pcToMixer;
    juce::Label connectionHeading { "connection", "Connection" };
    juce::Label syncHeading { "sync direction", "Sync Direction" };
    xButton updateFirmwareButton;
    std::unique_ptr<xCombobox> offlineModel;
    xTextbox mixerName;

private:
    void buildTable();
    void buildControls();
    void bindToTrees();
    void showOwnAddresses();
    void showStatus();
    void applyControlStates (int status);
    void initialise();
    void synchronise();
    void connectRow (int row);
    void offerConnection (const juce::String& address);
    bool isRemembered (const juce::String& address, const juce::String& name) const;

    DeviceList devices;
    bool bound = false;
    int selectedRow = -1;
    SelectedDevice selected;
    BindingSet bindings;
    PlacementTable placements;
    std::unique_ptr<FirmwareUpdateWindow> updateWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectPage)
};
