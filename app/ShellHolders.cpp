/*
 * Defines the global owners the header declares; each starts null and owns its object until reset,
 * so whoever resets a holder destroys its object.
 */
#include "ShellHolders.h"

std::unique_ptr<ConnectPage> connectPage;
std::unique_ptr<Cpreset> presetStore;
std::unique_ptr<LanSetup> lanSetupPages[3];
std::unique_ptr<MixerSetup> mixerSetupPage;
std::unique_ptr<GuiSetup> guiSetupPage;
std::unique_ptr<MonitorSetup> monitorSetupPage;
std::unique_ptr<Csnapshotcontrol> snapshotControl;
std::unique_ptr<Routing> routingPages[6];
std::unique_ptr<SetupModule> setupModule;
std::unique_ptr<RoutingModule> routingModule;
std::unique_ptr<RecorderControl> recorderControl;
std::unique_ptr<RtaPage> rtaPage;
std::unique_ptr<MainSoloMeter> mainSoloMeter;

std::unique_ptr<BusSection> busSection;
std::unique_ptr<DcaSection> dcaSection;
std::unique_ptr<UserSection> userSections[2];
std::unique_ptr<UserSection> dcaSpillSection;
