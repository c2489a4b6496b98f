// The image generator: draws every picture of the image tables and writes them as PNGs with the
// index the program looks them up by, or lays them all out on one contact sheet.
//
//   sonder_imagegen --out=<folder> --expect=<file list> --index=<ImageIndex.cpp>
//   sonder_imagegen --contact-sheet=<sheet.png> [--subsystem=<n>]

#include "resources/generator/ContactSheet.h"
#include "resources/generator/Palette.h"
#include "resources/generator/Render.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <iostream>
#include <set>

namespace
{
    using namespace imagegen;

    int fail (const juce::String& message)
    {
        std::cerr << "sonder_imagegen: " << message << std::endl;
        return 1;
    }

    /** The value of the first "<option>=<value>" argument, empty when there is none. */
    juce::String optionValue (const juce::StringArray& arguments, const juce::String& option)
    {
        for (const auto& argument : arguments)
            if (argument.startsWith (option + "="))
                return argument.substring (option.length() + 1);

        return {};
    }

    /** Leaves a file that already holds these bytes alone, so an unchanged picture does not make
        the build embed and compile it again. */
    bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        juce::MemoryBlock existing;

        if (file.existsAsFile() && file.loadFileAsData (existing) && existing == bytes)
            return true;

        return file.replaceWithData (bytes.getData(), bytes.getSize());
    }

    juce::String indexSource (const std::vector<ImageRow>& rows)
    {
        juce::String text;
        text << "// Written by the image generator from its tables at build time.\n"
             << "#include \"resources/ImageIndex.h\"\n\n"
             << "const ImageIndexEntry imageIndex[] =\n{\n";

        for (const auto& row : rows)
            text << "    { \"" << row.role << "\", \"" << row.fileName << "\", " << row.width << ", " << row.height
                 << ", " << row.frames << ", FrameLayout::"
                 << (row.layout == FrameLayout::horizontal ? "horizontal" : "vertical") << " },\n";

        text << "};\n\nconst int imageIndexSize = " << (int) rows.size() << ";\n";
        return text;
    }

    /** The build names the PNG files before the generator runs (it reads them from the tables'
        text); both must list the same files, or the program would miss pictures. */
    juce::String compareWithBuildList (const std::vector<ImageRow>& rows, const juce::File& listFile)
    {
        juce::StringArray listed;
        listed.addLines (listFile.loadFileAsString());
        listed.trim();
        listed.removeEmptyStrings();

        std::set<juce::String> expected (listed.begin(), listed.end()), drawn;

        for (const auto& row : rows)
            drawn.insert (row.fileName);

        juce::String problems;

        for (const auto& name : drawn)
            if (expected.count (name) == 0)
                problems << "\n  " << name << " is drawn but not in the build's list (write file names as plain \"name.png\" literals in the tables)";

        for (const auto& name : expected)
            if (drawn.count (name) == 0)
                problems << "\n  " << name << " is in the build's list but no row draws it";

        return problems;
    }

    int writeImages (const juce::File& folder, const juce::File& listFile, const juce::File& indexFile)
    {
        const auto rows = allImageRows();

        if (const auto mismatch = compareWithBuildList (rows, listFile); mismatch.isNotEmpty())
            return fail ("the image tables and " + listFile.getFullPathName() + " differ:" + mismatch);

        if (! folder.createDirectory())
            return fail ("cannot create " + folder.getFullPathName());

        std::set<juce::String> written;

        for (const auto& row : rows)
        {
            const auto file = folder.getChildFile (row.fileName);

            if (! writeIfChanged (file, encodePng (render (row))))
                return fail ("cannot write " + file.getFullPathName());

            written.insert (row.fileName);
        }

        for (const auto& old : folder.findChildFiles (juce::File::findFiles, false, "*.png"))
            if (written.count (old.getFileName()) == 0)
                old.deleteFile();

        const auto source = indexSource (rows);

        if (! writeIfChanged (indexFile, juce::MemoryBlock (source.toRawUTF8(), source.getNumBytesAsUTF8())))
            return fail ("cannot write " + indexFile.getFullPathName());

        return 0;
    }

    /** The sheet of every table, or of one subsystem's tables only (0 for all). */
    int writeContactSheet (const juce::File& file, int subsystem)
    {
        auto tables = allImageTables();

        if (subsystem > 0)
            tables.erase (std::remove_if (tables.begin(), tables.end(),
                                          [subsystem] (const ImageTable& t) { return t.subsystem != subsystem; }),
                          tables.end());

        juce::MemoryOutputStream png;

        if (! juce::PNGImageFormat().writeImageToStream (makeContactSheet (tables), png)
            || ! writeIfChanged (file, png.getMemoryBlock()))
            return fail ("cannot write " + file.getFullPathName());

        std::cout << file.getFullPathName() << std::endl;
        return 0;
    }
}

int main (int argc, char** argv)
{
    // Pictures need no message loop; only the framework's font caches are to be freed at exit.
    struct FreeCachesAtExit
    {
        ~FreeCachesAtExit() { juce::DeletedAtShutdown::deleteAll(); }
    } const freeCaches;

    // Paths come in UTF-8 ("Música", "Bühne"), and are kept as given to the last byte; the
    // framework's argument list reads argv a byte to a character, and trims.
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    if (const auto problems = findTableProblems (allImageRows()); ! problems.isEmpty())
        return fail ("the image tables are not sound:\n  " + problems.joinIntoString ("\n  "));

    // Another face would silently stand in for a missing one, giving different pictures on
    // different machines.
    if (! juce::Font::findAllTypefaceNames().contains (palette::captionFace))
        return fail (juce::String ("the font \"") + palette::captionFace + "\" is not installed (Debian: fonts-liberation)");

    // Relative paths are taken from the working folder; an option without a value is absent.
    auto fileFor = [&arguments] (const char* option)
    {
        const auto value = optionValue (arguments, option);
        return value.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (value);
    };

    if (const auto sheet = fileFor ("--contact-sheet"); sheet != juce::File())
        return writeContactSheet (sheet, optionValue (arguments, "--subsystem").getIntValue());

    const auto out = fileFor ("--out"), expect = fileFor ("--expect"), index = fileFor ("--index");

    if (out != juce::File() && expect != juce::File() && index != juce::File())
        return writeImages (out, expect, index);

    return fail ("usage: sonder_imagegen --out=<folder> --expect=<file list> --index=<index.cpp>\n"
                 "       sonder_imagegen --contact-sheet=<sheet.png> [--subsystem=<n>]");
}
