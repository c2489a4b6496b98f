#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

/** An effect editor as data: the rows of its controls and its pictures per type. One
    TableEffectEditor builds, places, binds and refreshes an editor from it; the image generator
    can draw the backgrounds from the same rows.

    A row is written with one maker per kind and a few modifiers, e.g.

        knob (1, 40, 60, "fx.knob.big", "Time").hide(),
        fxSwitch (7, 300, 20, "fx.switch.on", "Bypass").halves(),
        clickArea (EffectRow::fxlayer, 1, 20, 200, 40, 16),
*/
struct EffectRow
{
    enum class Kind : uint8_t
    {
        knob,         // film-strip knob
        fader,        // image fader of a FxFader type
        imageSwitch,  // image toggle
        lamp,         // image toggle that only shows (takes no clicks)
        segments,     // seven-segment readout of the parameter's value (of a family and mode)
        picture,      // the frame of a picture that the parameter's index chooses
        fixedPicture, // a picture the editor paints over its background (a plate, a name, a mark):
                      // no control, but no caption may lie under it
        clickArea,    // invisible button; on a local view parameter it switches the view
        meter         // a meter built by a maker
    };

    /** What a row does when its parameter has only one step (unused by the type) or is missing. */
    enum class Test : uint8_t
    {
        skip,    // unbound, left visible
        hide,    // unbound and hidden
        always,  // bound without the test (for parameters every type of the editor has)
        keep,    // left as it was: visible, and bound to whatever an earlier attach bound
        hideOnce // unbound and hidden, and never shown again by a later attach
    };

    /** How the page or half shown moves the parameter number. */
    enum class Offset : uint8_t
    {
        none,     // par on every page
        page,     // par + page x m (the layout's page size)
        half,     // par + page x d (the layout's A/B offset), for types with halves only
        column    // the par of the page's column: pars[page] (0 = none on that page)
    };

    /** The local view parameters of a slot an editor may bind. */
    enum Local : uint8_t { none, fxlayer, fxbtn, fxcombisel, fxfaircompVu, fxulticompVu };

    /** The family of a seven-segment readout: green (dual effects), modDelay, or value (the
        vintage room's draggable value knobs). */
    enum class Segments : uint8_t { green, modDelay, value };

    /** How the two states of a switch picture are stored. */
    enum class Split : uint8_t { sideBySide, stacked, pair };

    Kind kind = Kind::knob;
    int par = 0;              // 1-64 in the slot's "par" node; 0 for none
    Local local = none;       // a local view parameter instead of par
    int localIndex = 0;       // fxbtn's number (0-7)
    int localValue = -1;      // a click area sets this value; -1 toggles 0/1
    bool cycling = false;     // a click area steps its parameter, from the last step back to 0
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the picture's size
    const char* caption = "";
    bool captioned = true;    // false: the background names it elsewhere (a lamp beside its switch)
    bool takesInput = true;   // false: a knob that only shows (a VU needle): no mouse layer
    Test test = Test::skip;
    Offset offset = Offset::none;
    int pars[3] = {};         // per-page column
    uint64_t types = 0;       // bit per internal type the row is shown for; 0 = all

    // The picture: a knob's strip, a switch's or lamp's picture (onRole for a pair), or a fixed
    // picture (startFrame is the frame it shows, unless its editor chooses another).
    const char* role = "";
    const char* onRole = "";
    int frames = 65;
    int direction = 1;
    int startFrame = 0;
    Split split = Split::sideBySide;
    bool swapped = false;     // the picture's second state is the off state

    // A fader's FxFader type and index range.
    int faderType = 3;
    int bottomIndex = 0;
    int topIndex = 0;

    // A seven-segment readout's family and mode.
    Segments segmentFamily = Segments::green;
    int segmentMode = 0;

    // A meter's maker and its argument.
    std::unique_ptr<juce::Component> (*makeMeter) (int) = nullptr;
    int meterArgument = 0;

    // Modifiers, so that a table row reads as one line.
    EffectRow hide() const                  { auto r = *this; r.test = Test::hide; return r; }
    EffectRow always() const                { auto r = *this; r.test = Test::always; return r; }
    EffectRow keep() const                  { auto r = *this; r.test = Test::keep; return r; }
    EffectRow hideOnce() const              { auto r = *this; r.test = Test::hideOnce; return r; }
    EffectRow paged() const                 { auto r = *this; r.offset = Offset::page; return r; }
    EffectRow halves() const                { auto r = *this; r.offset = Offset::half; return r; }
    EffectRow column (int p0, int p1, int p2 = 0) const
    {
        auto r = *this;
        r.offset = Offset::column;
        r.pars[0] = p0; r.pars[1] = p1; r.pars[2] = p2;
        return r;
    }
    EffectRow onlyFor (std::initializer_list<int> internalTypes) const
    {
        auto r = *this;
        for (auto t : internalTypes)
            r.types |= uint64_t (1) << t;
        return r;
    }
    EffectRow strip (int frameCount, int dir = 1, int start = 0) const
    {
        auto r = *this; r.frames = frameCount; r.direction = dir; r.startFrame = start; return r;
    }
    EffectRow cycle() const                 { auto r = *this; r.cycling = true; return r; }
    EffectRow noCaption() const             { auto r = *this; r.captioned = false; return r; }
    EffectRow displayOnly() const           { auto r = *this; r.takesInput = false; return r; }
    EffectRow size (int w, int h) const     { auto r = *this; r.width = w; r.height = h; return r; }
    EffectRow picture (Split s, bool isSwapped = false) const
    {
        auto r = *this; r.split = s; r.swapped = isSwapped; return r;
    }

    bool appliesTo (int internalType) const noexcept
    {
        return types == 0 || (internalType >= 0 && internalType < 64 && ((types >> internalType) & 1) != 0);
    }

    /** The parameter number 1-64 bound on a page, or 0 for none. */
    int parFor (int page, int internalType, int pageSize, int halfOffset, bool typeHasHalves) const noexcept;
};

/** A knob on par at (x, y) with its strip picture role. */
EffectRow knob (int par, int x, int y, const char* stripRole, const char* caption = "");
EffectRow fader (int par, int x, int y, int faderType, int bottomIndex, int topIndex, const char* caption = "");
/** An image switch; role holds both states (side by side unless .picture() says otherwise). */
EffectRow fxSwitch (int par, int x, int y, const char* role, const char* caption = "");
EffectRow lamp (int par, int x, int y, const char* role, const char* caption = "");
/** A seven-segment readout of par: green and modDelay readouts are 48 x 18, value knobs 120 x 22. */
EffectRow segments (int par, int x, int y, EffectRow::Segments family, int mode);
/** The frame of a picture of frames (side by side unless .picture (stacked)) that par's index chooses. */
EffectRow indexPicture (int par, int x, int y, const char* role, int frames);
/** A picture of frames (side by side unless .picture (stacked)) that the editor paints at (x, y),
    showing the given frame. */
EffectRow fixedPicture (int x, int y, const char* role, int frames = 1, int frame = 0);
/** A click area on a local view parameter: value sets it, -1 toggles it. */
EffectRow clickArea (EffectRow::Local local, int localIndex, int x, int y, int width, int height, int value = -1);
/** A click area on a parameter of the slot (toggles it). */
EffectRow clickArea (int par, int x, int y, int width, int height);
EffectRow meter (std::unique_ptr<juce::Component> (*maker) (int), int argument, int x, int y);

/** A whole editor: its size, pictures per type, page size or A/B offset and rows. */
struct EffectLayout
{
    /** The picture of a type, or of one page of it where the captions differ by page (the
        halves of a dual type name their parameters "...A" and "...B"). */
    struct Background
    {
        int internalType;   // -1: every type not listed
        const char* role;
        int page = -1;      // -1: every page not listed
    };

    int width = 758;
    int height = 238;
    int pageSize = 0;       // m, for paged rows
    int halfOffset = 0;     // d, for halves rows of a type with halves
    std::vector<Background> backgrounds;
    std::vector<EffectRow> rows;

    /** The background role for a type and the page shown, or "" for none. */
    const char* backgroundFor (int internalType, int page = 0) const noexcept;
};
