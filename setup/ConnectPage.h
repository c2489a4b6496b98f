#pragma once

#include "link/OscCom.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The setup tab "Connection": mixer discovery, the device list, connecting and the firmware
    check. The link hands it the "/xinfo" and "/status" replies of mixers not connected.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class ConnectPage : public juce::Component,
                    public osc::ConnectionHandler
{
public:
    ConnectPage();
    ~ConnectPage() override;

    bool handleMessage (const ChangeEntry& entry);
    void handleXinfoReply (const char* ip, const char* name, const char* model, const char* firmware) override;
    void handleStatusReply (const char* ip, const char* name) override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectPage)
};
