/*
 * Checks the bench that the other control and view tests rely on. A ControlHarness hosts a
 * component at given bounds and builds the parameter trees, and the gestures helpers drive it with
 * drags, wheel turns and clicks that go through the framework's usual input handling. The tests
 * use a stock slider, a button nested in a panel for hit-testing and the draining of posted async
 * work, and lookups of parameters by path.
 */
#include "support/ControlHarness.h"
#include "support/Gestures.h"

#include "controls/xButton.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The bench that every control and view test stands on: its gestures must reach the framework's
// own handlers as a user's input would.

TEST (ControlBench, DragsAndWheelTurnsReachAFrameworkSlider)
{
    ControlHarness bench;
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setRange (0.0, 100.0);
    bench.place (slider, { 10, 10, 30, 200 });

    // On a vertical slider the top is the maximum, so dragging from y 180 up to y 20 on a slider
    // 200 high must leave the value well above the middle.
    gestures::drag (slider, { 15.0f, 180.0f }, { 15.0f, 20.0f });
    const auto dragged = slider.getValue();
    EXPECT_GT (dragged, 60.0);

    gestures::wheel (slider, { 15.0f, 100.0f }, -1.0f);
    gestures::wheel (slider, { 15.0f, 100.0f }, -1.0f);
    EXPECT_LT (slider.getValue(), dragged) << "two notches towards the user, both taken";
}

TEST (ControlBench, ClicksLandOnTheDeepestChildAndAsyncWorkArrivesWithSettle)
{
    ControlHarness bench;
    juce::Component panel;
    bench.place (panel, { 50, 50, 200, 100 });
    xButton inner;
    panel.addAndMakeVisible (inner);
    inner.setBounds (20, 20, 40, 20);
    auto* on = bench.param ("/ch/01/mix/on");
    inner.setParam (on);
    // Discards whatever setting up the parameter posted, so the clicks below start from an empty
    // queue.
    bench.takePosted();

    // The panel sits at 50,50 and the button at 20,20 inside it, so 75,75 lands on the button and
    // sets the parameter to 1. 150,120 is inside the panel only and leaves the parameter at 1.
    EXPECT_EQ (&gestures::clickAt (bench.host, { 75, 75 }), &inner);
    EXPECT_EQ (on->getIndex(), 1);
    EXPECT_EQ (&gestures::clickAt (bench.host, { 150, 120 }), &panel);
    EXPECT_EQ (on->getIndex(), 1);

    bool arrived = false;
    juce::MessageManager::callAsync ([&arrived] { juce::MessageManager::callAsync ([&arrived] { arrived = true; }); });
    // settle must keep the message loop running until work posted from inside posted work has also
    // run.
    gestures::settle();
    EXPECT_TRUE (arrived) << "work posted by posted work arrives too";
}

TEST (ControlBench, ParamsComeFromBothRealTreesAndUnknownPathsFail)
{
    ControlHarness bench;
    EXPECT_EQ (bench.param ("/ch/01/mix/fader"), bench.mixer().channels[0]->mix->fader);
    EXPECT_EQ (bench.param ("local/chan/selidx"), bench.local().chan->selidx);
    EXPECT_EQ (mixerTree, &bench.mixer()) << "installed as the program's trees";
    EXPECT_EQ (localTree, &bench.local());
    EXPECT_TRUE (bench.takePosted().empty()) << "building the trees posts nothing";

    Cparam* missing = nullptr;
    // param reports an inner or unknown path as a non-fatal failure carrying this message and
    // returns null, so the macro catches the failure instead of failing this test.
    EXPECT_NONFATAL_FAILURE (missing = bench.param ("/ch/01/mix"), "no parameter at /ch/01/mix");
    EXPECT_EQ (missing, nullptr) << "an inner node is no parameter";
}
