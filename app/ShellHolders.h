#pragma once

#include "app/RoutingModule.h"
#include "app/SetupModule.h"
#include "setup/ConnectPage.h"
#include "setup/Cpreset.h"
#include "setup/Csnapshotcontrol.h"
#include "setup/GuiSetup.h"
#include "setup/LanSetup.h"
#include "setup/MixerSetup.h"
#include "setup/MonitorSetup.h"
#include "setup/RecorderControl.h"
#include "views/BusSection.h"
#include "views/DcaSection.h"
#include "views/MainSoloMeter.h"
#include "views/Routing.h"
#include "views/RtaPage.h"
#include "views/UserSection.h"

#include <memory>

/*  The pages, modules and panels of the setup, snapshot, recorder and tool windows. Each holder
    owns its object; the windows only show them. The main content builds the fixed ones once and
    deletes every one at exit; the tool windows replace the routing pages and their module when
    the model class changes and build a new strip panel at each opening of its window. Message
    thread only.
*/

extern std::unique_ptr<ConnectPage> connectPage;
extern std::unique_ptr<Cpreset> presetStore;
extern std::unique_ptr<LanSetup> lanSetupPages[3];        // kinds 0 "LAN", 1 "WLAN", 2 "AP"
extern std::unique_ptr<MixerSetup> mixerSetupPage;
extern std::unique_ptr<GuiSetup> guiSetupPage;
extern std::unique_ptr<MonitorSetup> monitorSetupPage;
extern std::unique_ptr<Csnapshotcontrol> snapshotControl;
extern std::unique_ptr<Routing> routingPages[6];           // by RoutingPageKind
extern std::unique_ptr<SetupModule> setupModule;
extern std::unique_ptr<RoutingModule> routingModule;
extern std::unique_ptr<RecorderControl> recorderControl;
extern std::unique_ptr<RtaPage> rtaPage;
extern std::unique_ptr<MainSoloMeter> mainSoloMeter;

// The strip panels, null until their window first opens.
extern std::unique_ptr<BusSection> busSection;
extern std::unique_ptr<DcaSection> dcaSection;
extern std::unique_ptr<UserSection> userSections[2];       // user layers 1 and 2
extern std::unique_ptr<UserSection> dcaSpillSection;
