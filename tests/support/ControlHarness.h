#pragma once

#include "PostedChanges.h"

#include "controls/BindingSet.h"
#include "model/mixer/MixerTree.h"
#include "model/services/ScopedGlobal.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

/*  A bench for parameter-bound controls and the views built of them.

    It holds the program's real trees, built fresh for the bench and installed as mixerTree and
    localTree for its lifetime; a real, unstarted queue installed as the program's, so the test
    reads back exactly what a gesture posted; and a host component off the desktop in which the
    controls under test sit. Input goes through the framework's own handlers (Gestures.h) and
    pictures are probed with PixelProbe.h.

        ControlHarness bench;
        auto& mute = bench.add<xButton> ({ 10, 10, 40, 20 });
        mute.setParam (bench.param ("/ch/01/mix/on"));
        gestures::click (mute);
        auto posted = bench.takePosted();          // the 'N' entry of /ch/01/mix/on
        bench.deliver (posted, bindings);          // what the view would do with it

    Nothing here starts a thread or opens a socket; the host is never put on the desktop.
*/
class ControlHarness
{
public:
    explicit ControlHarness (int width = 400, int height = 300)
    {
        host.setBounds (0, 0, width, height);
        host.setVisible (true);   // hit tests, and buttons, skip what is not visible
    }

    Croot& mixer() { return *trees.mixer; }
    Clocal& local() { return *trees.local; }

    /** The parameter at a path of the mixer tree ("/ch/01/mix/fader") or of the local tree
        ("local/chan/selidx"). A path that names no parameter fails the test and gives null. */
    Cparam* param (const char* path)
    {
        const juce::String p (path);
        Cnode* node = p.startsWith ("local/") ? trees.local->find (path + 6)
                    : p.startsWith ("/")      ? trees.mixer->find (path + 1)
                                              : nullptr;
        auto* result = node != nullptr ? node->asParam() : nullptr;

        if (result == nullptr)
            ADD_FAILURE() << "no parameter at " << path;

        return result;
    }

    /** Builds a control owned by the bench, adds it to the host at bounds (visible) and returns it. */
    template <class Control, class... Args>
    Control& add (juce::Rectangle<int> bounds, Args&&... args)
    {
        auto control = std::make_unique<Control> (std::forward<Args> (args)...);
        auto& ref = *control;
        place (ref, bounds);
        owned.push_back (std::move (control));
        return ref;
    }

    /** Adds a component that the test owns to the host at bounds, visible. */
    void place (juce::Component& component, juce::Rectangle<int> bounds)
    {
        host.addAndMakeVisible (component);
        component.setBounds (bounds);
    }

    /** The entries posted since the last call, oldest first. */
    std::vector<ChangeEntry> takePosted() { return posted.take(); }

    /** Hands entries to a view's bindings as the main component hands the queue's output to the
        views; returns how many refreshed at least one control. */
    static int deliver (const std::vector<ChangeEntry>& entries, const BindingSet& bindings)
    {
        int matched = 0;

        for (const auto& e : entries)
            matched += bindings.refreshFor (e) ? 1 : 0;

        return matched;
    }

    /** Takes what was posted and delivers it; returns the entries. */
    std::vector<ChangeEntry> deliverPosted (const BindingSet& bindings)
    {
        auto entries = takePosted();
        deliver (entries, bindings);
        return entries;
    }

    juce::Component host;

private:
    /** Both trees, built as the program builds them while no queue exists, so building posts
        nothing; installed as the program's trees, with the stereo-link switches pointed at this
        mixer tree, until the bench goes. */
    struct Trees
    {
        Trees()
        {
            const ScopedGlobal<CmessageQueue> noQueue { messageQueue, nullptr };
            mixer = std::make_unique<Croot>();
            mixer->buildPaths();
            local = createLocalTree (mixer->prefs->midiconfig, std::make_unique<Cprefs>());
            wireLinkConfigSwitches (*mixer->config);
        }

        ~Trees() { linkConfigSwitches = savedSwitches; }

        const LinkConfigSwitches savedSwitches = linkConfigSwitches;
        std::unique_ptr<Croot> mixer;
        std::unique_ptr<Clocal> local;
    };

    Trees trees;
    ScopedGlobal<Croot> installedMixer { mixerTree, trees.mixer.get() };
    ScopedGlobal<Clocal> installedLocal { localTree, trees.local.get() };
    PostedChanges posted;
    std::vector<std::unique_ptr<juce::Component>> owned;
};
