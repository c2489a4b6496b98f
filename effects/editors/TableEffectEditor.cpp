/*
 * Builds an effect editor from a table of layout rows. Each row becomes one child component (knob,
 * fader, switch, lamp, readout, picture, click area or meter), kept in built in row order, so a
 * row index is also an index into built. attach binds each row to the mixer or local parameter for
 * the slot and page shown, then shows or hides it by the row's test. handleMessage passes local
 * changes to the bound controls and to parameterChanged, and passes effect meter changes to
 * metersChanged. Clicks on local rows re-enter attach through viewSwitched, and subclasses replace
 * meter placeholders with installMeter after construction.
 */
#include "TableEffectEditor.h"

#include "controls/FxPicture.h"
#include "controls/ParamReadout.h"
#include "controls/SevenSegment.h"
#include "effects/EffectMakers.h"
#include "model/effects/EffectTable.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

namespace
{
    /** A row's picture, or a clear one of the given size where the row names none (or one the
        program lacks), so that an unfinished table still lays out. */
    bool isBuiltIn (const char* role)
    {
        return role != nullptr && *role != 0 && Images::find (role) != nullptr;
    }

    juce::Image tablePictureOf (const char* role, int width, int height)
    {
        if (isBuiltIn (role))
            return Images::get (role);

        // The fallback is a cleared, transparent ARGB image of at least 1x1, so a row of size 0
        // still gets a valid image.
        return juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    }

    /** The off and on pictures of a switch or lamp row, by its split and swap. */
    std::pair<juce::Image, juce::Image> switchPictures (const EffectRow& row)
    {
        using Split = EffectRow::Split;
        const int w = row.width > 0 ? row.width : 20;
        const int h = row.height > 0 ? row.height : 20;
        juce::Image off, on;

        if (row.split == Split::pair)
        {
            off = tablePictureOf (row.role, w, h);
            // A fallback on picture takes the off picture's real size, so both halves match.
            on = tablePictureOf (row.onRole, off.getWidth(), off.getHeight());
        }
        else
        {
            const bool side = row.split == Split::sideBySide;
            // Example: a stacked 20x20 row with no picture gets a clear 20x40 whole, with off at
            // (0, 0, 20, 20) and on at (0, 20, 20, 20); the halves come from the picture's real
            // size, not from the row's.
            auto whole = tablePictureOf (row.role, side ? 2 * w : w, side ? h : 2 * h);
            const int hw = side ? whole.getWidth() / 2 : whole.getWidth();
            const int hh = side ? whole.getHeight() : whole.getHeight() / 2;
            off = whole.getClippedImage ({ 0, 0, hw, hh });
            on = whole.getClippedImage ({ side ? hw : 0, side ? 0 : hh, hw, hh });
        }

        if (row.swapped)
            std::swap (off, on);

        return { off, on };
    }

    SevenSegment::Family segmentFamilyOf (EffectRow::Segments family)
    {
        switch (family)
        {
            case EffectRow::Segments::green:    return SevenSegment::Family::green;
            case EffectRow::Segments::modDelay: return SevenSegment::Family::modDelay;
            case EffectRow::Segments::value:    return SevenSegment::Family::value;
        }

        // Reached only for a value outside the three enumerators.
        return SevenSegment::Family::green;
    }
}

//==============================================================================
struct TableEffectEditor::Built
{
    const EffectRow* row = nullptr;
    std::unique_ptr<juce::Component> component;
    BoundControl* control = nullptr;             // null for click areas and meters
    std::function<void (Cparam*)> bind;          // null unbinds
    Cparam* target = nullptr;                    // what a click area or control is bound to
    int naturalWidth = 0;
    int naturalHeight = 0;
    bool hiddenForGood = false;                  // a hideOnce row once found unusable
};

TableEffectEditor::TableEffectEditor (const EffectLayout& editorLayout, int internalType)
    : layout (editorLayout), builtType (internalType)
{
    // The size comes from the layout, and resized places rows at their table positions without
    // scaling them.
    setSize (layout.width, layout.height);

    for (const auto& row : layout.rows)
        build (row);

    resized();
}

TableEffectEditor::~TableEffectEditor() = default;

void TableEffectEditor::build (const EffectRow& row)
{
    using Kind = EffectRow::Kind;
    auto b = std::make_unique<Built>();
    b->row = &row;
    // The Built lives on the heap and keeps its address when its unique_ptr moves into built, so
    // the click and bind lambdas can hold this raw pointer.
    auto* entry = b.get();

    switch (row.kind)
    {
        case Kind::knob:
        {
            const int frameW = row.width > 0 ? row.width : 40;
            const int frameH = row.height > 0 ? row.height : 40;
            const auto strip = tablePictureOf (row.role, frameW * row.frames, frameH);
            auto knob = std::make_unique<FxRotary> (FxRotary::Strip { strip, row.frames, row.direction, row.startFrame,
                                                                      isBuiltIn (row.role) });
            auto* k = knob.get();

            if (! row.takesInput)
                k->disableInput();
            // Example: a 10-frame strip 400 pixels wide gives a 40-pixel knob; jmax keeps a row of
            // 0 frames from dividing by zero.
            b->naturalWidth = strip.getWidth() / juce::jmax (1, row.frames);
            b->naturalHeight = strip.getHeight();
            b->control = k;

            // Binding enables the mouse layer again; a knob that only shows keeps it off.
            b->bind = [k, input = row.takesInput] (Cparam* p)
            {
                k->setParam (p);

                if (! input)
                    k->disableInput();
            };

            b->component = std::move (knob);
            break;
        }

        case Kind::fader:
        {
            auto f = makeFxFader (row.faderType, row.bottomIndex, row.topIndex);
            auto* fp = f.get();
            b->naturalWidth = row.width > 0 ? row.width : 40;
            b->naturalHeight = row.height > 0 ? row.height : 120;
            b->control = fp;
            b->bind = [fp] (Cparam* p) { fp->setParam (p); };
            b->component = std::move (f);
            break;
        }

        case Kind::imageSwitch:
        case Kind::lamp:
        {
            auto pictures = switchPictures (row);
            auto button = makeFxButton (pictures.first, pictures.second);
            auto* bp = button.get();
            // A row may give the button more room than its picture (drawn centred in it).
            b->naturalWidth = row.width > 0 ? row.width : pictures.first.getWidth();
            b->naturalHeight = row.height > 0 ? row.height : pictures.first.getHeight();
            b->control = bp;

            if (row.kind == Kind::lamp)
            {
                // Lamps let clicks pass through; binding one also makes it visible.
                bp->setInterceptsMouseClicks (false, false);
                b->bind = [bp] (Cparam* p) { bp->attachParam (p); bp->setVisible (true); };
            }
            else
            {
                b->bind = [bp] (Cparam* p) { bp->setParam (p); };

                // The switch toggles its parameter itself; a view switch then acts here.
                if (row.local != EffectRow::none)
                    bp->onClick = [this, entry] { viewSwitched (*entry->row); };
            }

            b->component = std::move (button);
            break;
        }

        case Kind::segments:
        {
            auto readout = std::make_unique<SevenSegment> (segmentFamilyOf (row.segmentFamily), row.segmentMode);
            auto* rp = readout.get();
            b->naturalWidth = readout->getWidth();
            b->naturalHeight = readout->getHeight();
            b->control = rp;
            b->bind = [rp] (Cparam* p) { rp->setParam (p); };
            b->component = std::move (readout);
            break;
        }

        case Kind::fixedPicture:
        {
            // Bound to nothing: it shows the frame its editor chooses, over the background.
            const bool stacked = row.split == EffectRow::Split::stacked;
            auto picture = std::make_unique<FxPicture> (tablePictureOf (row.role, 1, 1), row.frames, stacked);
            picture->showFrame (row.startFrame);
            b->naturalWidth = picture->getWidth();
            b->naturalHeight = picture->getHeight();
            b->component = std::move (picture);
            break;
        }

        case Kind::picture:
        {
            const bool stacked = row.split == EffectRow::Split::stacked;
            auto picture = std::make_unique<FxPicture> (tablePictureOf (row.role, stacked ? 20 : 20 * row.frames, stacked ? 20 * row.frames : 20),
                                                        row.frames, stacked);
            auto* pp = picture.get();
            b->naturalWidth = picture->getWidth();
            b->naturalHeight = picture->getHeight();
            b->control = pp;
            b->bind = [pp] (Cparam* p) { pp->setParam (p); };
            b->component = std::move (picture);
            break;
        }

        case Kind::clickArea:
        {
            auto area = makeJButton();
            // A click area has no control; its bind only records the target, which clicked then
            // writes.
            area->onClick = [this, entry] { clicked (*entry); };
            // The natural size is exactly the row's, with no default.
            b->naturalWidth = row.width;
            b->naturalHeight = row.height;
            b->bind = [entry] (Cparam* p) { entry->target = p; };
            b->component = std::move (area);
            break;
        }

        case Kind::meter:
        {
            // A meter row without a maker gets an empty placeholder of size 0 unless the row gives
            // one.
            b->component = row.makeMeter != nullptr ? row.makeMeter (row.meterArgument)
                                                    : std::make_unique<juce::Component>();
            b->naturalWidth = row.width > 0 ? row.width : b->component->getWidth();
            b->naturalHeight = row.height > 0 ? row.height : b->component->getHeight();
            break;
        }
    }

    if (b->control != nullptr)
    {
        auto* control = b->control;
        auto bindControl = std::move (b->bind);
        // Every control's bind also records the target, so getRowParam reports what each row is
        // bound to.
        b->bind = [entry, bindControl] (Cparam* p) { entry->target = p; bindControl (p); };
        bindings.add (control);
    }

    // Children start hidden: meters and fixed pictures get their visibility here, and all other
    // rows get theirs in attach.
    addChildComponent (*b->component);

    if (row.kind == Kind::meter || row.kind == Kind::fixedPicture)
        b->component->setVisible (row.appliesTo (builtType));

    built.push_back (std::move (b));
}

Cparam* TableEffectEditor::slotParameter (int par) const
{
    // par is 1-based, so par 1 is params[0]; a par outside 1 to slotCount, a slot outside 0-3 or a
    // missing tree or unit gives null.
    if (slot < 0 || slot > 3 || mixerTree == nullptr || mixerTree->fxUnits[slot] == nullptr
        || par < 1 || par > Cfxunit::slotCount)
        return nullptr;

    return mixerTree->fxUnits[slot]->params[(size_t) (par - 1)];
}

Cparam* TableEffectEditor::slotSwitch (int k) const
{
    // Only local switches 0-7 exist; any other k gives null.
    if (slot < 0 || slot > 3 || localTree == nullptr || localTree->effects[slot] == nullptr || k < 0 || k > 7)
        return nullptr;

    return localTree->effects[slot]->fxbtn[k];
}

Cparam* TableEffectEditor::localParam (const EffectRow& row) const
{
    if (localTree == nullptr || slot < 0 || slot > 3 || localTree->effects[slot] == nullptr)
        return nullptr;

    const auto& fx = *localTree->effects[slot];

    switch (row.local)
    {
        case EffectRow::fxlayer:    return fx.fxlayer;
        case EffectRow::fxbtn:      return slotSwitch (row.localIndex);
        case EffectRow::fxcombisel: return fx.fxcombisel;
        case EffectRow::fxfaircompVu: return fx.fxfaircompVu;
        case EffectRow::fxulticompVu: return fx.fxulticompVu;
        case EffectRow::none:       break;
    }

    return nullptr;
}

void TableEffectEditor::attach (int newSlot, int newPage, int internalType)
{
    // An editor serves the type it was built for; the factory builds a new one on a type change.
    if (internalType != builtType || newSlot < 0 || newSlot > 3)
        return;

    slot = newSlot;
    page = newPage;

    Cfxunit* unit = mixerTree != nullptr ? mixerTree->fxUnits[slot] : nullptr;
    const bool typeHasHalves = effectHasHalves (builtType);

    for (size_t i = 0; i < built.size(); ++i)
    {
        auto& b = built[i];
        const auto& row = *b->row;

        // Meters and fixed pictures have an empty bind, so they are skipped; they keep the
        // visibility set in build or installMeter.
        if (row.kind == EffectRow::Kind::meter || row.kind == EffectRow::Kind::fixedPicture)
            continue;

        if (! row.appliesTo (builtType))
        {
            b->bind (nullptr);
            b->component->setVisible (false);
            continue;
        }

        Cparam* p = nullptr;

        if (row.local != EffectRow::none)
        {
            p = localParam (row);
        }
        else
        {
            const int par = parameterFor ((int) i, row.parFor (page, builtType, layout.pageSize,
                                                               layout.halfOffset, typeHasHalves));

            if (unit != nullptr && par >= 1 && par <= Cfxunit::slotCount)
                p = unit->params[(size_t) (par - 1)];
        }

        // A parameter with one step or fewer counts as unusable unless the row's test is always.
        const bool usable = p != nullptr
                         && (row.test == EffectRow::Test::always || p->getStepCount() > 1);

        // A keep row that finds nothing usable stays bound and shown as it was.
        if (! usable && row.test == EffectRow::Test::keep)
            continue;

        // A row without a usable parameter is never left bound to the previous page's one.
        b->bind (usable ? p : nullptr);
        b->hiddenForGood = b->hiddenForGood || (! usable && row.test == EffectRow::Test::hideOnce);
        const bool hides = row.test == EffectRow::Test::hide || row.test == EffectRow::Test::hideOnce;
        // Example: a hide row unusable on page 0 is unbound and hidden, then shown again on a page
        // where it binds; a hideOnce row stays hidden from then on, and a row with another test
        // stays visible, bound to nothing.
        b->component->setVisible ((usable || ! hides) && ! b->hiddenForGood);
    }

    // Fixed pictures get their frames only after every row is bound for the new page.
    showPictureFrames();
    resized();
    repaint();
}

bool TableEffectEditor::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeLocal)
    {
        // Refresh only: a view switch already acted in its click.
        const bool refreshed = bindings.refreshFor (entry);
        // Both always run: the bound controls refresh and the subclass reacts, and either one
        // returning true handles the change.
        const bool reacted = parameterChanged (entry);
        return refreshed || reacted;
    }

    // Only meter bank 3, the effects' bank, reaches metersChanged; every other message returns
    // false.
    if (entry.kind == changeMeter && entry.index == 3)
        return metersChanged (entry);

    return false;
}

void TableEffectEditor::clicked (Built& b)
{
    auto* p = b.target;

    if (p == nullptr)
        return;

    const auto& row = *b.row;

    if (row.cycling)
        p->setIndex (p->getIndex() >= p->maxIndex ? p->minIndex : p->getIndex() + 1);
    else
        p->setIndex (row.localValue >= 0 ? row.localValue : (p->getIndex() > 0 ? 0 : 1));

    if (row.local != EffectRow::none)
        viewSwitched (row);
}

void TableEffectEditor::viewSwitched (const EffectRow&)
{
    int shownPage = page;

    // The page is read from the local layer switch when the slot has one, so a layer click rebinds
    // every row for that page.
    if (localTree != nullptr && slot >= 0 && localTree->effects[slot] != nullptr)
        shownPage = localTree->effects[slot]->fxlayer->getIndex();

    attach (slot, shownPage, builtType);
}

juce::Component* TableEffectEditor::installMeter (int row, std::unique_ptr<juce::Component> meter)
{
    // Only a meter row can take a meter; any other call returns null and changes nothing.
    if (row < 0 || row >= (int) built.size() || meter == nullptr
        || built[(size_t) row]->row->kind != EffectRow::Kind::meter)
        return nullptr;

    auto& b = *built[(size_t) row];
    // Keeps the placeholder's child index, so the meter stacks where the placeholder did.
    const int place = getIndexOfChildComponent (b.component.get());
    removeChildComponent (b.component.get());
    addChildComponent (*meter, place);
    meter->setVisible (b.row->appliesTo (builtType));

    // Takes the meter's own size only when the row gives none.
    if (b.row->width <= 0 || b.row->height <= 0)
    {
        b.naturalWidth = meter->getWidth();
        b.naturalHeight = meter->getHeight();
    }

    // Replacing the unique_ptr destroys the placeholder, which is already removed from the
    // children; built keeps ownership of the meter, and the caller gets a plain pointer.
    b.component = std::move (meter);
    resized();
    return b.component.get();
}

juce::Component* TableEffectEditor::getRowComponent (int row) const
{
    return row >= 0 && row < (int) built.size() ? built[(size_t) row]->component.get() : nullptr;
}

Cparam* TableEffectEditor::getRowParam (int row) const
{
    // target is set only by bind, so it is null before attach and for rows left unusable.
    return row >= 0 && row < (int) built.size() ? built[(size_t) row]->target : nullptr;
}

void TableEffectEditor::resized()
{
    for (auto& b : built)
        b->component->setBounds (b->row->x, b->row->y, b->naturalWidth, b->naturalHeight);
}

void TableEffectEditor::paint (juce::Graphics& g)
{
    // When the layout names a background picture that the program has, the picture is drawn
    // instead of the captions.
    const char* role = layout.backgroundFor (builtType, page);

    // The background picture prints the rows' captions itself (placed from the same rows, clear
    // of the fixed pictures); only a panel without one draws them here.
    if (*role != 0 && Images::find (role) != nullptr)
    {
        g.drawImageAt (Images::get (role), 0, 0);
        return;
    }

    g.fillAll (juce::Colour (0xff202020));
    g.setColour (juce::Colour (ParamReadout::textColour));
    g.setFont (12.0f);

    for (const auto& b : built)
    {
        if (*b->row->caption == 0 || ! b->component->isVisible())
            continue;

        const auto under = b->component->getBounds();
        // Each caption sits in a 14-pixel band under its component, 20 pixels wider on each side,
        // and is cut short with an ellipsis when it does not fit.
        g.drawText (b->row->caption, under.getX() - 20, under.getBottom(), under.getWidth() + 40, 14,
                    juce::Justification::centred, true);
    }
}

void TableEffectEditor::showPictureFrames()
{
    for (size_t i = 0; i < built.size(); ++i)
        if (built[i]->row->kind == EffectRow::Kind::fixedPicture)
            if (auto* picture = dynamic_cast<FxPicture*> (built[i]->component.get()))
                picture->showFrame (pictureFrame ((int) i));
}

int TableEffectEditor::pictureFrame (int row) const
{
    // A row outside built gets frame 0; any other row gets its start frame.
    return row >= 0 && row < (int) built.size() ? built[(size_t) row]->row->startFrame : 0;
}
