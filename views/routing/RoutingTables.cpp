/*
 * Holds the fixed tables behind the six routing pages and the accessors that pick from them by
 * page kind, and for sizes and column captions also by model class. The shape table gives the grid
 * size. The caption arrays are sized to those grids: 19 input columns for classes 0-2, 15 for the
 * rest, and 56 output sources of which the 38-column pages use the first 38. The row accessors map
 * a page row to a parameter: kinds 0-1 go to the channel config, and kinds 2-5 go to the mixer's
 * outputs starting at firstOutputOf, or to the local routing node's taps.
 */
#include "RoutingTables.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace routingTables
{
    namespace
    {
        /** Sizes by kind for model classes 0-1, 2 and 3. */
        struct ShapeRow
        {
            // byModel is indexed by modelColumn, and each entry is {rows, columns}.
            PageShape byModel[3];
        };

        // Example: "Aux Out" on model class 2 uses column 1, giving a 4-row by 38-column grid.
        const ShapeRow shapeRows[pageKindCount] =
        {
            { { { 16, 19 }, { 16, 19 }, { 16, 15 } } },    // Input
            { { { 21, 18 }, { 21, 18 }, { 21, 18 } } },    // USB Returns
            { { { 18, 38 }, { 18, 38 }, { 18, 38 } } },    // USB Sends
            { { { 16, 56 }, { 16, 56 }, { 16, 56 } } },    // Braidlink
            { { { 6, 56 },  { 4, 38 },  { 2, 38 } } },     // Aux Out
            { { { 2, 11 },  { 2, 2 },   { 2, 2 } } },      // Main Out
        };

        int modelColumn (int modelClass)
        {
            // Classes at or below 1 share column 0, class 2 uses column 1, and every class above 2
            // uses column 2.
            return modelClass <= 1 ? 0 : (modelClass == 2 ? 1 : 2);
        }

        const char* const inputCaptionsLarge[] =
        {
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
            "13", "14", "15", "16", "17", "18", "Off"
        };

        const char* const inputCaptionsUsb[] =
        {
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
            "13", "14", "15", "16", "L", "R", "Off"
        };

        // Fifteen captions, matching the 15 input columns of model classes above 2.
        const char* const inputCaptionsSmall[] =
        {
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "L", "R", "Off"
        };

        // The USB returns; also the tail of the output pages' sources.
        const char* const usbCaptions[] =
        {
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
            "13", "14", "15", "16", "17", "18"
        };

        // Channels, aux in, effect returns, buses, effect sends, main, then the USB returns;
        // the 38-column pages stop after main.
        const char* const outputSourceCaptions[] =
        {
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
            "L", "R",
            "1L", "1R", "2L", "2R", "3L", "3R", "4L", "4R",
            "1", "2", "3", "4", "5", "6",
            "1", "2", "3", "4",
            "L", "R",
            "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
            "13", "14", "15", "16", "17", "18"
        };

        static_assert (std::size (outputSourceCaptions) == 56, "one caption per output source");

        // Eleven captions fill the class 0-1 "Main Out" grid; the 2-column grids of the other
        // classes show only the first two.
        const char* const mainOutCaptions[] =
        {
            "Main L/R", "Monitor", "USB 1/2", "USB 3/4", "USB 5/6", "USB 7/8", "USB 9/10",
            "USB 11/12", "USB 13/14", "USB 15/16", "USB 17/18"
        };

        // The empty prefix for "Main Out" is never read, because rowCaption returns before using
        // it for kind 5.
        const char* const rowPrefixes[pageKindCount] = { "Channel ", "Channel ", "USB ", "Braidlink ", "Aux ", "" };

        // The stereo returns below the 16 channel rows of the "USB Returns" page.
        const char* const returnRowCaptions[] = { "Aux L/R", "FX1 L/R", "FX2 L/R", "FX3 L/R", "FX4 L/R" };

        const char* const mainOutRowCaptions[] = { "Main", "Phones" };

        // Indexed by kind - 1 in presetCaptionsOf, so the rows belong to kinds 1, 2 and 3.
        const std::array<const char*, 4> presetCaptions[3] =
        {
            { { "Off (Analog)", "Chn 1-16", "USB Plugin", "USB 1-2 to Aux" } },
            { { "Chn 1-18", "Chn 1-16 / LR", "USB Plugin", "Buses / FX" } },
            { { "Chn 1-16", "Chn 1-8 / Bus / LR", "Ch 1-8 / FX", "USB Return" } },
        };

        /** Where each output page's rows start among the mixer's outputs (main 0-1, aux 2-7,
            monitor network 8-23, USB 24-41). */
        int firstOutputOf (int kind)
        {
            // Example: "Braidlink" row 5 is output 8 + 5 = 13. Kinds 0 and 1 return -1, but their
            // rows are never looked up among the outputs.
            switch (kind)
            {
                case 2: return 24;
                case 3: return 8;
                case 4: return 2;
                case 5: return 0;
                default: return -1;
            }
        }

        bool isRowOf (int kind, int row)
        {
            // The row is checked against the model class 0 row count of the kind.
            return juce::isPositiveAndBelow (kind, pageKindCount)
                && juce::isPositiveAndBelow (row, shapeRows[kind].byModel[0].rows);
        }
    }

    PageShape shapeOf (int kind, int modelClass)
    {
        if (! juce::isPositiveAndBelow (kind, pageKindCount))
            return { 0, 0 };

        // A model class below 0 also maps to column 0.
        return shapeRows[kind].byModel[modelColumn (modelClass)];
    }

    const char* const* columnCaptionsOf (int kind, int modelClass)
    {
        switch (kind)
        {
            case 0:
                return modelClass <= 1 ? inputCaptionsLarge : (modelClass == 2 ? inputCaptionsUsb : inputCaptionsSmall);
            case 1: return usbCaptions;
            case 2:
            case 3:
            case 4: return outputSourceCaptions;
            case 5: return mainOutCaptions;
            default: return nullptr;
        }
    }

    juce::String rowCaption (int kind, int row)
    {
        if (! isRowOf (kind, row))
            return {};

        if (kind == 5)
            return mainOutRowCaptions[row];

        // Rows from ChannelIndex::inputCount on index the five stereo return captions, counting
        // from the first.
        if (kind == 1 && row >= ChannelIndex::inputCount)
            return returnRowCaptions[row - ChannelIndex::inputCount];

        // Example: kind 2 row 17 gives "USB 18", and kind 4 row 0 gives "Aux 1".
        return juce::String (rowPrefixes[kind]) + juce::String (row + 1);
    }

    const std::array<const char*, 4>* presetCaptionsOf (int kind)
    {
        // Kind 1 gives the first caption set and kind 3 the third; every other kind gives null.
        return kind >= 1 && kind <= 3 ? &presetCaptions[kind - 1] : nullptr;
    }

    bool hasTapChooser (int kind)
    {
        // Only the USB Sends, Braidlink and Aux Out pages have a tap chooser.
        return kind >= 2 && kind <= 4;
    }

    Cparam* routingRowSource (int kind, int row)
    {
        if (mixerTree == nullptr || ! isRowOf (kind, row))
            return nullptr;

        // The input and USB return pages route per channel, so their source is the channel
        // config's insrc or rtnsrc rather than an output.
        if (kind <= 1)
        {
            auto* config = mixerTree->channels[row]->config;

            if (config == nullptr)
                return nullptr;

            return kind == 0 ? config->insrc : config->rtnsrc;
        }

        // Example: USB Sends row 0 reads output 24, which is the first USB output.
        auto* output = mixerTree->outputs[firstOutputOf (kind) + row];
        return output != nullptr ? output->src : nullptr;
    }

    Cparam* routingRowTap (int kind, int row)
    {
        if (mixerTree == nullptr || localTree == nullptr || localTree->routing == nullptr || ! isRowOf (kind, row))
            return nullptr;

        // The input, return and main pages show the editor's own tap, one per page (two on the
        // main page); only the outputs of the other pages carry a tap of their own.
        auto& routing = *localTree->routing;

        switch (kind)
        {
            case 0: return routing.intap;
            case 1: return routing.usbtap;
            case 5: return row == 0 ? routing.maintap : routing.phontap;
            default: break;
        }

        auto* output = mixerTree->outputs[firstOutputOf (kind) + row];
        // For kinds 2-4 the tap is the output's own pos parameter, or null when that output is
        // missing.
        return output != nullptr ? output->pos : nullptr;
    }
}
