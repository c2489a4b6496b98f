#include "app/CommandLine.h"
#include "app/NorvoApplication.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    /** Why no window can be shown, or an empty text when a display answers. Tried before the
        framework starts, since the framework cannot run without one. */
    juce::String findDisplayProblem()
    {
        const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});

        if (name.isEmpty())
            return "no display: the DISPLAY environment variable is not set";

        juce::DynamicLibrary x11;

        if (! x11.open ("libX11.so.6"))
            return "no display: the X11 library libX11.so.6 cannot be loaded";

        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);
        auto* openDisplay = reinterpret_cast<OpenDisplay> (x11.getFunction ("XOpenDisplay"));
        auto* closeDisplay = reinterpret_cast<CloseDisplay> (x11.getFunction ("XCloseDisplay"));

        if (openDisplay == nullptr || closeDisplay == nullptr)
            return "no display: the X11 library lacks XOpenDisplay";

        auto* display = openDisplay (name.toRawUTF8());

        if (display == nullptr)
            return "cannot open display \"" + name + "\"";

        closeDisplay (display);
        return {};
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    // The command line is checked before anything opens a display, so help and option faults
    // print wherever the program runs.
    switch (checkCommandLine (arguments, std::cout))
    {
        case CommandLineCheck::start:   break;
        case CommandLineCheck::help:    return 0;
        case CommandLineCheck::invalid: return 1;
    }

    const auto problem = findDisplayProblem();

    if (problem.isNotEmpty())
    {
        std::cerr << "Sonder-Edit: " << problem << std::endl;
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
