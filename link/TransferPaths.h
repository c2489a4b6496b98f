#pragma once

#include <string>
#include <vector>

/** The addresses the full transfer asks for first: preferences, snapshot list and status.
    Classes 0 and 1 use only the first 79. */
const std::vector<std::string>& MixerStatusPaths();

/** How many status addresses a model class asks for. */
int mixerStatusPathCount (int modelClass);

/** The 693 node paths of the mixer state, in transfer order; the background poll walks them too. */
const std::vector<std::string>& FullTransferPaths();

/** "/-stat/usb/001".."/-stat/usb/200". */
const std::vector<std::string>& UsbEntryPaths();
