#include "KeyMapFile.h"

#include "model/settings/AppDataFolder.h"
#include "model/fileaccess/FileAccess.h"
#include "model/settings/UnreadableFile.h"
#include "setup/files/TextFiles.h"

#include <cstring>
#include <map>

namespace
{
    /** Set when a key map that could not be used could not be set aside either: it is left as
        it is, so nothing writes the key map in this run. */
    bool savesRefused = false;

    /** Far deeper than a key map (two levels) and far shallower than any stack. */
    constexpr int maxKeyMapNesting = 32;

    bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }

    /** Steps over an entity reference at p ('&', letters, digits or '#', ';'); false when it is
        none, since only a document type could give an entity of another form a meaning. */
    bool skipEntity (const char*& p) noexcept
    {
        const char* q = p + 1;

        while ((*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || (*q >= '0' && *q <= '9') || *q == '#')
            ++q;

        if (q == p + 1 || *q != ';')
            return false;

        p = q + 1;
        return true;
    }

    /** Whether text is XML of the plain form the framework writes for key mappings (a header,
        elements with quoted attributes, text, entities; no comments, document types,
        processing instructions or character sections) and nests no deeper than the limit.
        Every element the framework's reader would descend into is counted, so a text that
        passes cannot take it deeper. */
    bool isShallowKeyMapText (const char* p)
    {
        while (isSpace (*p))
            ++p;

        if (std::strncmp (p, "<?xml", 5) == 0)
        {
            const char* end = std::strstr (p, "?>");

            if (end == nullptr)
                return false;

            p = end + 2;
        }

        int depth = 0;

        while (*p != 0)
        {
            if (*p == '&')
            {
                if (! skipEntity (p))
                    return false;

                continue;
            }

            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (p[1] == '/')
            {
                const char* end = std::strchr (p, '>');
                depth = depth > 0 ? depth - 1 : 0;
                p = end != nullptr ? end + 1 : p + std::strlen (p);
                continue;
            }

            if (! isNameChar (p[1]))
                return false;

            for (++p; isNameChar (*p); ++p) {}

            // The attributes, then the end of the tag.
            for (;;)
            {
                while (isSpace (*p))
                    ++p;

                if (p[0] == '/' && p[1] == '>')
                {
                    p += 2;
                    break;
                }

                if (*p == '>')
                {
                    ++p;

                    if (++depth > maxKeyMapNesting)
                        return false;

                    break;
                }

                if (! isNameChar (*p))
                    return false;

                while (isNameChar (*p))
                    ++p;

                while (isSpace (*p))
                    ++p;

                if (*p++ != '=')
                    return false;

                while (isSpace (*p))
                    ++p;

                const char quote = *p;

                if (quote != '"' && quote != '\'')
                    return false;

                for (++p; *p != quote; )
                {
                    if (*p == 0 || *p == '<')
                        return false;

                    if (*p == '&')
                    {
                        if (! skipEntity (p))
                            return false;
                    }
                    else
                    {
                        ++p;
                    }
                }

                ++p;
            }
        }

        return true;
    }

    void copyAttributes (const juce::XmlElement& from, juce::XmlElement& to)
    {
        for (int i = 0; i < from.getNumAttributes(); ++i)
            to.setAttribute (from.getAttributeName (i), from.getAttributeValue (i));
    }

    /** The key map with only what the mappings can hold: the first maxKeysPerCommand different
        valid keys that its MAPPING entries give each command, and every UNMAPPING entry. */
    std::unique_ptr<juce::XmlElement> keepHeldKeys (const juce::XmlElement& keyMap)
    {
        auto kept = std::make_unique<juce::XmlElement> (keyMap.getTagName());
        copyAttributes (keyMap, *kept);

        // The keys taken so far, by command, as the framework reads the command and the key.
        std::map<juce::CommandID, juce::Array<juce::KeyPress>> added;

        for (auto* entry : keyMap.getChildIterator())
        {
            if (entry->hasTagName ("MAPPING"))
            {
                const auto command = (juce::CommandID) entry->getStringAttribute ("commandId").getHexValue32();
                const auto key = juce::KeyPress::createFromDescription (entry->getStringAttribute ("key"));
                auto& keys = added[command];

                if (command == 0 || ! key.isValid() || keys.contains (key) || keys.size() >= maxKeysPerCommand)
                    continue;

                keys.add (key);
            }
            else if (! entry->hasTagName ("UNMAPPING"))
            {
                continue;
            }

            copyAttributes (*entry, *kept->createNewChildElement (entry->getTagName()));
        }

        return kept;
    }
}

juce::File getKeyMapFile()
{
    return AppDataFolder::getProgramFile (keyMapFileName);
}

std::unique_ptr<juce::XmlElement> loadKeyMap (juce::KeyPressMappingSet& mappings)
{
    const auto file = getKeyMapFile();
    savesRefused = false;

    if (file == juce::File())
        return {};

    const auto content = fileAccess::readRegularFile (file, fileAccess::textFileSizeLimit);

    // Nothing there, or a folder of the user's in its place: the defaults, without a word.
    if (content.outcome == fileAccess::ReadOutcome::missing || content.outcome == fileAccess::ReadOutcome::folder)
        return {};

    const auto text = content.outcome == fileAccess::ReadOutcome::read
                          ? juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size())
                          : juce::String();

    // An empty file holds no mappings of the user's: the defaults, and it is written anew.
    if (content.outcome == fileAccess::ReadOutcome::read && text.trim().isEmpty())
        return {};

    // A pipe, a device, a file over the limit or one nested deeper than any key map: the
    // framework's reader recurses once per level, so such a file is never handed to it.
    auto xml = content.outcome == fileAccess::ReadOutcome::read && isShallowKeyMapText (text.toRawUTF8())
                   ? juce::parseXML (text)
                   : nullptr;

    // Nor is one kept that does not parse as a key map (cut short, plain text, bytes that make
    // it read as another encoding): the next close would write the defaults over the user's
    // mappings. The defaults stay in force meanwhile.
    if (xml == nullptr || ! xml->hasTagName ("KEYMAPPINGS"))
    {
        savesRefused = ! keepUnreadableFileAside (file, { "Key map not loaded", "key map file", "default key mappings" });
        return {};
    }

    auto kept = keepHeldKeys (*xml);
    mappings.restoreFromXml (*kept);
    return kept;
}

std::unique_ptr<juce::XmlElement> saveKeyMap (const juce::KeyPressMappingSet& mappings)
{
    auto xml = mappings.createXml (true);
    const auto file = getKeyMapFile();

    // A folder in the file's place is the user's: it stays; so does a file that could not be
    // read nor set aside.
    if (xml == nullptr || file == juce::File() || file.isDirectory() || savesRefused)
        return xml;

    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    juce::MemoryOutputStream text;
    xml->writeTo (text, format);

    // Through the one checked write (which makes the program's folder when it is missing): a full
    // disk keeps the previous map whole, and the user learns that the mappings were not saved.
    if (! fileAccess::replaceFile (file, text.getData(), text.getDataSize()))
        showFileIoError();

    return xml;
}
