#pragma once

#include "app/FontScan.h"

/** A font reading started in the background for the scope, as the program starts one, whatever
    was read before in the process; what it read is let go of at the end. The framework keeps its
    font list for the life of the process: a reading that comes first hands the program's folders
    to an empty list, as in the program, and a later one finds them there. */
class BackgroundFontReading
{
public:
    BackgroundFontReading()
    {
        fontScan::finishBackground();
        fontScan::startInBackground();
    }

    ~BackgroundFontReading()
    {
        fontScan::finishBackground();
    }

    BackgroundFontReading (const BackgroundFontReading&) = delete;
    BackgroundFontReading& operator= (const BackgroundFontReading&) = delete;
};
