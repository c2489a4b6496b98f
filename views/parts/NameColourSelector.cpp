/*
 * A call-out editor for one strip's name and colour that writes straight into the Cchconfig it was
 * given. The text box is bound to the config's name parameter. The preset list parses a chosen
 * preset into that same parameter and then refreshes the box. Sixteen buttons laid over the
 * painted swatches set the colour index and close the call-out. The colour field places the
 * highlight frame; it is read from the config only in the constructor and afterwards changes only
 * on a click.
 */
#include "NameColourSelector.h"

#include "controls/StripPalette.h"
#include "model/strips/StripSections.h"

#include <cstring>

namespace
{
    // Swatch rows start below the name box (y 10-30) and the preset list (y 33-53), 16 px apart.
    constexpr int rowTop = 60;
    constexpr int rowHeight = 16;
    constexpr int rowCount = 16;
    // Must equal the number of entries in ChannelNamePresets, since every loop over the table uses
    // it as its bound.
    constexpr int presetCount = 148;

    const juce::Colour background (0xff111111);
    const juce::Colour highlight (0xff42f2e8);
    const juce::Colour grey (0xff808080);
}

// Row 0 picks nothing; the last nine are first names.
const char* const ChannelNamePresets[presetCount] =
{
        "- select -", "BD", "Kick Drum", "Bass Drum", "Synth BD", "SD", "Snare Drum", "Fat Snare",
        "Piccolo SD", "Tom", "High Tom", "Mid Tom", "Low Tom", "Floor Tom", "HiHat", "Hats", "Overhd L",
        "Overhd R", "Cowbell", "Bongo", "Conga", "Tambourine", "Vibes", "Bass", "Rock Bass",
        "Electric Bass", "Jazz Bass", "Slap Bass", "Upright", "Double Bass", "Gtr", "ST-Guitar",
        "Funk Guitar", "LP-Guitar", "Jazz Guitar", "V-Guitar", "Rock Guitar", "Metal Guitar", "Ac",
        "Acoustic Gtr", "Strumming", "Fingerstyle", "Amp Stack", "Half Stack", "Amp Head", "Full Stack",
        "Combo", "Guitar Amp", "Pno", "Grand Piano", "Jazz Piano", "Upright Piano", "Electric Piano",
        "E-Piano", "Keys", "Synth", "FM Synth", "OB Synth", "JP Synth", "M Synth", "Keyboard", "Trumpet",
        "Brass Solo", "Trombone", "Sax", "Tenor Sax", "Sax Solo", "Alto Sax", "Violin", "Viola", "Cello",
        "Violoncello", "Vocals", "Male Vox", "Female Vox", "Speech", "Choir", "Backing", "Crowd",
        "Audience", "Ambience", "TB", "Talkback A", "Talkback B", "CondMic", "Cardioid", "SmallCond",
        "Omni", "LargeCond", "Fig-8", "Mic", "Dynamic Mic", "RF", "Wireless Mic", "Podium Mic", "Beltpack",
        "Input", "XLR Input", "Mic Input", "Jack", "Jack L", "Jack R", "AuxIn L", "AuxIn R", "Recorder",
        "Tape", "2-Track", "Playback", "PB", "Effects", "FX", "PC", "Soundcard", "Wedge C", "Center",
        "Monitor", "Wedge L", "Floor L", "Wedge R", "Floor R", "Main Array", "Main PA", "Side Fill",
        "Center Array", "Cluster", "Outboard", "External", "SubGroup", "DCA Group", "Bus", "Mix Bus",
        "Aux Bus", "Monitor Bus", "Effects Bus", "Matrix Bus", "Record Matrix", "Zone Matrix", "Broadcast",
        "Delay Tower",
        "Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Henry", "Ida"
};

// The line end is left out: a name is one line, and a typed Return commits it.
const char* const NameColourSelector::nameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz1234567890.:_-,!#$%&'()*+[]?";

NameColourSelector::NameColourSelector (Cchconfig& configToEdit)
    : config (configToEdit)
{
    setName ("NameColourSelector");

    presetBox = std::make_unique<juce::ComboBox>();
    presetBox->setColour (juce::ComboBox::textColourId, juce::Colour (0xff1a2629));
    presetBox->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xfffffaf8));
    presetBox->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff1a2629));

    // An item's id is its row + 1, keeping ids unique and nonzero; a row with empty text gets no
    // item but keeps its number.
    for (int i = 0; i < presetCount; ++i)
        if (ChannelNamePresets[i][0] != 0)
            presetBox->addItem (ChannelNamePresets[i], i + 1);

    // Selecting id 1 posts an async change that comboBoxChanged reads as row 0 and ignores, so
    // opening the editor writes no name.
    presetBox->setSelectedId (1, juce::sendNotificationAsync);
    presetBox->addListener (this);
    addAndMakeVisible (*presetBox);

    nameBox = std::make_unique<xTextbox>();
    // Typed input is capped at maxNameLength characters, all taken from nameCharacters.
    nameBox->setInputRestrictions (maxNameLength, nameCharacters);
    nameBox->setColour (juce::TextEditor::textColourId, juce::Colour (0x99ffffff));
    nameBox->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a2629));
    nameBox->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x66ffffff));
    nameBox->setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    nameBox->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x88ff8000));
    nameBox->setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffff8000));
    nameBox->setFont (juce::Font (14.0f));
    nameBox->setParam (config.name);
    addAndMakeVisible (*nameBox);

    for (auto& button : colourButtons)
    {
        button = std::make_unique<jButton>();
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // A stored colour outside 0-15 is shown clamped to a valid row, so the frame stays on a
    // swatch; nothing is written back.
    colour = config.color != nullptr ? juce::jlimit (0, rowCount - 1, (int) config.color->getIndex()) : 0;
    setSize (selectorWidth, selectorHeight);
}

NameColourSelector::~NameColourSelector()
{
    // The preset box is destroyed after this body runs, so its listener pointer to this object is
    // cleared first.
    presetBox->removeListener (this);
}

void NameColourSelector::open (Cchconfig& config, juce::Rectangle<int> screenArea)
{
    // The call-out takes ownership of the new editor; with no parent component it is placed on the
    // desktop at screenArea.
    juce::CallOutBox::launchAsynchronously (std::make_unique<NameColourSelector> (config), screenArea, nullptr);
}

void NameColourSelector::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < rowCount; ++i)
    {
        if (button != colourButtons[(size_t) i].get())
            continue;

        // The clicked row's index sets the frame position and, clamped to the parameter's range,
        // the strip's colour.
        colour = i;

        if (config.color != nullptr)
            config.color->setIndex (juce::jlimit (config.color->minIndex, config.color->maxIndex, i));

        repaint();

        // The call-out owns this editor and deletes it once it has left the modal state.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();

        return;
    }
}

void NameColourSelector::comboBoxChanged (juce::ComboBox* box)
{
    // The item id is the table row plus one, also where an empty row left no item.
    const int k = box->getSelectedId() - 1;

    // Row 0 ("- select -"), any id outside the table and a config without a name parameter are all
    // ignored.
    if (k < 1 || k >= presetCount || config.name == nullptr)
        return;

    // The preset goes to the parameter's own parser together with its byte length.
    config.name->parse (ChannelNamePresets[k], (int32_t) std::strlen (ChannelNamePresets[k]));

    // The box shows the name the strip now has, as if it had been typed.
    nameBox->refresh();
}

void NameColourSelector::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));

    for (int i = 0; i < rowCount; ++i)
    {
        const int y = rowTop + rowHeight * i;
        const auto palette = stripPaletteColour (i);

        g.setColour (palette);
        g.fillRect (10, y, 100, rowHeight);

        // Rows 0-7 are solid swatches. Rows 8-15 keep a 1 px palette border around a black fill,
        // or a grey fill for row 8.
        if (i >= 8)
        {
            g.setColour (i == 8 ? grey : juce::Colours::black);
            g.fillRect (11, y + 1, 98, rowHeight - 2);
        }

        // The label is black on solid swatches, grey on row 0, and drawn in the palette colour on
        // framed rows.
        g.setColour (i == 0 ? grey : i < 8 ? juce::Colours::black : palette);
        g.drawText ("NAME", 40, y, 40, 17, juce::Justification::centredLeft, false);
    }

    g.setColour (highlight);
    // The 4 px frame reaches 3 px past the chosen row: for colour 2 the row spans y 92-108, and
    // the frame spans y 89-111 and x 7-113.
    g.drawRect (7, rowTop - 3 + rowHeight * colour, 106, 22, 4);
}

void NameColourSelector::resized()
{
    nameBox->setBounds (10, 10, 100, 20);
    presetBox->setBounds (10, 33, 100, 20);

    // Each button covers its swatch row at the same y, so a click anywhere on a swatch selects
    // that row.
    for (int i = 0; i < rowCount; ++i)
        colourButtons[(size_t) i]->setBounds (10, rowTop + rowHeight * i, 104, rowHeight);
}
