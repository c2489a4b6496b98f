#include "Cfxedison.h"

#include "effects/editors/EffectMeterValues.h"
#include "effects/layouts/EditorLayouts.h"
#include "link/MeterBank.h"
#include "resources/Images.h"

#include <cmath>

namespace
{
    constexpr int markerValue = 2;    // the slot's value that drives the marker
    constexpr int lastPosition = 10;
    constexpr const char* markerRole = "fx.edison.markers";
}

Cfxedison::Cfxedison (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
}

int Cfxedison::markerPositionFor (int meterValue) noexcept
{
    const auto position = std::trunc ((1.0 - meterValue * 0.000488) * 11.0);
    return (int) juce::jlimit (0.0, (double) lastPosition, position);
}

juce::Rectangle<int> Cfxedison::markerArea (int position) noexcept
{
    return { 304 + 14 * position, 23, 14, 7 };
}

bool Cfxedison::metersChanged (const ChangeEntry&)
{
    const int meterSlot = getSlot();

    if (meterSlot < 0 || meterSlot > 3)
        return false;

    const auto position = markerPositionFor (meterBankValues (EffectMeterValues::bank)[EffectMeterValues::perSlot * meterSlot + markerValue]);

    // Meter entries come twenty times a second: only a move is drawn, and only where it shows.
    if (position != markerPosition)
    {
        repaint (markerArea (markerPosition));
        markerPosition = position;
        repaint (markerArea (markerPosition));
    }

    return true;
}

void Cfxedison::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);

    // Left, centre and right thirds each have their own marker.
    const int frame = markerPosition <= 3 ? 0 : (markerPosition <= 6 ? 1 : 2);
    const auto area = markerArea (markerPosition);
    g.drawImageAt (Images::getFrame (markerRole, frame), area.getX(), area.getY());
}

std::unique_ptr<EffectContent> makeEdisonEditor (int internalType)
{
    return std::make_unique<Cfxedison> (internalType);
}
