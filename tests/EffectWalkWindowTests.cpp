// Every effect type driven through its window against a fake mixer on a loopback address of its
// own (run under Xvfb): each control the window shows, on every page and half, moved through the
// framework's mouse handlers, and the datagrams the mixer received compared with the parameters
// that moved; the meters fed with ramps and the extremes; A/B linking on the dual types; and a
// thousand type changes with the window open.

#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/LinkRig.h"
#include "support/PostedChanges.h"
#include "support/Pump.h"

#include "controls/FxButton.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "controls/SevenSegment.h"
#include "effects/Cfxinfobox.h"
#include "effects/ChannelEffect.h"
#include "effects/EditorFactory.h"
#include "effects/EffectPages.h"
#include "effects/EffectWindow.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "effects/editors/TableEffectEditor.h"
#include "link/MeterBank.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/queue/LinkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    /** What the walk does to a control. */
    enum class Gesture { none, turn, toggleTwice, clickOnce };

    const char* nameOf (Gesture g)
    {
        switch (g)
        {
            case Gesture::turn:        return "turned";
            case Gesture::toggleTwice: return "toggled twice";
            case Gesture::clickOnce:   return "clicked";
            case Gesture::none:        break;
        }

        return "-";
    }

    /** The gesture a row's component takes, and the component that takes the mouse. */
    Gesture gestureFor (juce::Component& c, juce::Component*& target)
    {
        juce::Slider* layer = nullptr;

        if (auto* knob = dynamic_cast<FxRotary*> (&c))
            layer = &knob->getMouseLayer();
        else if (auto* fader = dynamic_cast<FxFader*> (&c))
            layer = &fader->getMouseLayer();
        else if (auto* readout = dynamic_cast<SevenSegment*> (&c))
            layer = readout->getMouseLayer();

        if (layer != nullptr)
        {
            target = layer;
            return layer->isShowing() && layer->isEnabled() ? Gesture::turn : Gesture::none;
        }

        target = &c;

        bool clicks = false, childClicks = false;
        c.getInterceptsMouseClicks (clicks, childClicks);

        if (! clicks || ! c.isEnabled())
            return Gesture::none;

        if (dynamic_cast<FxButton*> (&c) != nullptr)
            return Gesture::toggleTwice;

        if (dynamic_cast<juce::Button*> (&c) != nullptr)
            return Gesture::clickOnce;

        return Gesture::none;
    }

    /** The parameters a type's editor writes itself, beside the one the user moved (the write
        that keeps two controls in step, the radio buttons' option, a mode a click steps). Only
        their form and final value are checked. */
    std::set<int> derivedWrites (int internalType)
    {
        switch (internalType)
        {
            case 19: return { 2, 8, 9 };               // modulation delay: "Factor", "Serial", "Rtype" radios
            case 20: return { 3 };                     // stereo delay: the mode a click steps
            case 53: return { 1, 6 };                  // Ultimo: ratio buttons and the on switch, one band
            case 54: return { 1, 6, 7, 12 };           // Ultimo stereo: both bands
            case 58: return { 4, 5, 6, 7 };            // dimensional chorus: all-off
            case 59: return { 2, 16, 19, 22, 25, 28, 29 };   // combinator: solo, band locks, meter selection
            case 60: return { 2, 16, 19, 22, 25, 28, 29,     // and the same of half B
                              31, 45, 48, 51, 54, 57, 58 };
            default: return {};
        }
    }

    /** One datagram to a parameter of the slot, as the mixer read it. */
    struct Write
    {
        bool isInteger = false;
        int32_t integer = 0;
        float fraction = 0.0f;
    };

    std::string effectWalkWindowDescribe (const std::vector<Write>& writes)
    {
        std::ostringstream out;

        for (const auto& w : writes)
        {
            if (w.isInteger)
                out << " i" << w.integer;
            else
                out << " f" << w.fraction;
        }

        return writes.empty() ? " (none)" : out.str();
    }

    /** The write the link makes of a parameter holding index. */
    Write writeOf (const Cparam& p, int32_t index)
    {
        Write w;
        w.isInteger = p.kind == kindInteger || p.kind == kindOption;
        w.integer = index;
        w.fraction = p.maxIndex == 0 ? 0.0f : (float) index / (float) p.maxIndex;
        return w;
    }

    bool sameWrite (const Write& a, const Write& b)
    {
        return a.isInteger == b.isInteger && (a.isInteger ? a.integer == b.integer : a.fraction == b.fraction);
    }

    /** The link with a fake mixer, the effects tab and its context with real windows. The queue
        runs on the test's thread: settle() sends what is posted and hands what the views would
        get to the tab, until nothing more comes, as the program's queue and main component do. */
    class EffectWalkBench
    {
    public:
        EffectWalkBench()
        {
            rig.queue.setHooks ({ sendThroughConnection, {}, [this] (const ChangeEntry& e) { delivered.push_back (e); } });
            started = rig.startMixer();
            osc::LinkState::connected = false;
            clearMeters();
        }

        ~EffectWalkBench()
        {
            context.deleteAll();
            osc::LinkState::connected = false;
            clearMeters();
        }

        static void clearMeters() { std::fill (meterBankValues (3), meterBankValues (3) + 100, MeterValue {}); }

        void settle()
        {
            settleDelivered (rig.queue, delivered, [this] (const ChangeEntry& e) { tab.handleMessage (e); });
        }

        /** Sends what is posted, then a change of the bench's own: once the mixer has that, it
            has everything before it. Returns the slot's parameter writes since the last call, and
            in others every other address. */
        std::map<int, std::vector<Write>> takeWrites (int slot, std::vector<std::string>& others)
        {
            auto& marker = *mixerTree->channels[0]->mix->fader;
            marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
            settle();
            EXPECT_TRUE (rig.pumpUntilReceived ("/ch/01/mix/fader", 1)) << "the marker never arrived";

            std::map<int, std::vector<Write>> writes;
            const auto prefix = "/fx/" + std::to_string (slot + 1) + "/par/";

            for (const auto& d : rig.mixer.getReceived())
            {
                std::string address;
                FakeMixer::Arguments arguments;

                if (! FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments))
                {
                    others.push_back ("unreadable datagram");
                    continue;
                }

                if (address == "/ch/01/mix/fader")
                    continue;

                const auto par = address.rfind (prefix, 0) == 0 ? std::atoi (address.c_str() + prefix.size()) : 0;

                if (par < 1 || par > Cfxunit::slotCount || arguments.size() != 1)
                {
                    others.push_back (address);
                    continue;
                }

                Write w;

                if (const auto* i = std::get_if<int32_t> (&arguments[0]))
                {
                    w.isInteger = true;
                    w.integer = *i;
                }
                else if (const auto* f = std::get_if<float> (&arguments[0]))
                {
                    w.fraction = *f;
                }
                else
                {
                    others.push_back (address + " (a string)");
                    continue;
                }

                writes[par].push_back (w);
            }

            rig.mixer.clearReceived();
            return writes;
        }

        TableEffectEditor* editor (int slot)
        {
            return dynamic_cast<TableEffectEditor*> (context.effectEditors[(size_t) slot].get());
        }

        LinkRig rig;
        bool started = false;
        EffectsContext context;
        ChannelEffect tab { nullptr, context };
        std::vector<ChangeEntry> delivered;
    };

    /** Where each row of a layout was reached, over the pages of one type. */
    struct Coverage
    {
        std::map<int, std::string> reached;   // row -> pages and what was done
    };

    class EffectWalkWindowTest : public ::testing::TestWithParam<int>
    {
    protected:
        int type() const { return GetParam(); }
        int slot() const { return type() % 4; }
        Cfxunit& unit() { return *mixerTree->fxUnits[slot()]; }
        Cparam& layer() { return *localTree->effects[slot()]->fxlayer; }

        /** The parameter number (1-64) of p in the slot's unit, or 0. */
        int parNumberOf (const Cparam* p)
        {
            const auto& params = unit().params;
            const auto found = std::find (params.begin(), params.end(), p);
            return found != params.end() ? (int) (found - params.begin()) + 1 : 0;
        }

        /** The partner in the other half of par (1-64) while linked, or 0. */
        int partnerOf (int par) const
        {
            const int n = effectParamCount (type());
            const int h = n / 2;

            if (h == 0 || par < 1 || par > n)
                return 0;

            return par <= h ? par + h : par - h;
        }

        /** Checks the writes against what is expected per parameter: exactly the expected
            indexes, in order; a derived write only in its form, and its last value. */
        void check (const std::map<int, std::vector<Write>>& writes, const std::map<int, std::vector<int32_t>>& expected,
                    const std::set<int>& tolerated, const std::string& what)
        {
            std::set<int> pars;

            for (const auto& w : writes)   pars.insert (w.first);
            for (const auto& e : expected) pars.insert (e.first);

            for (int par : pars)
            {
                const auto& p = *unit().params[(size_t) (par - 1)];
                const auto got = writes.count (par) != 0 ? writes.at (par) : std::vector<Write> {};

                if (tolerated.count (par) != 0)
                {
                    for (const auto& w : got)
                    {
                        EXPECT_EQ (w.isInteger, writeOf (p, 0).isInteger) << what << ": par " << par << " in the wrong form";
                    }

                    if (! got.empty())
                    {
                        EXPECT_TRUE (sameWrite (got.back(), writeOf (p, p.getIndex())))
                            << what << ": par " << par << " last sent" << effectWalkWindowDescribe ({ got.back() }) << ", holds " << p.getIndex();
                    }

                    continue;
                }

                std::vector<Write> want;

                if (expected.count (par) != 0)
                    for (auto index : expected.at (par))
                        want.push_back (writeOf (p, index));

                const bool same = got.size() == want.size() && std::equal (got.begin(), got.end(), want.begin(), sameWrite);
                EXPECT_TRUE (same) << what << ": par " << par << " got" << effectWalkWindowDescribe (got) << ", expected" << effectWalkWindowDescribe (want);
            }
        }

        /** Moves the control of a row as the walk does; the indexes of p after each step. */
        std::vector<int32_t> drive (juce::Component& target, Gesture g, Cparam* p)
        {
            std::vector<int32_t> indexes;
            const auto after = [&]
            {
                bench.settle();
                indexes.push_back (p != nullptr ? p->getIndex() : 0);
            };

            switch (g)
            {
                case Gesture::turn:
                    // A tiny wheel turn moves a slider by its interval: one step.
                    gestures::wheel (target, gestures::centreOf (target), 0.001f);
                    after();
                    gestures::wheel (target, gestures::centreOf (target), -0.001f);
                    after();
                    break;

                case Gesture::toggleTwice:
                    gestures::click (target);
                    after();
                    gestures::click (target);
                    after();
                    break;

                case Gesture::clickOnce:
                    gestures::click (target);
                    after();
                    break;

                case Gesture::none:
                    break;
            }

            return indexes;
        }

        /** Walks every row shown on a page (restoring the page after a view switch). */
        void walkPage (int page, bool linked, Coverage& coverage)
        {
            auto* editor = bench.editor (slot());
            ASSERT_NE (editor, nullptr);
            const int rows = (int) editor->getLayout().rows.size();
            auto tolerated = derivedWrites (type());

            if (linked)
                for (int par : derivedWrites (type()))
                    tolerated.insert (partnerOf (par));

            for (int row = 0; row < rows; ++row)
            {
                if (layer().getIndex() != page)
                {
                    layer().setIndex (page);
                    bench.settle();
                }

                editor = bench.editor (slot());
                auto* component = editor->getRowComponent (row);

                if (component == nullptr || ! component->isShowing())
                    continue;

                juce::Component* target = nullptr;
                const auto g = gestureFor (*component, target);

                if (g == Gesture::none)
                    continue;

                auto* p = editor->getRowParam (row);
                const int par = parNumberOf (p);
                const int partner = linked ? partnerOf (par) : 0;
                const auto partnerBefore = partner > 0 ? unit().params[(size_t) (partner - 1)]->getIndex() : 0;
                const auto before = p != nullptr ? p->getIndex() : 0;
                const auto indexes = drive (*target, g, p);

                std::map<int, std::vector<int32_t>> expected;
                auto last = before;
                auto partnerLast = partnerBefore;

                for (auto index : indexes)
                {
                    if (par > 0 && index != last)
                    {
                        expected[par].push_back (index);

                        if (partner > 0 && index != partnerLast)
                        {
                            expected[partner].push_back (index);
                            partnerLast = index;
                        }
                    }

                    last = index;
                }

                // A turn or a switch of a slot parameter always moves it: at an end one of the
                // two steps does. (A view's radio button clicked when lit stays lit.)
                if (par > 0 && (g == Gesture::turn || g == Gesture::toggleTwice))
                {
                    EXPECT_TRUE (std::any_of (indexes.begin(), indexes.end(), [before] (int32_t i) { return i != before; }))
                        << "type " << type() << " page " << page << " row " << row << ": " << nameOf (g) << " moved nothing";
                }

                std::vector<std::string> others;
                const auto writes = bench.takeWrites (slot(), others);

                ++gesturesMade;

                for (const auto& w : writes)
                    writesSeen += (int) w.second.size();
                std::ostringstream what;
                what << "type " << type() << " page " << page << (linked ? " linked" : "") << " row " << row
                     << " (" << nameOf (g) << ", par " << par << ")";
                check (writes, expected, tolerated, what.str());
                EXPECT_TRUE (others.empty()) << what.str() << ": also sent " << others.front();

                auto& seen = coverage.reached[row];
                seen += (seen.empty() ? "" : ",") + std::to_string (page) + (linked ? "L" : "");
            }
        }

        /** Feeds the effects' meter bank with a ramp, then each extreme, and paints the window's
            editor after each. */
        void feedMeters()
        {
            auto* values = meterBankValues (3);
            const int count = MeterBankSizes[3];
            const std::vector<std::function<MeterValue (int)>> patterns = {
                [count] (int i) { return (MeterValue) (-32768 + (int) ((65535LL * i) / juce::jmax (1, count - 1))); },
                [] (int) { return (MeterValue) -32768; },
                [] (int) { return (MeterValue) 32767; },
                [] (int i) { return (MeterValue) (i % 2 == 0 ? -32768 : 32767); },
            };

            for (const auto& pattern : patterns)
            {
                for (int i = 0; i < count; ++i)
                    values[i] = pattern (i);

                bench.tab.handleMessage (makeEntry (changeMeter, 1, 3, values));

                if (auto* editor = bench.editor (slot()))
                    editor->createComponentSnapshot (editor->getLocalBounds());
            }

            EffectWalkBench::clearMeters();
        }

        /** Prints where every row was reached and fails for a row that takes input, applies to
            the type and was never reached. */
        void reportCoverage (const Coverage& coverage)
        {
            auto* editor = bench.editor (slot());
            ASSERT_NE (editor, nullptr);
            const auto& rows = editor->getLayout().rows;
            std::ostringstream out;
            out << "type " << type() << " (" << EditorFactory::editorClassOf (type()) << "): " << coverage.reached.size()
                << " controls driven in " << gesturesMade << " gestures, " << writesSeen
                << " parameter writes checked; rows reached on pages:\n";

            for (int i = 0; i < (int) rows.size(); ++i)
            {
                const auto& row = rows[(size_t) i];
                const auto found = coverage.reached.find (i);
                const bool reached = found != coverage.reached.end();
                out << "  row " << i << " par " << row.par << " local " << (int) row.local << ": "
                    << (reached ? found->second : std::string ("-")) << "\n";

                using Kind = EffectRow::Kind;
                const bool input = row.kind == Kind::knob ? row.takesInput
                                 : row.kind == Kind::fader || row.kind == Kind::imageSwitch || row.kind == Kind::clickArea
                                   || (row.kind == Kind::segments && row.segmentFamily == EffectRow::Segments::value);
                const bool mayHide = row.test == EffectRow::Test::hide || row.test == EffectRow::Test::hideOnce;

                if (input && row.appliesTo (type()) && ! mayHide)
                {
                    EXPECT_TRUE (reached) << "type " << type() << ": row " << i << " never reached";
                }
            }

            std::cout << out.str();
        }

        EffectWalkBench bench;
        int gesturesMade = 0;
        int writesSeen = 0;
    };

    std::vector<int> everyType()
    {
        std::vector<int> types;

        for (int t = 0; t < effectTypeCount(); ++t)
            types.push_back (t);

        return types;
    }
}

//==============================================================================
TEST_P (EffectWalkWindowTest, EveryControlOfEveryPageSendsExactlyWhatItMoved)
{
    ASSERT_TRUE (bench.started);

    // Typed offline, so the parameters take the type's defaults; then the link counts as up.
    unit().type->setIndex (mixerValueOf (type()));
    bench.settle();
    osc::LinkState::connected = true;
    std::vector<std::string> others;
    bench.takeWrites (slot(), others);
    others.clear();

    showEffectWindow (bench.context, slot(), true);
    ASSERT_NE (bench.context.effectWindows[(size_t) slot()], nullptr);
    ASSERT_NE (bench.editor (slot()), nullptr) << "type " << type() << " has no table editor";
    bench.settle();

    // Opening sends nothing but the window's open flag, kept in the mixer's local preferences,
    // and what the editor re-sends of its own.
    check (bench.takeWrites (slot(), others), {}, derivedWrites (type()), "opening");
    const auto windowState = "/-localprefs/windows/fx" + std::to_string (slot() + 1) + "/";
    others.erase (std::remove_if (others.begin(), others.end(),
                                  [&] (const std::string& a) { return a.rfind (windowState, 0) == 0; }),
                  others.end());
    EXPECT_TRUE (others.empty()) << "opening also sent " << others.front();

    Coverage coverage;

    for (int page = 0; page < effectPageCount (type()); ++page)
    {
        layer().setIndex (page);
        bench.settle();
        walkPage (page, false, coverage);
        feedMeters();
    }

    if (effectHasHalves (type()))
    {
        // Linking copies the half shown (A) onto B: B's differing parameters are sent.
        layer().setIndex (0);
        bench.settle();
        const int h = effectParamCount (type()) / 2;
        std::map<int, std::vector<int32_t>> copied;

        for (int k = 1; k <= h; ++k)
            if (unit().params[(size_t) (k - 1)]->getIndex() != unit().params[(size_t) (k + h - 1)]->getIndex())
                copied[k + h].push_back (unit().params[(size_t) (k - 1)]->getIndex());

        auto* link = bench.context.fxPresetPanels[(size_t) slot()]->getLinkButton();
        ASSERT_NE (link, nullptr);
        gestures::click (*link);
        bench.settle();
        ASSERT_TRUE (unit().abLinked.load());
        check (bench.takeWrites (slot(), others), copied, {}, "linking");

        walkPage (0, true, coverage);

        gestures::click (*link);
        bench.settle();
        EXPECT_FALSE (unit().abLinked.load());
        check (bench.takeWrites (slot(), others), {}, {}, "unlinking");
    }

    EXPECT_TRUE (others.empty()) << others.front();
    reportCoverage (coverage);
}

INSTANTIATE_TEST_SUITE_P (Types, EffectWalkWindowTest, ::testing::ValuesIn (everyType()),
                          [] (const ::testing::TestParamInfo<int>& typeInfo) { return std::to_string (typeInfo.param); });

//==============================================================================
namespace
{
    /** Resident set size in bytes, from the kernel's view of this process. */
    long residentBytes()
    {
        std::ifstream statm ("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * 4096;
    }

    constexpr bool underAddressSanitizer()
    {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#elif defined(__has_feature)
  #if __has_feature(address_sanitizer)
        return true;
  #else
        return false;
  #endif
#else
        return false;
#endif
    }
}

TEST (EffectRetypeWindowTest, AThousandTypeChangesWithTheWindowOpenLeaveOneEditorAndFlatMemory)
{
    EffectWalkBench bench;
    ASSERT_TRUE (bench.started);
    osc::LinkState::connected = true;
    constexpr int slot = 2;
    auto& type = *mixerTree->fxUnits[slot]->type;
    type.setIndex (mixerValueOf (0));
    bench.settle();
    showEffectWindow (bench.context, slot, true);
    auto* window = bench.context.effectWindows[(size_t) slot].get();
    ASSERT_NE (window, nullptr);

    std::vector<juce::Component::SafePointer<juce::Component>> editors;
    long residentAt100 = 0;
    juce::Random random (63);

    for (int change = 1; change <= 1000; ++change)
    {
        // Every type in turn, then jumps across the table.
        const int next = change <= 61 ? change % 61 : random.nextInt (61);
        type.setIndex (mixerValueOf (next));
        bench.settle();
        ASSERT_EQ (bench.context.effectWindows[(size_t) slot].get(), window) << "the window is rebuilt in place";
        ASSERT_NE (bench.context.effectEditors[(size_t) slot], nullptr);
        editors.emplace_back (bench.context.effectEditors[(size_t) slot].get());

        if (change % 100 == 0)
            bench.rig.mixer.clearReceived();

        if (change == 100)
            residentAt100 = residentBytes();
    }

    const auto live = std::count_if (editors.begin(), editors.end(), [] (const auto& e) { return e != nullptr; });
    EXPECT_EQ (live, 1) << "every replaced editor is gone";
    EXPECT_EQ (editors.back().getComponent(), bench.context.effectEditors[(size_t) slot].get());
    EXPECT_EQ (bench.context.effectEditors[(size_t) slot]->getParentComponent(), window->getContentComponent());

    // The sanitizer keeps freed memory in quarantine, so the flat-memory figure is measured
    // only where the allocator returns it.
    if (! underAddressSanitizer())
    {
        EXPECT_LT (residentBytes() - residentAt100, 16L * 1024 * 1024) << "resident memory grew over 900 changes";
    }
}
