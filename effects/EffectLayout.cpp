/*
 * Works out which parameter a layout row drives on a given page, provides the builders that fill
 * in a row for each kind of control, and picks the background for a type and page. Every builder
 * starts from the shared row helper, which sets kind, parameter, position and caption, and then
 * sets only the fields of its own kind; lamp reuses the switch builder and changes the kind.
 */
#include "EffectLayout.h"

int EffectRow::parFor (int page, int internalType, int pageSize, int halfOffset, bool typeHasHalves) const noexcept
{
    juce::ignoreUnused (internalType);

    // A row bound to a local view value drives no effect parameter, so it reports 0 whatever its
    // offset.
    if (local != none)
        return 0;

    switch (offset)
    {
        case Offset::none:   return par;
        // Par 0 stays 0 on every page; otherwise, for example, par 3 with pageSize 10 on page 2
        // gives 23.
        case Offset::page:   return par == 0 ? 0 : par + page * pageSize;
        // Only types with halves shift: par 3 with halfOffset 8 on page 1 gives 11, and gives 3
        // when the type has no halves.
        case Offset::half:   return par == 0 ? 0 : par + (typeHasHalves ? page * halfOffset : 0);
        // Column rows take their number from pars by page; pages outside 0-2 give 0.
        case Offset::column: return page >= 0 && page < 3 ? pars[page] : 0;
    }

    return 0;
}

namespace
{
    EffectRow row (EffectRow::Kind kind, int par, int x, int y, const char* caption)
    {
        EffectRow r;
        r.kind = kind;
        r.par = par;
        r.x = x;
        r.y = y;
        r.caption = caption;
        return r;
    }
}

EffectRow knob (int par, int x, int y, const char* stripRole, const char* caption)
{
    auto r = row (EffectRow::Kind::knob, par, x, y, caption);
    r.role = stripRole;
    return r;
}

EffectRow fader (int par, int x, int y, int faderType, int bottomIndex, int topIndex, const char* caption)
{
    auto r = row (EffectRow::Kind::fader, par, x, y, caption);
    r.faderType = faderType;
    r.bottomIndex = bottomIndex;
    r.topIndex = topIndex;
    return r;
}

EffectRow fxSwitch (int par, int x, int y, const char* role, const char* caption)
{
    auto r = row (EffectRow::Kind::imageSwitch, par, x, y, caption);
    r.role = role;
    return r;
}

EffectRow lamp (int par, int x, int y, const char* role, const char* caption)
{
    auto r = fxSwitch (par, x, y, role, caption);
    r.kind = EffectRow::Kind::lamp;
    return r;
}

EffectRow segments (int par, int x, int y, EffectRow::Segments family, int mode)
{
    const bool large = family == EffectRow::Segments::value;
    // A readout stands beside the control that names it.
    auto r = row (EffectRow::Kind::segments, par, x, y, "").size (large ? 120 : 48, large ? 22 : 18).noCaption();
    r.segmentFamily = family;
    r.segmentMode = mode;
    return r;
}

EffectRow indexPicture (int par, int x, int y, const char* role, int frames)
{
    auto r = row (EffectRow::Kind::picture, par, x, y, "");
    r.role = role;
    r.frames = frames;
    return r;
}

EffectRow fixedPicture (int x, int y, const char* role, int frames, int frame)
{
    auto r = row (EffectRow::Kind::fixedPicture, 0, x, y, "").noCaption();
    r.role = role;
    r.frames = frames;
    r.startFrame = frame;
    return r;
}

EffectRow clickArea (EffectRow::Local local, int localIndex, int x, int y, int width, int height, int value)
{
    auto r = row (EffectRow::Kind::clickArea, 0, x, y, "").size (width, height);
    r.local = local;
    r.localIndex = localIndex;
    r.localValue = value;
    r.test = EffectRow::Test::always;
    return r;
}

EffectRow clickArea (int par, int x, int y, int width, int height)
{
    return row (EffectRow::Kind::clickArea, par, x, y, "").size (width, height);
}

EffectRow meter (std::unique_ptr<juce::Component> (*maker) (int), int argument, int x, int y)
{
    auto r = row (EffectRow::Kind::meter, 0, x, y, "");
    r.makeMeter = maker;
    r.meterArgument = argument;
    r.test = EffectRow::Test::always;
    return r;
}

const char* EffectLayout::backgroundFor (int internalType, int page) const noexcept
{
    // The most particular row wins: this type on this page, this type, then every type.
    const char* found = "";
    int rank = -1;

    for (const auto& b : backgrounds)
    {
        const bool typeFits = b.internalType == internalType || b.internalType < 0;
        const bool pageFits = b.page == page || b.page < 0;

        if (! typeFits || ! pageFits)
            continue;

        // Rank 3 is this type on this page, 2 is this type on any page, 1 is any type on this
        // page, and 0 is any type on any page; on a tie the earlier row stays, because only a
        // higher rank replaces it.
        const int r = (b.internalType >= 0 ? 2 : 0) + (b.page >= 0 ? 1 : 0);

        if (r > rank)
        {
            rank = r;
            found = b.role;
        }
    }

    // Empty when no row fits.
    return found;
}
