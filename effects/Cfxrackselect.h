#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The chooser of an effect slot's type: the 61 types in the mixer's order, each row with the
    type's picture tile and its name. A click on a row sets the slot's type at once; a double
    click sets it and closes the call-out box that holds the chooser. A new chooser is made for
    each opening and owned by its call-out box. Message thread only. */
class Cfxrackselect : public juce::Component,
                      public juce::TableListBoxModel
{
public:
    static constexpr int chooserWidth = 450;
    static constexpr int chooserHeight = 750;
    static constexpr int rowHeight = 68;

    explicit Cfxrackselect (int slot);
    ~Cfxrackselect() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TableListBox& getTable() noexcept { return *table; }
    int getSlot() const noexcept { return slot; }

private:
    void chooseType (int row);

    const int slot;
    std::unique_ptr<juce::TableListBox> table;
    juce::Image tiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxrackselect)
};
