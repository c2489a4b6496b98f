/*
 * An image fader driven by a type table: each type gives track and cap images, the cap's travel
 * and the bounds of the transparent mouse layer. setParam binds the fader and its xFader layer and
 * rescales the travel to the parameter's steps. paint reads the bound index and draws the cap
 * offset down from the top.
 */
#include "FxFader.h"

#include "resources/Images.h"

namespace
{
    // Tracks and caps by type; type 4 is type 3's cap alone, types 5-7 share one cap.
    const FxFader::Look looks[FxFader::typeCount] =
    {
        { nullptr,            nullptr,          0, 0,  82,  0,   0,  0 },   // hides itself when bound
        { nullptr,            nullptr,          0, 0,  64, 12,  82,  0 },
        { nullptr,            nullptr,          0, 0, 150, 17, 182,  0 },
        { "fxFader.3.track",  "fxFader.3.cap",  0, 0, 102, 19, 126,  0 },
        { nullptr,            "fxFader.3.cap",  0, 0, 102, 19, 126,  0 },
        { "fxFader.5.track",  "fxFader.5.cap",  0, 0,  96, 47, 114,  0 },
        { "fxFader.6.track",  "fxFader.5.cap",  0, 0,  96, 47, 114,  0 },
        { "fxFader.7.track",  "fxFader.5.cap",  0, 0,  96, 47, 114,  0 },
        { "fxFader.8.track",  "fxFader.8.cap",  8, 4, 142, 41, 180, 10 },
        { "fxFader.9.track",  "fxFader.9.cap",  9, 4, 116, 41, 154, 10 },
        { nullptr,            nullptr,          0, 0,  82,  0,   0,  0 },
        { "fxFader.11.track", "fxFader.11.cap", 0, 0, 109, 20, 146,  8 },
    };

    void drawRole (juce::Graphics& g, const char* role, int x, int y)
    {
        if (role != nullptr)
            g.drawImageAt (Images::get (role), x, y);
    }
}

const FxFader::Look* FxFader::lookOf (int type) noexcept
{
    return type >= 0 && type < typeCount ? &looks[type] : nullptr;
}

FxFader::FxFader (int faderType, int bottom, int top)
    : type (faderType), bottomIndex (bottom)
{
    // Until setParam replaces it, the step scale comes from the constructor's range.
    setTopIndex (top);

    // The pictures are the control: the slider over them draws nothing under any look and feel.
    mouseLayer.setAlpha (0.0f);
    // The mouse layer gets no bounds until a parameter is bound.
    addAndMakeVisible (mouseLayer);
}

void FxFader::setTopIndex (int top)
{
    topIndex = top;
    const auto* look = lookOf (type);

    // An empty index range has no step to scale; the cap then rests at offset 0.
    pixelsPerStep = (look == nullptr || top == bottomIndex) ? 0.0f
                                                            : (float) look->travel / (float) (top - bottomIndex);
}

void FxFader::setParam (Cparam* p)
{
    const auto* look = lookOf (type);

    if (look == nullptr)
        return;

    if (p == nullptr)
    {
        // Null unbinds both the fader and its layer but keeps their bounds and shown index.
        bind (nullptr, storeOnly);
        mouseLayer.setParam (nullptr);
        return;
    }

    if (type == 0)
    {
        // Type 0 hides without binding, so it stays unbound.
        setVisible (false);
        return;
    }

    bind (p, storeOnly);
    // For example, 101 steps with bottom 0 and a travel of 102 give 1.02 px per step.
    setTopIndex (p->getStepCount() - 1);
    repaint();
    mouseLayer.setParam (p);
    mouseLayer.setBounds (0, look->layerTop, look->layerWidth, look->layerHeight);
}

void FxFader::refresh()
{
    mouseLayer.refresh();
    repaint();
}

void FxFader::setDoubleClickValue (double value)
{
    // Alt also serves as the modifier for the return to this value.
    mouseLayer.setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

int FxFader::clampIndex (int index) const noexcept
{
    // jmin and jmax let the bottom index lie above the top.
    return juce::jlimit (juce::jmin (bottomIndex, topIndex), juce::jmax (bottomIndex, topIndex), index);
}

int FxFader::capOffsetFor (int index) const noexcept
{
    // The offset is measured down from the top index, rounded to the nearest pixel. For example,
    // top 100 at 1.02 px per step puts index 50 at 51.
    return (int) ((float) (topIndex - clampIndex (index)) * pixelsPerStep + 0.5f);
}

void FxFader::paint (juce::Graphics& g)
{
    // Unbound, the index drawn last stays.
    if (auto* p = mouseLayer.getParam())
        shownIndex = p->getIndex();

    // The clamp also pulls a kept index back inside after the top index shrinks.
    shownIndex = clampIndex (shownIndex);
    const auto* look = lookOf (type);

    // Types with no cap image draw nothing. Type 4 draws its cap without a track.
    if (look == nullptr || look->capRole == nullptr)
        return;

    const auto offset = capOffsetFor (shownIndex);
    drawRole (g, look->trackRole, 0, 0);
    // The top index draws the cap at capY; lower indexes move it down by their offset.
    drawRole (g, look->capRole, look->capX, look->capY + offset);
}

std::unique_ptr<FxFader> makeFxFader (int type, int bottomIndex, int topIndex)
{
    return std::make_unique<FxFader> (type, bottomIndex, topIndex);
}
