/*
 * Draws a room effect's panel itself and drives four lamp meters from the slot's meter values,
 * while the shared table editor builds and binds its knobs. The constructor replaces the first
 * four meter rows of the drawn-panel layout with Cvntroommtr meters. It keeps each row's
 * meterArgument as the value of the slot's block that meter reads. metersChanged feeds those
 * values in, and paint lays out the frame, ornaments, panel pictures and the twelve captions.
 */
#include "Cfxvntroom.h"

#include "effects/editors/EffectMeterValues.h"
#include "effects/editors/ReadoutEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cvntroommtr.h"
#include "resources/Images.h"

namespace
{
    constexpr int vintageRoomType = 8;

    constexpr juce::uint32 rimColour = 0xffaaaaaa, faceColour = 0xff23262e;

    // The caption pictures, by parameter 01-12: the frame of "fx.vroom.captions" and where it
    // stands (the knobs' columns, rows 47 pixels apart).
    struct CaptionPlace { int x, y; };
    constexpr CaptionPlace captionPlaces[12] = {
        { 204, 47 }, { 204, 94 }, { 204, 141 }, { 204, 188 },   // 01-04
        { 628, 141 }, { 628, 188 },                             // 05, 06
        { 486, 47 }, { 486, 94 },                               // 07, 08
        { 628, 47 }, { 628, 94 },                               // 09, 10
        { 486, 141 }, { 486, 188 },                             // 11, 12
    };
}

Cfxvntroom::Cfxvntroom (int internalType)
    : TableEffectEditor (*EditorLayouts::forDrawnPanel (vintageRoomType), internalType)
{
    int k = 0;

    for (size_t i = 0; i < layout.rows.size() && k < 4; ++i)
    {
        const auto& row = layout.rows[i];

        if (row.kind == EffectRow::Kind::meter)
        {
            // The meter reads this value of the slot's block; a value outside 0-13 reads 0 through
            // EffectMeterValues::of.
            meterValues[(size_t) k] = row.meterArgument;
            meters[(size_t) k++] = dynamic_cast<Cvntroommtr*> (installMeter ((int) i, std::make_unique<Cvntroommtr>()));
        }
    }
}

Cvntroommtr* Cfxvntroom::getMeter (int index) const
{
    return index >= 0 && index < 4 ? meters[(size_t) index] : nullptr;
}

bool Cfxvntroom::metersChanged (const ChangeEntry&)
{
    const int shownSlot = getSlot();

    // Slots outside 0-3 have no block, so the meters keep their last level.
    if (shownSlot < 0 || shownSlot > 3)
        return false;

    for (int k = 0; k < 4; ++k)
        if (meters[(size_t) k] != nullptr)
            meters[(size_t) k]->setLevel (EffectMeterValues::of (shownSlot, meterValues[(size_t) k]));

    return true;
}

// Overrides the base paint entirely, so no background picture or row captions from the table are
// drawn.
void Cfxvntroom::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (rimColour));
    g.drawRect (0, 0, 753, 209, 1);
    g.drawRect (1, 1, 751, 2, 1);
    g.setColour (juce::Colour (faceColour));
    g.fillRect (1, 2, 751, 205);

    const auto ornament = Images::get ("fx.vroom.ornament");

    for (const int x : { 4, 730 })
        for (const int y : { 52, 142 })
            g.drawImageAt (ornament, x, y);

    g.drawImageAt (Images::get ("fx.vroom.panel.134"), 28, 8);

    for (const int x : { 160, 443, 584 })
        g.drawImageAt (Images::get ("fx.vroom.panel.143"), x, 8);

    g.drawImageAt (Images::get ("fx.vroom.panel.118"), 314, 14);

    // Frame par is drawn at captionPlaces[par], so frame 0 belongs to parameter 01.
    for (int par = 0; par < 12; ++par)
        g.drawImageAt (Images::getFrame ("fx.vroom.captions", par), captionPlaces[par].x, captionPlaces[par].y);
}

std::unique_ptr<EffectContent> makeVintageRoomEditor (int internalType)
{
    if (internalType != vintageRoomType)
        return nullptr;

    return std::make_unique<Cfxvntroom> (internalType);
}
