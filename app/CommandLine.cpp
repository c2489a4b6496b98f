/*
 * Reads the program's options from the argument list in two passes over one table of option rows.
 * checkCommandLine runs first and only validates: it prints to the given stream and decides start,
 * help or invalid, without touching any tree, window or dialog. The apply functions then walk the
 * same arguments again through walkOptions, each taking its own share of the options:
 * applyScaleOptions the scale, applyWindowPlaceOptions full screen and default size,
 * applyOtherOptions the rest, so each option is applied by exactly one of the three. Applying
 * writes the mixer and local trees' parameters, and a later option overwrites what an earlier one
 * wrote to the same parameter.
 */
#include "CommandLine.h"

#include "GuiScale.h"

#include "link/OscCom.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/TreeText.h"
#include "model/services/Dialogs.h"
#include "setup/files/TextFiles.h"

#include <ostream>

namespace
{
    // Every option the program knows; each has its effect in applyOption or applyScaleOption, and
    // help has none there.
    enum class Option
    {
        snapshot, file, ipAddress, name, syncMixerToPc, syncPcToMixer, minimised, defaultSize,
        fullScreen, standard, medium, high, ultra, size, help
    };

    /** What the check does with an option. */
    enum class Check
    {
        accept,         // stands alone
        skipValue,      // takes the next argument without looking at it
        snapshotValue,  // the next argument must read as 1 to 64
        sizeValue,      // the next argument must read as 0.5 to 3.0
        help
    };

    // One row of the option table: both spellings lead to the same option and the same check.
    struct OptionRow
    {
        // Compared whole and case-sensitively with an argument, so "-S" or "--Snapshot" is
        // unknown.
        const char* shortForm;
        const char* longForm;
        Option option;
        Check check;
    };

    // In the order the options are compared, which is the order of their effects' description.
    const OptionRow optionRows[] =
    {
        { "-s", "--snapshot",       Option::snapshot,       Check::snapshotValue },
        { "-f", "--file",           Option::file,           Check::skipValue },
        { "-i", "--ipaddress",      Option::ipAddress,      Check::skipValue },
        { "-n", "--name",           Option::name,           Check::skipValue },
        { "-x", "--sync_mixer2pc",  Option::syncMixerToPc,  Check::accept },
        { "-p", "--sync_pc2mixer",  Option::syncPcToMixer,  Check::accept },
        { "-e", "--minimized",      Option::minimised,      Check::accept },
        { "-d", "--default",        Option::defaultSize,    Check::accept },
        { "-l", "--full",           Option::fullScreen,     Check::accept },
        { "-t", "--standard",       Option::standard,       Check::accept },
        { "-m", "--medium",         Option::medium,         Check::accept },
        { "-g", "--high",           Option::high,           Check::accept },
        { "-u", "--ultra",          Option::ultra,          Check::accept },
        { "-z", "--size",           Option::size,           Check::sizeValue },
        { "-h", "--help",           Option::help,           Check::help },
        { "-?", "--help",           Option::help,           Check::help },
    };

    // Linear search in table order, first match wins; "--help" meets the "-h" row before the "-?"
    // row, and both give help. Null for any argument not spelled exactly as a row.
    const OptionRow* findOption (const juce::String& argument)
    {
        for (auto& row : optionRows)
            if (argument == row.shortForm || argument == row.longForm)
                return &row;

        return nullptr;
    }

    // True for the three checks that consume the following argument; accept and help stand alone.
    bool takesValue (Check check)
    {
        return check == Check::skipValue || check == Check::snapshotValue || check == Check::sizeValue;
    }

    // The number readings of the check: leading digits (none gives 0), and a decimal number in
    // single precision.
    int readSnapshot (const juce::String& text)  { return text.getIntValue(); }
    float readSize (const juce::String& text)    { return (float) text.getDoubleValue(); }

    // Both bounds are inclusive: "-s 64" passes while "-s 65" and "-s 0" fail; "-z 3" passes while
    // "-z 3.01" fails.
    bool isSnapshotInRange (int index)  { return index >= 1 && index <= 64; }
    bool isSizeInRange (float factor)   { return factor >= 0.5f && factor <= 3.0f; }

    // Printed one entry per line by printUsage; the empty entries separate the groups.
    const char* const usageLines[] =
    {
        "",
        "Options: ",
        " -n, --name      <mixername>  connect to mixer with given name",
        " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address",
        " -x, --sync_mixer2pc          connect and synchronize from mixer to pc",
        " -p, --sync_pc2mixer          connect and synchronize from pc to mixer",
        "",
        " -s, --snapshot  <index>      connect and load snapshot with index 1...64",
        " -f, --file      <scenefile>  connect and load external scene file ",
        "",
        " -d, --default                start app with default size",
        " -l, --full                   start app on full screen",
        "",
        " -t, --standard               set standard size",
        " -m, --medium                 set medium size",
        " -g, --high                   set high size",
        " -u, --ultra                  set ultra size",
        " -z, --size      <factor>     set size to factor between 0.5 and 3.0",
        " -h, --help                   print help and exit",
        "",
    };

    // Hands the text to the parameter's own parser as UTF-8; the empty text is how the address and
    // the name clear each other.
    void setText (Cparam* param, const juce::String& text)
    {
        param->parseText (text.toRawUTF8());
    }

    // Goes through the program's dialog service with a warning icon and an empty third field;
    // checkCommandLine never calls it, so the check pass opens no dialog.
    void warn (const char* title, const juce::String& message)
    {
        dialogs().tell ({ title, message, {}, DialogRequest::Icon::warning });
    }

    // The five options that only set the scale; applyScaleOptions takes these and nothing else,
    // applyOtherOptions passes them over.
    bool isScaleOption (Option option)
    {
        return option == Option::standard || option == Option::medium || option == Option::high
            || option == Option::ultra || option == Option::size;
    }

    // Writes the scale preference in display units; mixerTree and its local preferences must
    // exist.
    void setGuiScale (float displayValue)
    {
        mixerTree->localPrefs->guiscale->setDisplayValue (displayValue);
    }

    /** A scale option's effect: the scale preference takes its factor; a size out of range is
        passed over (the check has refused it already). */
    void applyScaleOption (Option option, const juce::String& value)
    {
        // Fixed factors for the four named sizes; a later scale option writes over an earlier one,
        // so "-u -t" ends at 1.0.
        if (option == Option::standard)
            setGuiScale (1.0f);
        else if (option == Option::medium)
            setGuiScale (1.351063847541809f);
        else if (option == Option::high)
            setGuiScale (1.7021276950836182f);
        else if (option == Option::ultra)
            setGuiScale (2.0f);
        else if (option == Option::size && isSizeInRange (readSize (value)))
            setGuiScale (readSize (value));
    }

    /** One option's effect; value is its argument (empty for the options without one). */
    void applyOption (Option option, const juce::String& value, juce::DocumentWindow& window)
    {
        // Both trees are dereferenced at once, so every call needs mixerTree and localTree built,
        // even for options that touch neither.
        auto& prefs = *mixerTree->localPrefs;
        auto& local = *localTree;

        switch (option)
        {
            // Stores the index read from the text (the check has held it to 1 to 64), sets the
            // connect-and-sync choice to 1 and the sync direction to 0, the same direction the
            // mixer-to-pc option sets.
            case Option::snapshot:
                local.mixersnapshot->setIndex (readSnapshot (value));
                local.autoconnsync->setIndex (1);
                prefs.syncdir->setIndex (0);
                break;

            case Option::file:
                // Only a load that reports success switches to the connect choice and direction
                // the pc-to-mixer option also sets; otherwise the path is shown in a warning and
                // both parameters keep their values.
                if (loadSceneFileIfExists (value))
                {
                    local.autoconnsync->setIndex (3);
                    prefs.syncdir->setIndex (1);
                }
                else
                {
                    warn ("Can't open scene file:", value);
                }
                break;

            // The address and the name exclude each other: setting one clears the other, so the
            // last of "-i" and "-n" decides how the mixer is found.
            case Option::ipAddress:
                setText (prefs.ipaddr, value);
                setText (prefs.ipname, {});
                local.autoconnsync->setIndex (1);

                // A running link is pointed at the address at once; without one the address is
                // only stored in the preferences.
                if (auto* link = oscCom)
                    link->setMixerAddress (value.toRawUTF8());
                break;

            case Option::name:
                setText (prefs.ipname, value);
                setText (prefs.ipaddr, {});
                local.autoconnsync->setIndex (1);
                break;

            // Mixer-to-pc and pc-to-mixer write the same two parameters that "-s" and a loaded
            // "-f" write, so whichever of these comes last decides them.
            case Option::syncMixerToPc:
                local.autoconnsync->setIndex (2);
                prefs.syncdir->setIndex (0);
                break;

            case Option::syncPcToMixer:
                local.autoconnsync->setIndex (3);
                prefs.syncdir->setIndex (1);
                break;

            // Reached only through applyOtherOptions, once the window is on screen.
            case Option::minimised:
                window.setMinimised (true);
                break;

            case Option::defaultSize:
            {
                // The standard size of the scale in effect: 1154 x 712 at 1.0.
                const auto size = guiScale::scaledContent (mixerTree->localPrefs->guiscale->getDisplayValue()).logical;
                // Leaving full screen first lets the centred size take effect and undoes an
                // earlier "-l": "-l -d" ends centred at the standard size of the scale.
                window.setFullScreen (false);
                window.centreWithSize (size.x, size.y);
                break;
            }

            // Likewise "-d -l" ends in full screen, since the window-place options are applied in
            // argument order.
            case Option::fullScreen:
                window.setFullScreen (true);
                break;

            // The scale is taken before the window places itself (applyScaleOptions); help never
            // gets past the check.
            case Option::standard:
            case Option::medium:
            case Option::high:
            case Option::ultra:
            case Option::size:
            case Option::help:
                break;
        }
    }
}

//==============================================================================
CommandLineCheck checkCommandLine (const juce::StringArray& arguments, std::ostream& out)
{
    // Validation only: nothing is applied, and i also advances past each value an option consumes.
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto* row = findOption (argument);

        if (row == nullptr)
        {
            // The first unknown argument ends the check; with "-x -q -p" only "-q" is reported.
            out << "Unrecognised command: " << argument << std::endl;
            return CommandLineCheck::invalid;
        }

        // A value standing last reads as the empty text.
        const auto value = arguments[i + 1];

        switch (row->check)
        {
            case Check::accept:
                break;

            // The value is not looked at, so "-f -x" takes "-x" as the file name; an option
            // standing last steps past the end and the check still returns start.
            case Check::skipValue:
                ++i;
                break;

            case Check::snapshotValue:
            case Check::sizeValue:
            {
                // Both number checks share one path: read, test the range, then consume the value.
                // A missing value reads as 0 and fails, so a trailing "-s" or "-z" is invalid; "-s
                // 12abc" reads 12 and passes, "-z abc" reads 0 and fails.
                const bool isSnapshot = row->check == Check::snapshotValue;
                const bool inRange = isSnapshot ? isSnapshotInRange (readSnapshot (value))
                                                : isSizeInRange (readSize (value));

                if (! inRange)
                {
                    // The text that was read is echoed after the message, so the user sees what
                    // failed.
                    out << (isSnapshot ? "Invalide snapshot number: " : "Invalide size parameter: ") << value << std::endl;
                    return CommandLineCheck::invalid;
                }

                ++i;
                break;
            }

            case Check::help:
                // Help wins over everything after it: "-h -q" prints the usage and returns help
                // without reporting "-q".
                printUsage (out);
                return CommandLineCheck::help;
        }
    }

    return CommandLineCheck::start;
}

// '\n' does not flush the stream, so it is flushed once after the last line.
void printUsage (std::ostream& out)
{
    for (auto* line : usageLines)
        out << line << '\n';

    out.flush();
}

namespace
{
    /** The options that place or size the window: full screen and the default size. */
    bool isWindowPlaceOption (Option option)
    {
        return option == Option::defaultSize || option == Option::fullScreen;
    }

    /** Walks the arguments in order: each known option with its value goes to apply, each
        unknown argument to unknown. */
    template <typename Apply, typename Unknown>
    void walkOptions (const juce::StringArray& arguments, Apply&& apply, Unknown&& unknown)
    {
        // Unlike the check, this walk refuses nothing: values are taken unread and handed on as
        // text.
        for (int i = 0; i < arguments.size(); ++i)
        {
            const auto& argument = arguments[i];
            const auto* row = findOption (argument);

            // A long form takes its value only when one follows; standing last it is unknown.
            // The short forms take the empty text then.
            const bool isLast = i + 1 >= arguments.size();

            // Example: "--name" as the last argument goes to unknown and is warned about, while
            // "-n" last reaches apply with the empty text and so clears both the name and the
            // address.
            if (row != nullptr && takesValue (row->check) && isLast && argument == row->longForm)
                row = nullptr;

            if (row == nullptr)
            {
                unknown (argument);
                continue;
            }

            juce::String value;

            // The pre-increment consumes the value so the loop's own ++i lands on the next option;
            // past the end the string array yields the empty text.
            if (takesValue (row->check))
                value = arguments[++i];

            apply (row->option, value);
        }
    }
}

// Runs before the window places itself; every other option is passed over and unknown arguments
// are ignored without a word.
bool applyScaleOptions (const juce::StringArray& arguments)
{
    bool chosen = false;

    walkOptions (arguments,
                 [&] (Option option, const juce::String& value)
                 {
                     if (! isScaleOption (option))
                         return;

                     applyScaleOption (option, value);
                     // Set for any scale option, including a size out of range that
                     // applyScaleOption passes over.
                     chosen = true;
                 },
                 [] (const juce::String&) {});

    return chosen;
}

bool hasWindowPlaceOption (const juce::StringArray& arguments)
{
    bool found = false;
    // Keeps walking after a hit; the result depends only on whether a window-place option appears
    // anywhere.
    walkOptions (arguments, [&] (Option option, const juce::String&) { found = found || isWindowPlaceOption (option); },
                 [] (const juce::String&) {});
    return found;
}

void applyWindowPlaceOptions (const juce::StringArray& arguments, juce::DocumentWindow& window)
{
    walkOptions (arguments,
                 [&] (Option option, const juce::String& value)
                 {
                     // Unknown arguments are ignored here; applyOtherOptions is the one pass that
                     // warns about them.
                     if (isWindowPlaceOption (option))
                         applyOption (option, value, window);
                 },
                 [] (const juce::String&) {});
}

void applyOtherOptions (const juce::StringArray& arguments, juce::DocumentWindow& window)
{
    walkOptions (arguments,
                 [&] (Option option, const juce::String& value)
                 {
                     // The only walk that warns, so each unknown argument is reported once across
                     // the three passes.
                     if (! isWindowPlaceOption (option) && ! isScaleOption (option))
                         applyOption (option, value, window);
                 },
                 [] (const juce::String& argument) { warn ("Unknown Command:", argument); });

    // Sent once after all the options, whether or not any option changed anything.
    mixerTree->localPrefs->busnames->notifyChanged();
}
