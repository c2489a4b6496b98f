#include "Screenshots.h"

// The pages that tools/screenshots.sh captures, in order. A window or page that can be opened
// adds one row: its name, how to open it and, when it stays open otherwise, how to close it.

namespace
{
    std::unique_ptr<juce::AlertWindow> box;

    /** A message box as the framework's message-box calls build it, through the look and feel. */
    std::function<void()> showBox (juce::MessageBoxIconType icon, const char* title, const char* text,
                                   juce::StringArray buttons)
    {
        return [=]
        {
            auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
            box.reset (lookAndFeel.createAlertWindow (title, text, buttons[0], buttons[1], buttons[2],
                                                      icon, buttons.size(), nullptr));
            box->setVisible (true);
        };
    }

    void closeBox()
    {
        box.reset();
    }
}

namespace Screenshots
{
    const std::vector<Page>& pages()
    {
        using Icon = juce::MessageBoxIconType;

        static const std::vector<Page> table {
            { "main", nullptr },
            { "box-warning", showBox (Icon::WarningIcon, "    Lost connection!", "Auto reconnect is active.", { "OK" }), closeBox },
            { "box-question", showBox (Icon::QuestionIcon, "Synchronize (recommended)", "Do you want to transfer current settings?",
                                       { "Mixer -> PC", "PC -> Mixer", "Cancel" }), closeBox },
            { "box-info", showBox (Icon::InfoIcon, "Sorry, preset has no data!", "", { "OK" }), closeBox },
        };

        return table;
    }
}
