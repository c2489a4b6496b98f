// The effect slots' floating windows on the desktop (run under Xvfb): where they open and come
// back, the content they show, rebuilding in place on a type change, closing by Escape and the
// shared pin; and the program's wiring of the effects tab and the window functions.

#include "support/ControlHarness.h"
#include "support/EffectTypes.h"
#include "support/Pump.h"
#include "support/RecordingEffectEditor.h"
#include "support/TemporaryFolder.h"

#include "app/MainContentComponent.h"
#include "app/ToolWindows.h"
#include "controls/WindowFunctions.h"
#include "effects/Cfxinfobox.h"
#include "effects/ChannelEffect.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindow.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/node/NodeKinds.h"
#include "model/settings/AppDataFolder.h"
#include "views/EffectsTabView.h"
#include "views/FaderSection.h"

namespace
{
    /** The tab with its context on the bench; the windows it opens are real ones. */
    class EffectWindowsWindowTest : public ::testing::Test
    {
    protected:
        // The body runs before any member is destroyed, so context.deleteAll() happens while
        // bench, context and tab all still exist; the members then go in reverse order, tab first.
        ~EffectWindowsWindowTest() override
        {
            context.deleteAll();
        }

        // Does what the channel area does with the queue's output: every entry the bench has
        // queued goes to the tab in order, so changes reach the tab only when a test calls this.
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                tab.handleMessage (e);
        }

        // Converts the internal type number with mixerValueOf, sets it on the slot's mixer unit
        // and delivers the posted entries, so the tab has reacted to the type change before the
        // test goes on.
        void retype (int slot, int internalType)
        {
            bench.mixer().fxUnits[slot]->type->setIndex (mixerValueOf (internalType));
            deliverPosted();
        }

        // Returns nullptr while no window is held for the slot.
        EffectWindow* window (int slot) { return context.effectWindows[(size_t) slot].get(); }
        Cparam& layer (int slot) { return *bench.local().effects[slot]->fxlayer; }
        // The open flag and the state text come from static accessors of EffectWindow, so tests
        // read them after the window itself is gone.
        Cparam& openFlag (int slot) { return *EffectWindow::openFlagOf (slot); }
        Cparam& stateText (int slot) { return *EffectWindow::stateTextOf (slot); }

        // The primary display's user area shrunk to the window's size around its centre; for an
        // area 1920 wide and a window 854 wide, x is 960 - 427 = 533.
        juce::Rectangle<int> centredBounds (const EffectWindow& w) const
        {
            const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
            return area.withSizeKeepingCentre (w.getWidth(), w.getHeight());
        }

        ControlHarness bench { 1000, 320 };
        EffectsContext context;
        // Built with a null first argument and bound to this fixture's context, which is declared
        // before it and so is built first.
        ChannelEffect tab { nullptr, context };
    };

    // Sends Escape with the given modifiers straight to keyPressed and returns whether the window
    // took the key.
    bool isEscapeClosing (EffectWindow& w, juce::ModifierKeys modifiers)
    {
        return w.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, modifiers, 0));
    }
}

//==============================================================================
TEST_F (EffectWindowsWindowTest, TheFirstOpeningIsCentredAndTheNextComesBackWhereTheWindowWas)
{
    // The name check shows internal type 0 is Hall Reverb; the title uses the one-based slot
    // number, so slot 1 reads FX 2.
    retype (1, 0);
    showEffectWindow (context, 1, true);
    auto* w = window (1);
    ASSERT_NE (w, nullptr);

    // The content area takes the whole content: the editor at y 4 is 238 high.
    auto* content = w->getContentComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getWidth(), 854);
    EXPECT_EQ (content->getHeight(), 242);
    EXPECT_EQ (context.effectEditors[1]->getBounds(), juce::Rectangle<int> (50, 4, 758, 238));
    // No state text has been written yet, so this first opening is centred on the primary display.
    EXPECT_EQ (w->getBounds(), centredBounds (*w));
    EXPECT_EQ (w->getName(), "FX 2 - Hall Reverb");
    EXPECT_EQ (openFlag (1).getIndex(), 1);

    w->setTopLeftPosition (40, 70);
    const auto moved = w->getBounds();
    // The close button writes the position into the state text (here starting 40 70), clears the
    // open flag and empties the window entry, while the editor stays in the context.
    w->closeButtonPressed();
    EXPECT_TRUE (juce::String (stateText (1).getString()).startsWith ("40 70")) << stateText (1).getString();
    EXPECT_EQ (openFlag (1).getIndex(), 0);
    EXPECT_EQ (window (1), nullptr);
    EXPECT_NE (context.effectEditors[1], nullptr) << "the editor outlives its window";

    // The user's next click comes after the closed window has gone.
    juce::Component::SafePointer<juce::Component> closed (w);
    // pumpUntil runs the message loop until the closed window is destroyed, which the SafePointer
    // shows by turning null.
    EXPECT_TRUE (pumpUntil ([&] { return closed == nullptr; }));

    // The second opening reads the state text back and puts the window at the bounds it had when
    // closed, with the same content height.
    showEffectWindow (context, 1, true);
    ASSERT_NE (window (1), nullptr);
    EXPECT_EQ (window (1)->getBounds(), moved);
    EXPECT_EQ (window (1)->getContentComponent()->getHeight(), 242);
}

TEST_F (EffectWindowsWindowTest, AStateTooShortOffTheDisplaysOrUnreadableCentresTheWindow)
{
    // In these cases only the 11-character text that parses and lands on a display gives the
    // stored position back; the too-short text, the off-display text and the unreadable one all
    // centre.
    const struct { const char* state; bool restored; } cases[] = {
        { "50 60 70 8", false },              // 10 characters: no place
        { "50 60 70 80", true },              // 11 characters: restored
        { "90000 90000 854 270", false },     // on no display
        { "not a state", false },             // 11 characters that do not restore
    };

    for (const auto& c : cases)
    {
        stateText (0).parseText (c.state);
        showEffectWindow (context, 0, true);
        auto* w = window (0);
        ASSERT_NE (w, nullptr);

        if (c.restored)
            EXPECT_EQ (w->getPosition(), juce::Point<int> (50, 60)) << c.state;
        else
            EXPECT_EQ (w->getBounds(), centredBounds (*w)) << c.state;

        EXPECT_EQ (w->getContentComponent()->getBounds().getHeight(), 242) << c.state;
        // The window is deleted at once after the close, so the next round opens a new one that
        // reads the state text again.
        closeEffectWindow (context, 0);
        context.deleteClosedWindows();
    }
}

TEST_F (EffectWindowsWindowTest, ADualTypeOpensOnItsFirstHalfAndOtherTypesKeepTheirPage)
{
    // The dual type opens on its first half: a stored page 1 is set back to 0 and the page button
    // reads A, while Hall Reverb keeps page 1 and reads 2/2.
    retype (0, 34);   // Dual Exciter
    layer (0).setIndex (1);
    showEffectWindow (context, 0, true);
    EXPECT_EQ (layer (0).getIndex(), 0);
    EXPECT_EQ (context.fxPresetPanels[0]->getPageButton()->getButtonText(), "A");

    retype (3, 0);    // Hall Reverb
    layer (3).setIndex (1);
    showEffectWindow (context, 3, true);
    EXPECT_EQ (layer (3).getIndex(), 1);
    EXPECT_EQ (context.fxPresetPanels[3]->getPageButton()->getButtonText(), "2/2");
}

TEST_F (EffectWindowsWindowTest, ATypeChangeWhileOpenRebuildsTheWindowInPlace)
{
    retype (1, 0);
    showEffectWindow (context, 1, true);
    auto* w = window (1);
    ASSERT_NE (w, nullptr);
    // Moved off the centre first, so keeping these bounds after the rebuild shows the window was
    // not reopened centred.
    w->setTopLeftPosition (30, 50);
    const auto bounds = w->getBounds();
    // Each SafePointer turns null when its component is deleted, which is how the test sees that
    // the editor and content were replaced rather than reused.
    juce::Component::SafePointer<juce::Component> oldEditor (context.effectEditors[1].get());
    juce::Component::SafePointer<juce::Component> oldContent (w->getContentComponent());

    // Retyping while open rebuilds inside the same window object, and the meter panel's Tap button
    // shows for the delay type.
    retype (1, 20);   // Stereo Delay

    EXPECT_EQ (window (1), w) << "the same window";
    EXPECT_EQ (w->getName(), "FX 2 - Stereo Delay");
    EXPECT_EQ (w->getBounds(), bounds);
    EXPECT_EQ (oldEditor, nullptr) << "the old editor is gone";
    EXPECT_EQ (oldContent, nullptr) << "and so is the old content";
    ASSERT_NE (context.effectEditors[1], nullptr);
    EXPECT_EQ (context.effectEditors[1]->getParentComponent(), w->getContentComponent());
    EXPECT_TRUE (context.fxMeterPanels[1]->getTapButton()->isVisible());
}

TEST_F (EffectWindowsWindowTest, OnlyAnOpenSlotsEditorTakesItsEntries)
{
    retype (2, 4);   // Plate Reverb
    showEffectWindow (context, 2, true);
    // A recording editor replaces the slot's editor after the window opens, so it logs every entry
    // and attach the tab routes to slot 2.
    auto recording = std::make_unique<RecordingEffectEditor>();
    auto& editor = *recording;
    context.effectEditors[2] = std::move (recording);

    auto& par = *bench.mixer().fxUnits[2]->params[0];
    auto& otherPar = *bench.mixer().fxUnits[1]->params[0];
    // Toggling between 0 and maxIndex moves the value away from where it was, so each set posts an
    // entry; slot 1's parameter must not reach slot 2's editor.
    par.setIndex (par.getIndex() == 0 ? par.maxIndex : 0);
    otherPar.setIndex (otherPar.getIndex() == 0 ? otherPar.maxIndex : 0);
    deliverPosted();
    // Of these two meter entries only one may be recorded, since the editor must hold two entries
    // in all, its parameter first.
    tab.handleMessage (makeEntry (changeMeter, 0, 3));
    tab.handleMessage (makeEntry (changeMeter, 0, 2));

    ASSERT_EQ (editor.entries.size(), 2u) << "its own parameter and the effects' meter bank";
    EXPECT_EQ (editor.entries[0].data, &par);
    EXPECT_EQ (editor.entries[1].kind, changeMeter);

    // A page change re-attaches it.
    auto& page = layer (2);
    // The page's own posted entry is dropped and the tab is given one changeLocal entry by hand,
    // so exactly one attach is recorded, for slot 2 and type 4.
    page.setIndex (0);
    bench.takePosted();
    editor.attaches.clear();
    tab.handleMessage (makeEntry (changeLocal, kindLocal, 2, &page));
    ASSERT_EQ (editor.attaches.size(), 1u);
    EXPECT_EQ (editor.attaches[0].slot, 2);
    EXPECT_EQ (editor.attaches[0].type, 4);

    // After the close a parameter change of slot 2 records nothing, though the editor object is
    // still set in the context.
    closeEffectWindow (context, 2);
    editor.entries.clear();
    par.setIndex (par.getIndex() == 0 ? par.maxIndex : 0);
    deliverPosted();
    EXPECT_TRUE (editor.entries.empty()) << "closed, it gets nothing";
}

TEST_F (EffectWindowsWindowTest, PlainEscapeClosesAndTheWindowGoesOnceItsCallbackHasReturned)
{
    showEffectWindow (context, 2, true);
    juce::Component::SafePointer<juce::Component> w (window (2));
    ASSERT_NE (w, nullptr);

    // Escape with Shift, Ctrl or Alt returns false and leaves the window open.
    EXPECT_FALSE (isEscapeClosing (*window (2), juce::ModifierKeys::shiftModifier));
    EXPECT_FALSE (isEscapeClosing (*window (2), juce::ModifierKeys::ctrlModifier));
    EXPECT_FALSE (isEscapeClosing (*window (2), juce::ModifierKeys::altModifier));
    ASSERT_NE (window (2), nullptr) << "Escape with a modifier leaves the window";

    // Plain Escape returns true and at once clears the window and component entries and the open
    // flag, but the object is only hidden while its keyPressed runs; it is destroyed later,
    // through the message loop.
    EXPECT_TRUE (isEscapeClosing (*window (2), {}));
    EXPECT_EQ (window (2), nullptr);
    EXPECT_EQ (context.effectComponents[2], nullptr);
    EXPECT_NE (w, nullptr) << "still alive inside its own key callback";
    EXPECT_FALSE (w->isVisible());
    EXPECT_EQ (openFlag (2).getIndex(), 0);

    EXPECT_TRUE (pumpUntil ([&] { return w == nullptr; }));
}

TEST_F (EffectWindowsWindowTest, ThePinIsSharedButChangesOnlyTheWindowItWasPressedIn)
{
    // One preference shared by every slot; set to 0 so the test starts unpinned.
    auto& pin = *EffectWindow::pinPreference();
    pin.setIndex (0);
    showEffectWindow (context, 0, true);
    showEffectWindow (context, 1, true);

    // The maximise button toggles the pin: the preference becomes 1 and only the window it was
    // pressed in goes on top.
    window (0)->maximiseButtonPressed();
    EXPECT_EQ (pin.getIndex(), 1);
    EXPECT_TRUE (window (0)->isAlwaysOnTop());
    EXPECT_FALSE (window (1)->isAlwaysOnTop()) << "an open window keeps its state";

    // A window opened afterwards takes the preference when it is built.
    showEffectWindow (context, 2, true);
    EXPECT_TRUE (window (2)->isAlwaysOnTop()) << "a new window takes the pin";
}

TEST_F (EffectWindowsWindowTest, ClosingByShowFalseAndAtExitKeepsOrClearsTheOpenFlag)
{
    showEffectWindow (context, 3, true);
    // Closing with show false clears the open flag; a second show false on the closed slot does
    // nothing.
    showEffectWindow (context, 3, false);
    EXPECT_EQ (window (3), nullptr);
    EXPECT_EQ (openFlag (3).getIndex(), 0);

    showEffectWindow (context, 3, false);   // closed: nothing
    EXPECT_EQ (window (3), nullptr);

    showEffectWindow (context, 3, true);
    window (3)->setTopLeftPosition (60, 80);
    // deleteEffectWindows removes the window but leaves the open flag at 1 and stores the
    // position, so the slot can open again at 60 80 on the next start.
    deleteEffectWindows (context);
    EXPECT_EQ (window (3), nullptr);
    EXPECT_EQ (openFlag (3).getIndex(), 1) << "an exit keeps the flag for the next start";
    EXPECT_TRUE (juce::String (stateText (3).getString()).startsWith ("60 80")) << stateText (3).getString();
}

//==============================================================================
namespace
{
    /** The program's content with the shell's window functions, its files in a folder of its own. */
    class EffectsProgramWindowTest : public ::testing::Test
    {
    protected:
        // The data folder points at the temporary folder before the window functions are
        // installed, so the files they write go there; the destructor undoes both in reverse
        // order.
        EffectsProgramWindowTest()
        {
            AppDataFolder::overrideUserFolder (folder.get());
            installToolWindowFunctions (true);
        }

        ~EffectsProgramWindowTest() override
        {
            installToolWindowFunctions (false);
            AppDataFolder::overrideUserFolder ({});
        }

        // A member, so it is built before the constructor body hands it to overrideUserFolder.
        TemporaryFolder folder { "fxwindows" };
    };
}

TEST_F (EffectsProgramWindowTest, TheContentsFxTabIsTheEffectsTabAndTheWindowFunctionsReachItsWindows)
{
    // The fader section's effects page must hold exactly one child, the ChannelEffect tab.
    MainContentComponent content;
    auto& effects = content.getEffectsContext();
    auto& page = content.getFaderSection().getEffects();
    ASSERT_EQ (page.getNumChildComponents(), 1);
    EXPECT_NE (dynamic_cast<ChannelEffect*> (page.getChildComponent (0)), nullptr);
    ASSERT_NE (effects.fxMeterPanels[0], nullptr);

    // The call goes through the installed window functions; slot 1 then counts as window key fx2,
    // and its title uses the slot's current type name.
    windowFunctions().showEffectWindow (1, true);
    ASSERT_NE (effects.effectWindows[1], nullptr);
    EXPECT_TRUE (windowFunctions().isWindowOpen (WindowKey::fx2));
    EXPECT_EQ (effects.effectWindows[1]->getName(),
               "FX 2 - " + juce::String (EffectTypeNames[slotInternalType (1)]));

    // The exit's close of every tool window takes the effect windows too, keeping their flags.
    windowFunctions().closeToolWindows (false);
    EXPECT_EQ (effects.effectWindows[1], nullptr);
    EXPECT_EQ (EffectWindow::openFlagOf (1)->getIndex(), 1);

    // A window left open when the content goes is deleted with it.
    windowFunctions().showEffectWindow (0, true);
    ASSERT_NE (effects.effectWindows[0], nullptr);
}
