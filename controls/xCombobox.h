#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A drop-down list whose selected item position is its parameter's index. The owner adds the
    items in index order; position p (counting items only, not headings or separators) stands
    for index p. Showing a value selects without notification, so it never writes back; a
    user's choice arrives (asynchronously, from the framework) as one setIndex. */
class xCombobox : public juce::ComboBox,
                  public juce::ComboBox::Listener,
                  public BoundControl
{
public:
    xCombobox();

    /** Binds, becomes visible, listens to its own changes and selects the current index. */
    void setParam (Cparam* p);

    /** The same without listening: the owner handles the change. */
    void attachParam (Cparam* p);

    /** Selects the item at the index's position, or nothing when there is no such item. */
    void refresh() override;

    /** Sets the index to the chosen position; with nothing chosen (-1) the parameter clamps it to
        its lowest index. */
    void comboBoxChanged (juce::ComboBox*) override;

private:
    void startListeningToSelf() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xCombobox)
};
