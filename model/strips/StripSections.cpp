#include "StripSections.h"

#include "Strip.h"
#include "StripTexts.h"
#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    constexpr Presence stripSectionsInputs = presentFor (0, 15);
    constexpr Presence returns = presentFor (16, 20);
    constexpr Presence stripSectionsInputsAndReturns = presentFor (0, 20);

    const ParamRow<Cchconfig> configRows[] =
    {
        { unlinked (text ("name", 16)),                                   presentForAll, &Cchconfig::name },
        { integer ("color", 0, 15),                                       presentForAll, &Cchconfig::color },
        { unlinked (option ("insrc", StripTexts::inputSources)),          stripSectionsInputs,        &Cchconfig::insrc },
        { unlinked (option ("rtnsrc", StripTexts::usbReturns)),           stripSectionsInputs,        &Cchconfig::rtnsrc },
        { option ("rtnsrc", StripTexts::usbReturnPairs),                  returns,       &Cchconfig::rtnsrc }
    };

    const ParamRow<Cchpreamp> preampRows[] =
    {
        { linear ("rtntrim", -18.0f, 18.0f, 145, "%+.1f", unitDb),        stripSectionsInputsAndReturns, &Cchpreamp::rtntrim },
        { onOff ("rtnsw"),                                                stripSectionsInputsAndReturns, &Cchpreamp::rtnsw },
        { onOff ("invert"),                                               stripSectionsInputs,           &Cchpreamp::invert },
        { onOff ("hpon"),                                                 stripSectionsInputs,           &Cchpreamp::hpon },
        { logarithmic ("hpf", 20.0f, 400.0f, 101, "%3f", unitHz),         stripSectionsInputs,           &Cchpreamp::hpf }
    };

    const ParamRow<Cchinsert> insertRows[] =
    {
        { onOff ("on"),                                                   presentForAll,        &Cchinsert::on },
        { unlinked (option ("sel", StripTexts::insertSlots)),             presentFor (0, 30),   &Cchinsert::sel },
        { unlinked (option ("sel", StripTexts::mainInsertSlots)),         presentFor (31, 31),  &Cchinsert::sel }
    };

    const ParamRow<Cchautomix> automixRows[] =
    {
        { option ("group", StripTexts::automixGroups),                    presentForAll, &Cchautomix::group },
        { linear ("weight", -12.0f, 12.0f, 49, "%+5.1f", unitDb),         presentForAll, &Cchautomix::weight }
    };
}

//==============================================================================
Cchconfig::Cchconfig (int32_t channelIndex)
    : Cnode ("config", kindStripConfig, channelIndex)
{
    addParams (*this, configRows, channelIndex, channelIndex);
}

//==============================================================================
Cchpreamp::Cchpreamp (int32_t channelIndex)
    : Cnode ("preamp", kindPreamp, channelIndex)
{
    addParams (*this, preampRows, channelIndex, channelIndex);
}

void Cchpreamp::changed()
{
    if (auto* strip = Cchannel::fromNode (parent))
        if (strip->config != nullptr)
            strip->config->changed();
}

//==============================================================================
Cchinsert::Cchinsert (int32_t channelIndex)
    : Cnode ("insert", kindInsert, channelIndex)
{
    addParams (*this, insertRows, channelIndex, channelIndex);
}

//==============================================================================
Cchautomix::Cchautomix (int32_t channelIndex)
    : Cnode ("automix", kindAutomix, channelIndex)
{
    addParams (*this, automixRows, channelIndex, channelIndex);
}
