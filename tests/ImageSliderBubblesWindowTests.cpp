// The image controls of the effect editors and the graphic-EQ page take their input through the
// program's bound sliders: hovering, dragging and turning the wheel show the parameter's text in
// the slider's bubble, and the wheel does nothing while "mousewheeloff" is on. Driven against a
// fake mixer on a loopback address of the test's own (the bubble is a window: run under Xvfb).

#include "support/EffectTypes.h"
#include "support/LinkRig.h"
#include "support/PostedChanges.h"
#include "support/MouseGestures.h"
#include "support/Gestures.h"

#include "controls/DisplayText.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "controls/SevenSegment.h"
#include "effects/EditorFactory.h"
#include "effects/editors/TableEffectEditor.h"
#include "model/effects/EffectUnit.h"
#include "model/queue/LinkState.h"
#include "views/pages/ChannelGeq.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <memory>
#include <vector>

namespace
{
    enum class Kind { knob, fader, readout, pageFader };

    struct Case
    {
        const char* what;
        Kind kind;
        int internalType;     // the effect type, for the controls of an effect editor
        int faderType;        // the picture type a fader must have, or -1
        int index;            // where the parameter starts
        const char* text;     // the bubble's text there
    };

    void PrintTo (const Case& c, std::ostream* os) { *os << c.what; }

    const Case bubbleCases[] = {
        { "chorus knob", Kind::knob, 10, -1, 20, "0.13 Hz" },
        { "hall reverb fader", Kind::fader, 0, 5, 80, "160 ms" },
        { "vintage reverb fader", Kind::fader, 9, 8, 20, "2.4 s" },
        { "limiter fader", Kind::fader, 30, 11, 20, "10.0 dB" },
        { "graphic EQ fader of the effect editor", Kind::fader, 23, 3, 30, "0.0 dB" },
        { "graphic EQ fader of the channel page", Kind::pageFader, -1, 4, 30, "0.0" },
        { "vintage room value readout", Kind::readout, 8, -1, 20, "40 ms" },
    };

    /** The link with a fake mixer of the test's own; the queue runs on the test's thread, and
        what it hands the views goes to the one under test. */
    class BubbleBench
    {
    public:
        BubbleBench()
        {
            rig.queue.setHooks ({ sendThroughConnection, {}, [this] (const ChangeEntry& e) { delivered.push_back (e); } });
            started = rig.startMixer();
            osc::LinkState::connected = false;
            host.setBounds (0, 0, 900, 400);
            host.setVisible (true);
        }

        ~BubbleBench()
        {
            wheelSwitch().setIndex (0);
            settle();
            osc::LinkState::connected = false;
        }

        Cparam& wheelSwitch() { return *mixerTree->localPrefs->mousewheeloff; }

        /** Sends what is posted and hands the changes to the view, until nothing more comes. */
        void settle()
        {
            settleDelivered (rig.queue, delivered, [this] (const ChangeEntry& e) { if (deliver != nullptr) deliver (e); });
        }

        /** How many writes of p the mixer has received since the last call: a change of the
            bench's own goes last, and once the mixer has it, it has everything before it. */
        int writesOf (const Cparam& p)
        {
            auto& marker = *mixerTree->channels[0]->mix->fader;
            marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
            settle();
            EXPECT_TRUE (rig.pumpUntilReceived ("/ch/01/mix/fader", 1)) << "the marker never arrived";
            const auto count = rig.mixer.countReceived (p.path);
            rig.mixer.clearReceived();
            return count;
        }

        LinkRig rig;
        bool started = false;
        std::vector<ChangeEntry> delivered;
        std::function<void (const ChangeEntry&)> deliver;
        juce::Component host;
    };

    juce::Slider* layerOf (FxRotary& knob) { return &knob.getMouseLayer(); }
    juce::Slider* layerOf (FxFader& fader) { return &fader.getMouseLayer(); }
    juce::Slider* layerOf (SevenSegment& readout) { return readout.getMouseLayer(); }

    /** The first row of an editor that shows a control of the class that takes input (a fader
        of the picture type asked for). */
    template <class Control>
    Control* firstControl (TableEffectEditor& editor, int faderType = -1)
    {
        for (int row = 0; editor.getRowComponent (row) != nullptr; ++row)
        {
            auto* control = dynamic_cast<Control*> (editor.getRowComponent (row));

            if (control == nullptr || ! control->isVisible() || editor.getRowParam (row) == nullptr)
                continue;

            if constexpr (std::is_same_v<Control, FxFader>)
                if (control->getType() != faderType)
                    continue;

            if (auto* layer = layerOf (*control); layer != nullptr && layer->isVisible() && layer->isEnabled())
                return control;
        }

        return nullptr;
    }

    class ImageSliderBubbleWindowTest : public ::testing::TestWithParam<Case>
    {
    protected:
        // The view goes before the bench, which settles what is left on its way out.
        ~ImageSliderBubbleWindowTest() override { bench.deliver = nullptr; }

        /** Builds the case's view in the bench; returns the mouse layer and its parameter. */
        bool build (BoundSlider*& layer, Cparam*& p)
        {
            const auto& c = GetParam();

            if (c.kind == Kind::pageFader)
            {
                page = std::make_unique<ChannelGeq> (nullptr);
                bench.host.addAndMakeVisible (*page);
                page->setTopLeftPosition (0, 0);
                page->setChannel (21);
                bench.deliver = [this] (const ChangeEntry& e) { page->handleMessage (e); };
                layer = &page->faders[7]->getMouseLayer();
                p = page->faders[7]->getParam();
                return true;
            }

            auto& unit = *mixerTree->fxUnits[1];
            unit.type->setIndex (mixerValueOf (c.internalType));
            bench.settle();

            auto made = EditorFactory::makeEditor (c.internalType);
            editor.reset (dynamic_cast<TableEffectEditor*> (made.get()));

            if (editor == nullptr)
                return false;

            made.release();
            bench.host.addAndMakeVisible (*editor);
            editor->setBounds (0, 0, 758, 238);
            editor->attach (1, 0, c.internalType);
            bench.deliver = [this] (const ChangeEntry& e) { editor->handleMessage (e); };

            switch (c.kind)
            {
                case Kind::knob:
                    if (auto* knob = firstControl<FxRotary> (*editor))
                    {
                        layer = &knob->getMouseLayer();
                        p = knob->getParam();
                    }
                    break;

                case Kind::fader:
                    if (auto* fader = firstControl<FxFader> (*editor, c.faderType))
                    {
                        layer = &fader->getMouseLayer();
                        p = fader->getParam();
                    }
                    break;

                case Kind::readout:
                    if (auto* readout = firstControl<SevenSegment> (*editor); readout != nullptr && readout->getMouseLayer() != nullptr)
                    {
                        layer = readout->getMouseLayer();
                        p = readout->getParam();
                    }
                    break;

                case Kind::pageFader:
                    break;
            }

            return layer != nullptr && p != nullptr;
        }

        BubbleBench bench;
        std::unique_ptr<TableEffectEditor> editor;
        std::unique_ptr<ChannelGeq> page;
    };
}

TEST_P (ImageSliderBubbleWindowTest, HoverDragAndWheelShowTheValueAndTheWheelPreferenceHolds)
{
    const auto& c = GetParam();
    ASSERT_TRUE (bench.started);

    BoundSlider* layer = nullptr;
    Cparam* p = nullptr;
    ASSERT_TRUE (build (layer, p)) << "no such control";
    ASSERT_TRUE (layer->isEnabled());

    osc::LinkState::connected = true;
    bench.wheelSwitch().setIndex (0);
    p->setIndex (c.index);
    bench.settle();
    bench.writesOf (*p);
    const auto centre = gestures::centreOf (*layer);

    // Hovering shows the parameter's value with its unit and writes nothing.
    layer->mouseEnter (gestures::mouseEvent (*layer, centre, {}, centre));
    ASSERT_TRUE (layer->isBubbleShowing());
    EXPECT_EQ (layer->getBubble().getText(), juce::String (c.text));
    EXPECT_EQ (layer->getBubble().getText(), displayValueText (*p, true));
    EXPECT_EQ (p->getIndex(), c.index);

    // The wheel moves one step, and the bubble shows the new value.
    gestures::wheel (*layer, centre, 0.001f);
    bench.settle();
    EXPECT_EQ (p->getIndex(), c.index + 1);
    EXPECT_EQ (layer->getBubble().getText(), displayValueText (*p, true));
    EXPECT_EQ (bench.writesOf (*p), 1);

    // A drag upwards moves it further, and the bubble follows.
    MouseGesture drag (*layer);
    drag.press (centre);
    drag.drag (centre.translated (0.0f, -20.0f));
    EXPECT_GT (p->getIndex(), c.index + 1);
    EXPECT_EQ (layer->getBubble().getText(), displayValueText (*p, true));
    drag.release (centre.translated (0.0f, -20.0f));
    bench.settle();
    EXPECT_GE (bench.writesOf (*p), 1);

    // With "Deactivate mouse wheel" on the wheel changes nothing and sends nothing.
    bench.wheelSwitch().setIndex (1);
    bench.settle();
    const auto held = p->getIndex();
    const auto shown = layer->getBubble().getText();

    for (const float delta : { 0.001f, -0.5f, 1.0f })
        gestures::wheel (*layer, centre, delta);

    bench.settle();
    EXPECT_EQ (p->getIndex(), held);
    EXPECT_EQ (layer->getBubble().getText(), shown);
    EXPECT_EQ (bench.writesOf (*p), 0);

    layer->mouseExit (gestures::mouseEvent (*layer, { -5.0f, -5.0f }, {}, { -5.0f, -5.0f }));
    EXPECT_FALSE (layer->isBubbleShowing());
}

INSTANTIATE_TEST_SUITE_P (Controls, ImageSliderBubbleWindowTest, ::testing::ValuesIn (bubbleCases),
                          [] (const ::testing::TestParamInfo<Case>& caseInfo) { return std::to_string (caseInfo.index); });
