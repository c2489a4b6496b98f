/*
 * Works out, from the same layout rows the editor builds its controls from, where each control
 * sits and where its caption and the panel title can go. controlBox gives each row's area from its
 * explicit size or from its picture's size split into frames. place first marks every control box
 * as taken, then gives each captioned row the first free box around its control, adding each
 * caption it places to the taken set. titleBox then tries the corners against the controls and
 * those placed captions, so it must be called with place's result.
 */
#include "effects/layouts/CaptionPlacement.h"

#include "model/effects/EffectTable.h"

namespace CaptionPlacement
{
    juce::Font captionFont()
    {
        return juce::Font ("Liberation Sans", 11.0f, juce::Font::bold);
    }

    juce::Rectangle<int> controlBox (const EffectRow& row, int internalType, const PictureSize& pictureSize)
    {
        using Kind = EffectRow::Kind;

        if (! row.appliesTo (internalType))
            return {};

        // An explicit size wins over any size worked out from the picture.
        if (row.width > 0 && row.height > 0)
            return { row.x, row.y, row.width, row.height };

        const auto whole = pictureSize (row.role);

        // A row whose picture size is unknown covers nothing, so it blocks nothing and gets no
        // caption.
        if (whole.x <= 0 || whole.y <= 0)
            return {};

        switch (row.kind)
        {
            case Kind::knob:
                // A knob strip holds all its frames side by side, so one frame is the strip's
                // width over the frame count: a 640-wide strip of 64 frames gives a 10-wide knob.
                return { row.x, row.y, whole.x / juce::jmax (1, row.frames), whole.y };

            case Kind::imageSwitch:
            case Kind::lamp:
                if (row.split == EffectRow::Split::sideBySide)
                    return { row.x, row.y, whole.x / 2, whole.y };
                if (row.split == EffectRow::Split::stacked)
                    return { row.x, row.y, whole.x, whole.y / 2 };
                // With no split the whole picture is the control.
                return { row.x, row.y, whole.x, whole.y };

            case Kind::picture:
            case Kind::fixedPicture:
                if (row.split == EffectRow::Split::stacked)
                    return { row.x, row.y, whole.x, whole.y / juce::jmax (1, row.frames) };
                return { row.x, row.y, whole.x / juce::jmax (1, row.frames), whole.y };

            case Kind::fader:
            case Kind::segments:
            case Kind::clickArea:
            case Kind::meter:
                // These kinds have no box of their own unless the row gives an explicit size.
                break;
        }

        return {};
    }

    juce::String captionText (const EffectLayout& layout, const EffectRow& row, int internalType, int page)
    {
        if (! row.captioned)
            return {};

        if (*row.caption != 0)
            return row.caption;

        // A row on a local value binds no slot parameter, so there is no parameter name to show.
        if (row.local != EffectRow::none)
            return {};

        // The name of the parameter the row binds on this page: a dual type's half B shows
        // "PreAmpB" where half A shows "PreAmpA".
        const int par = row.parFor (page, internalType, layout.pageSize, layout.halfOffset, effectHasHalves (internalType));

        // Parameter 0 (none) or a number past the type's count gives no caption; a valid number
        // indexes the type's parameter table from 0.
        if (par < 1 || par > effectParamCount (internalType))
            return {};

        return EffectTypeTable[internalType].params[par - 1].name;
    }

    std::vector<Caption> place (const EffectLayout& layout, int internalType, int page, juce::Rectangle<int> background,
                                const PictureSize& pictureSize)
    {
        std::vector<juce::Rectangle<int>> taken;

        for (const auto& row : layout.rows)
            if (const auto box = controlBox (row, internalType, pictureSize); ! box.isEmpty())
                taken.push_back (box);

        // Captions stay 2 pixels inside the background's edge.
        const auto usable = background.reduced (2);
        const auto font = captionFont();
        std::vector<Caption> captions;

        auto isFree = [&] (juce::Rectangle<int> box)
        {
            if (! usable.contains (box))
                return false;

            for (const auto& other : taken)
                if (other.intersects (box))
                    return false;

            return true;
        };

        for (size_t i = 0; i < layout.rows.size(); ++i)
        {
            const auto& row = layout.rows[i];
            const auto control = controlBox (row, internalType, pictureSize);
            const auto text = captionText (layout, row, internalType, page);

            // Click areas get no caption of their own, but their boxes are still in the taken set
            // and keep other captions off them.
            if (control.isEmpty() || text.isEmpty() || row.kind == EffectRow::Kind::clickArea)
                continue;

            const int h = captionHeight;
            // The 4 pixels are padding around the measured text.
            const int natural = font.getStringWidth (text) + 4;

            // Below, above, right and left at the text's width; then below and above squeezed to
            // the control's width, where the text is drawn narrower.
            auto tryWidth = [&] (int width)
            {
                const juce::Rectangle<int> below { control.getCentreX() - width / 2, control.getBottom() + 1, width, h },
                                           above { control.getCentreX() - width / 2, control.getY() - h - 1, width, h },
                                           right { control.getRight() + 3, control.getCentreY() - h / 2, width, h },
                                           left { control.getX() - 3 - width, control.getCentreY() - h / 2, width, h };

                // Knobs and faders read best with the name under them, small switches with it
                // beside them, as on a front panel.
                const auto beside = (row.kind == EffectRow::Kind::imageSwitch || row.kind == EffectRow::Kind::lamp)
                                 && control.getHeight() < 30;
                // A small switch under 30 high tries right, left, below, above; anything else
                // tries below, above, right, left.
                const juce::Rectangle<int> candidates[] = { beside ? right : below, beside ? left : above,
                                                            beside ? below : right, beside ? above : left };

                for (const auto& box : candidates)
                {
                    if (isFree (box))
                    {
                        captions.push_back ({ box, text, (int) i });
                        // Later rows see this caption as taken, so earlier rows win the contested
                        // places.
                        taken.push_back (box);
                        return true;
                    }
                }

                return false;
            };

            // The retry tries all four places again at a narrower width: natural 60 on a 30-wide
            // control retries at 40. A caption that fails both is left out.
            if (! tryWidth (natural))
                tryWidth (juce::jmax (control.getWidth(), natural * 2 / 3));
        }

        return captions;
    }

    juce::Rectangle<int> titleBox (const EffectLayout& layout, int internalType, juce::Rectangle<int> background,
                                   const std::vector<Caption>& captions, const PictureSize& pictureSize, int width)
    {
        const int h = 18;
        // The usable area is cut by 20 pixels on the left and right and 5 on the top and bottom.
        const auto usable = background.reduced (20, 5);   // clear of the corner screws
        // Tried in order: bottom right, top right, bottom left, top left.
        const juce::Rectangle<int> corners[] = {
            { usable.getRight() - width, usable.getBottom() - h, width, h },
            { usable.getRight() - width, usable.getY(), width, h },
            { usable.getX(), usable.getBottom() - h, width, h },
            { usable.getX(), usable.getY(), width, h },
        };

        for (const auto& box : corners)
        {
            auto free = usable.contains (box);

            for (const auto& row : layout.rows)
                free = free && ! controlBox (row, internalType, pictureSize).intersects (box);

            for (const auto& caption : captions)
                free = free && ! caption.box.intersects (box);

            if (free)
                return box;
        }

        // Every corner is taken, so the caller gets an empty box and shows no title.
        return {};
    }
}
