#include "resources/generator/Painters.h"

// The pictures of the channel pages: the input page's switches (source, phantom power,
// polarity, stereo link, low cut and insert), each a grey and a lit face.
namespace imagegen
{
    namespace
    {
        constexpr auto stacked = FrameLayout::vertical;
        constexpr juce::uint32 green = 0xff35e72d;
        constexpr juce::uint32 cyan = 0xff42f2e8;
        constexpr juce::uint32 red = 0xffff4243;
        constexpr juce::uint32 magenta = 0xffed27ac;
        constexpr juce::uint32 yellow = 0xfffcf300;

        Mark stroked (std::function<juce::Path (juce::Rectangle<float>)> make)
        {
            return [make] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                g.strokePath (make (box), juce::PathStrokeType (juce::jmax (1.5f, box.getWidth() * 0.09f),
                                                                juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            };
        }

        // The polarity sign: a circle crossed by a slanted line.
        Mark polarity()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                juce::Path p;
                p.addEllipse (b.reduced (b.getWidth() * 0.2f));
                p.startNewSubPath (b.getX() + b.getWidth() * 0.12f, b.getBottom() - b.getHeight() * 0.12f);
                p.lineTo (b.getRight() - b.getWidth() * 0.12f, b.getY() + b.getHeight() * 0.12f);
                return p;
            });
        }

        // A high-pass slope: rising from the bottom left, flat to the right.
        Mark highPass()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                const auto r = b.reduced (b.getWidth() * 0.12f, b.getHeight() * 0.25f);
                juce::Path p;
                p.startNewSubPath (r.getX(), r.getBottom());
                p.quadraticTo (r.getX() + r.getWidth() * 0.3f, r.getY(), r.getX() + r.getWidth() * 0.5f, r.getY());
                p.lineTo (r.getRight(), r.getY());
                return p;
            });
        }

        // "FX" over an insert loop: a line leaving and coming back.
        Mark insert()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                auto area = box;
                caption ("FX") (g, area.removeFromTop (area.getHeight() * 0.6f), ink);
                const auto r = area.reduced (area.getWidth() * 0.15f, area.getHeight() * 0.2f);
                juce::Path p;
                p.startNewSubPath (r.getX(), r.getY());
                p.lineTo (r.getX(), r.getBottom());
                p.lineTo (r.getRight(), r.getBottom());
                p.lineTo (r.getRight(), r.getY());
                g.setColour (ink);
                g.strokePath (p, juce::PathStrokeType (juce::jmax (1.5f, box.getWidth() * 0.07f)));
            };
        }

        // The compact-view switch: a window frame with a smaller one in its top left corner.
        Mark compactView()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                const auto outer = b.reduced (b.getWidth() * 0.16f);
                juce::Path p;
                p.addRectangle (outer);
                p.addRectangle (outer.withSize (outer.getWidth() * 0.5f, outer.getHeight() * 0.5f).reduced (outer.getWidth() * 0.1f));
                return p;
            });
        }

        // Each switch: "normal" shows index 0, "down" index 1. The A/D switch is lit while the
        // analog input feeds the channel (index 0), the others while their function is on.
        std::vector<ImageRow> pagesRows()
        {
            return {
                { "input.ad.normal", "input_ad_normal.png", 48, 48, 1, stacked, iconButton (caption ("A/D"), Shows::on, green) },
                { "input.ad.down", "input_ad_down.png", 48, 48, 1, stacked, iconButton (caption ("A/D"), Shows::off, green) },
                { "input.usb.normal", "input_usb_normal.png", 48, 48, 1, stacked, iconButton (caption ("USB"), Shows::off, cyan) },
                { "input.usb.down", "input_usb_down.png", 48, 48, 1, stacked, iconButton (caption ("USB"), Shows::on, cyan) },
                { "input.phantom.normal", "input_phantom_normal.png", 48, 48, 1, stacked, iconButton (caption ("48V"), Shows::off, red) },
                { "input.phantom.down", "input_phantom_down.png", 48, 48, 1, stacked, iconButton (caption ("48V"), Shows::on, red) },
                { "input.polarity.normal", "input_polarity_normal.png", 48, 48, 1, stacked, iconButton (polarity(), Shows::off, green) },
                { "input.polarity.down", "input_polarity_down.png", 48, 48, 1, stacked, iconButton (polarity(), Shows::on, green) },
                { "input.lowCut.normal", "input_lowcut_normal.png", 48, 48, 1, stacked, iconButton (highPass(), Shows::off, cyan) },
                { "input.lowCut.down", "input_lowcut_down.png", 48, 48, 1, stacked, iconButton (highPass(), Shows::on, cyan) },
                { "input.insert.normal", "input_insert_normal.png", 48, 48, 1, stacked, iconButton (insert(), Shows::off, magenta) },
                { "input.insert.down", "input_insert_down.png", 48, 48, 1, stacked, iconButton (insert(), Shows::on, magenta) },
                { "input.linkLeft.normal", "input_linkleft_normal.png", 48, 48, 1, stacked, iconButton (caption ("L"), Shows::off, yellow) },
                { "input.linkLeft.down", "input_linkleft_down.png", 48, 48, 1, stacked, iconButton (caption ("L"), Shows::on, yellow) },
                { "input.linkRight.normal", "input_linkright_normal.png", 48, 48, 1, stacked, iconButton (caption ("R"), Shows::off, yellow) },
                { "input.linkRight.down", "input_linkright_down.png", 48, 48, 1, stacked, iconButton (caption ("R"), Shows::on, yellow) },
                { "snapshot.compact.normal", "snapshot_compact_normal.png", 36, 36, 1, stacked, iconButton (compactView(), Shows::off) },
                { "snapshot.compact.down", "snapshot_compact_down.png", 36, 36, 1, stacked, iconButton (compactView(), Shows::on) },
            };
        }

        const ImageTableRegistration pages (4, "Pages", pagesRows);
    }
}
