#pragma once

#include "Pump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The call-out boxes on the desktop, found and closed as the tests of the panels shown in them
    need. */
namespace callouts
{
    /** The panel of a kind shown in an open call-out box, or null. */
    template <class Panel>
    Panel* findOpen()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                for (auto* child : box->getChildren())
                    if (auto* panel = dynamic_cast<Panel*> (child))
                        return panel;

        return nullptr;
    }

    /** Dismisses the call-out showing a panel of a kind and waits until it has gone. */
    template <class Panel>
    void dismiss()
    {
        if (auto* panel = findOpen<Panel>())
            dynamic_cast<juce::CallOutBox*> (panel->getParentComponent())->dismiss();

        EXPECT_TRUE (pumpUntil ([] { return findOpen<Panel>() == nullptr; }));
    }

    /** Dismisses every open call-out box (they go once the message loop runs). */
    inline void dismissAll()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
                box->dismiss();
    }
}
