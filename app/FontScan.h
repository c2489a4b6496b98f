#pragma once

#include <juce_graphics/juce_graphics.h>

/** The names of the installed font families, read once, and the program's face loaded.

    The framework reads them by opening every font file in the font folders: a tenth of a
    second here with some 150 fonts, longer on a desktop with thousands. Every text of the
    program is drawn in "Arial" or in the face standing in for it, so the framework reads only the
    folders fontconfig lists, from its cache, as holding those two families (where it lists
    neither, every folder it reads). All of this runs on a thread of its own as the program starts,
    while the window is being set up; the look and feel waits for it where it first needs a face.
    The framework takes its folders from a variable of the environment when it builds its font
    list, and the program may set that variable only before its threads start: so, unless the user
    set a path, which is kept and read as ever, the variable names no folder, and the thread hands
    the framework each folder to read. The framework builds its font list once and unguarded, so
    nothing else may ask it for a face while a reading runs on that thread: the look and feel is
    made before any text is measured or drawn, and its wait comes first. The same thread then
    makes the program's face in its two weights with the glyphs of the printable ASCII characters
    loaded, which the look and feel hands out: the framework would otherwise load each glyph as
    the first paint draws it. */
namespace fontScan
{
    /** Starts the reading on a thread of its own, unless one runs or its result is held (until
        finishBackground). Called before the program starts threads of its own: a first call may
        set a variable of the process environment. */
    void startInBackground();

    /** The family names: the result of the reading started, waited for, or read now. */
    juce::StringArray installedFamilies();

    /** The face drawn for faceName among these families: "Liberation Sans", which has Arial's
        metrics, where "Arial" is asked for and missing; else faceName itself. */
    juce::String faceStandingInFor (const juce::String& faceName, const juce::StringArray& families);

    /** The program's face in this font's weight as the background reading made it, its
        printable ASCII glyphs loaded; null for any other face or style, or where no reading ran
        in the background. Waits for the reading, as installedFamilies does. */
    juce::Typeface::Ptr loadedFace (const juce::Font& font);

    /** Waits for a reading that runs, reading nothing itself, and lets go of what it read: the
        faces it loaded, and the families, which a later call reads anew. Before the framework
        shuts down: a reading still running would build the font list after the shut-down
        deleted it, and the faces hold the framework's font library. */
    void finishBackground();

    /** The folders holding the files of these families, as fontconfig lists them; empty where
        it lists none. */
    juce::StringArray foldersOfFamilies (const juce::StringArray& families);

    /** The folders the framework is to read for these families: those holding their files, as
        fontconfig lists them; where it lists none, every folder it reads (else the usual ones). */
    juce::StringArray foldersToRead (const juce::StringArray& families);
}
