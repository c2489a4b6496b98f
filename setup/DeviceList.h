#pragma once

#include <juce_core/juce_core.h>

/** The mixers heard since the last rescan, as the XML element "DEVICELIST": one child per
    mixer, tagged "IP" + its address, with the attributes "No", "MODEL", "IP", "NAME" and "FW"
    in that order. Rows are numbered 1, 2, 3 ... in the order the mixers first answered; a
    mixer answering again keeps its row and number and only its texts are replaced. */
class DeviceList
{
public:
    static constexpr int columnCount = 5;

    /** The attribute names by column, column 0 being "No". */
    static const char* const attributeNames[columnCount];

    DeviceList() = default;

    struct Update
    {
        int row = -1;         // the row now holding the mixer
        bool isNew = false;   // no row had its address before
    };

    /** Adds the mixer or replaces its row's texts. */
    Update add (const juce::String& address, const juce::String& name, const juce::String& model,
                const juce::String& firmware);

    int size() const { return list.getNumChildElements(); }

    /** The row of an address (compared ignoring case), or -1. */
    int rowOf (const juce::String& address) const;

    /** A row's attribute by column (0 "No" to 4 "FW"); empty for a row or column not there. */
    juce::String getText (int row, int column) const;

    juce::String getNumber (int row) const     { return getText (row, 0); }
    juce::String getModel (int row) const      { return getText (row, 1); }
    juce::String getAddress (int row) const    { return getText (row, 2); }
    juce::String getName (int row) const       { return getText (row, 3); }
    juce::String getFirmware (int row) const   { return getText (row, 4); }

    /** Changes the name of the row of an address; false when there is none. */
    bool rename (const juce::String& address, const juce::String& name);

    void remove (int row);
    void clear();

    const juce::XmlElement& getElement() const noexcept { return list; }

private:
    static juce::String tagOf (const juce::String& address) { return "IP" + address; }

    juce::XmlElement list { "DEVICELIST" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceList)
};
