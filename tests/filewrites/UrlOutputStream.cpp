// Refused for: tests/filewrites/UrlOutputStream\.cpp:11: juce::URL::createOutputStream\(\) const\n
// Not naming: PNGImageFormat|OutputStream::write
// A URL naming a file opens that file for writing in place, with no temporary beside it: a
// picture encoded to the stream reaches the file unchecked. The check refuses the opening, at its
// line; the encoding writes to a stream, which alone is no file write.
#include <juce_graphics/juce_graphics.h>

bool writePictureThroughAUrl (const juce::File& file, const juce::Image& picture)
{
    const juce::URL url (file);
    const auto stream = url.createOutputStream();
    return stream != nullptr && juce::PNGImageFormat().writeImageToStream (picture, *stream);
}
