/*
 * Holds small stateless rules for the connection page: reading and comparing firmware version
 * texts, looking up hardware flags by model, choosing control states by connection status,
 * validating dotted-quad addresses, and building the status and hardware texts. One shared digit
 * reader serves both the version parse and the address check.
 */
#include "ConnectionRules.h"

namespace connectrules
{
    namespace
    {
        /** Reads a run of decimal digits at position; false when there is none or it is too long
            to be a version number. */
        bool readNumber (const juce::String& text, int& position, int& value)
        {
            const int start = position;
            value = 0;

            while (position < text.length() && juce::CharacterFunctions::isDigit (text[position]))
            {
                // The seventh digit fails the read, which caps value at 999999 so it cannot
                // overflow an int; "1234567" is refused.
                if (position - start >= 6)
                    return false;

                value = value * 10 + (int) (text[position] - '0');
                ++position;
            }

            // Returns false when no digit was read, for example at a dot or at the end of the
            // text.
            return position > start;
        }

        /** The oldest supported version: 1.09. The minor part is a decimal fraction, so its
            digits are kept as written ("1.1" is 1.10, above 1.09). */
        constexpr int oldestMajor = 1;
        constexpr const char* oldestMinorDigits = "09";

        /** Compares two runs of decimal digits as the fractions they write after a dot. */
        int compareFractions (const juce::String& a, const juce::String& b)
        {
            const int length = juce::jmax (a.length(), b.length());
            // Right-padding with zeros gives digit strings of equal length, whose text order is
            // their numeric order: "1" against "09" becomes "10" against "09", so 1.1 counts as
            // newer.
            return a.paddedRight ('0', length).compare (b.paddedRight ('0', length));
        }
    }

    bool isSupportedFirmware (const juce::String& firmware)
    {
        // Any text of two characters or fewer, such as "1." or "9", is refused before parsing.
        if (firmware.length() <= 2)
            return false;

        int position = 0, major = 0, minor = 0;

        if (! readNumber (firmware, position, major) || position >= firmware.length() || firmware[position] != '.')
            return false;

        const int minorStart = ++position;

        // Text after the minor digits is not examined, so "1.10rc" reads as 1.10.
        if (! readNumber (firmware, position, minor))
            return false;

        // A different major decides on its own: 2.00 passes and 0.99 fails, whatever the minor.
        if (major != oldestMajor)
            return major > oldestMajor;

        // The minor's digits are compared, not its value: "1.090" pads to equal "09" and passes,
        // while "1.08" falls below it.
        return compareFractions (firmware.substring (minorStart, position), oldestMinorDigits) >= 0;
    }

    HardwareFlags hardwareFlagsOf (const juce::String& model)
    {
        struct Row { const char* model; HardwareFlags flags; };

        static const Row table[] = {
            { "Eagle",  { 1, 1 } },
            { "Raven",  { 1, 1 } },
            { "Osprey", { 1, 1 } },
            { "Robin",  { 0, 1 } },
            { "Plover", { 0, 1 } },
            { "Crane",  { 0, 1 } },
        };

        for (const auto& row : table)
            if (model == row.model)
                return row.flags;

        // Unknown models, or models with different letter case, get both flags 0.
        return {};
    }

    ControlStates controlStatesFor (int status, bool rowSelected)
    {
        ControlStates s;
        // Status 3 (error) behaves like 1: with a row selected, connect and firmware update are
        // offered and rescan stays on. Example: status 2 with no row selected gives connect false
        // but synchronize and rename true.
        s.connect = status > 0 && rowSelected;
        s.connectLit = status == 2;
        s.synchronize = status == 2;
        s.updateFirmware = status > 0 && rowSelected;
        s.renameMixer = status == 2;
        s.nameFieldVisible = status == 2;
        s.rescan = status < 2;
        s.offlineModel = status < 2;
        return s;
    }

    bool isDottedQuad (const juce::String& text)
    {
        int position = 0;

        for (int part = 0; part < 4; ++part)
        {
            if (part > 0)
            {
                if (position >= text.length() || text[position] != '.')
                    return false;

                ++position;
            }

            const int start = position;
            int value = 0;

            // Each part may have at most three digits and a value of at most 255, so "256" and
            // "0001" fail.
            if (! readNumber (text, position, value) || value > 255 || position - start > 3)
                return false;

            // A leading zero is allowed only for a lone "0": "01" fails and "0" passes.
            if (position - start > 1 && text[start] == '0')
                return false;
        }

        return position == text.length();
    }

    juce::String statusText (int status, const juce::String& address)
    {
        switch (status)
        {
            case 0:  return "searching devices";
            case 1:  return "disconnected";
            case 2:  return "connected [" + address + "]";
            case 3:  return "connection error";
            default: break;
        }

        // A status outside 0 to 3 gives an empty text.
        return {};
    }

    juce::String hardwareText (int v2Flag, int wFlag)
    {
        // v2Flag 1 wins over the wireless flag: (1,1) gives V2, (0,1) gives V1W and (0,0) gives
        // V1.
        return juce::String ("Hardware: V") + (v2Flag == 1 ? "2" : (wFlag == 0 ? "1" : "1W"));
    }
}
