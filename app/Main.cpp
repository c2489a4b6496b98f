#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/NorvoApplication.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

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

    const auto problem = findDisplayProblem (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toStdString());

    if (! problem.empty())
    {
        std::cerr << "Sonder-Edit: " << problem << std::endl;
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
