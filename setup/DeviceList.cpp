/*
 * Keeps the heard mixers as child elements of one XML element, each found by a tag made from its
 * address; add either replaces a row in place or appends one, and the other methods read, rename
 * or drop rows by index.
 */
#include "DeviceList.h"

const char* const DeviceList::attributeNames[columnCount] = { "No", "MODEL", "IP", "NAME", "FW" };

DeviceList::Update DeviceList::add (const juce::String& address, const juce::String& name, const juce::String& model,
                                    const juce::String& firmware)
{
    const auto key = tagOf (address);
    const int found = rowOf (address);
    auto* old = found >= 0 ? list.getChildElement (found) : nullptr;

    // A known mixer keeps its number; a new one gets the count after the last row, e.g. with two
    // rows the third mixer is numbered 3 and lands in row 2.
    const int number = old != nullptr ? old->getIntAttribute ("No", size() + 1) : size() + 1;

    auto row = std::make_unique<juce::XmlElement> (key);
    row->setAttribute ("No", number);
    row->setAttribute ("MODEL", model);
    row->setAttribute ("IP", address);
    row->setAttribute ("NAME", name);
    row->setAttribute ("FW", firmware);

    if (old != nullptr)
    {
        // Replacing in place keeps the row index and its position in the order.
        list.replaceChildElement (old, row.release());
        return { found, false };
    }

    list.addChildElement (row.release());
    return { size() - 1, true };
}

int DeviceList::rowOf (const juce::String& address) const
{
    const auto key = tagOf (address);
    int row = 0;

    // A linear scan that counts the child index, because the tags are matched without regard to
    // case.
    for (auto* child : list.getChildIterator())
    {
        if (child->getTagName().equalsIgnoreCase (key))
            return row;

        ++row;
    }

    return -1;
}

juce::String DeviceList::getText (int row, int column) const
{
    auto* child = row >= 0 ? list.getChildElement (row) : nullptr;

    if (child == nullptr || column < 0 || column >= columnCount)
        return {};

    return child->getStringAttribute (attributeNames[column]);
}

bool DeviceList::rename (const juce::String& address, const juce::String& name)
{
    const int row = rowOf (address);
    auto* child = row >= 0 ? list.getChildElement (row) : nullptr;

    if (child == nullptr)
        return false;

    child->setAttribute ("NAME", name);
    return true;
}

void DeviceList::remove (int row)
{
    // Later rows move up one index but keep their "No" numbers.
    if (auto* child = row >= 0 ? list.getChildElement (row) : nullptr)
        list.removeChildElement (child, true);
}

void DeviceList::clear()
{
    list.deleteAllChildElements();
}
