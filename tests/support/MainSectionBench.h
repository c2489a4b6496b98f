#pragma once

#include "ControlHarness.h"
#include "Scopes.h"

#include "link/MeterBank.h"
#include "model/local/LocalTree.h"
#include "model/queue/LinkState.h"
#include "views/MainSection.h"

#include <memory>
#include <vector>

/** A main section on the controls bench as the main component holds it: the first channel
    selected, the bus master on the main mix, nothing left posted. The test hands it what the
    queue would. Build it after whatever the test installs for the section to reach. */
struct MainSectionBench
{
    MainSectionBench()
    {
        bench.local().chan->selidx->setIndex (0);
        bench.local().busmaster->setIndex (10);
        section = std::make_unique<MainSection> (&bench.host);
        bench.place (*section, { 0, 0, MainSection::sectionWidth, MainSection::sectionHeight });
        bench.takePosted();
    }

    void deliverPosted()
    {
        for (const auto& e : bench.takePosted())
            section->handleMessage (e);
    }

    /** A meter entry of a bank with these values. */
    void deliverMeters (int bank, const std::vector<MeterValue>& values)
    {
        ChangeEntry e;
        e.kind = changeMeter;
        e.group = 1;
        e.index = (uint16_t) bank;
        e.data = const_cast<MeterValue*> (values.data());
        section->handleMessage (e);
    }

    ControlHarness bench { 400, 720 };
    std::unique_ptr<MainSection> section;
};
