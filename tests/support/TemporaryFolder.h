#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

/** A folder of this test's own in the system's temporary folder, made by mkdtemp (so two test
    processes never pick the same one) and deleted with everything in it at the end. */
class TemporaryFolder
{
public:
    explicit TemporaryFolder (const char* tag)
    {
        auto pattern = (juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile (juce::String ("sonder-") + tag + "-XXXXXX")).getFullPathName().toStdString();

        if (::mkdtemp (pattern.data()) != nullptr)
            folder = juce::File (pattern);
    }

    ~TemporaryFolder()
    {
        if (folder != juce::File())
        {
            folder.setReadOnly (false, true);
            folder.deleteRecursively();
        }
    }

    /** The folder; a default File when it could not be made. */
    const juce::File& get() const noexcept { return folder; }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

private:
    juce::File folder;
};
