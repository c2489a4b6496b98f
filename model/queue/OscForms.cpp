#include "OscForms.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <exception>

namespace
{
    bool isSendableKind (int32_t kind) noexcept
    {
        return kind >= kindInteger && kind <= kindSendLevel;
    }

    void writeArgument (osc::OutboundPacketStream& stream, const Cparam& param)
    {
        switch (param.kind)
        {
            case kindInteger:
            case kindOption:
                stream << (osc::int32) param.getIndex();
                break;

            case kindText:
                stream << param.getString();
                break;

            default:
                stream << param.oscFraction();   // 0.0 for a single-position parameter, never 0 / 0
                break;
        }
    }

    /** The parameters of a node's message: the node itself when it is a parameter, else its
        leading parameter children up to the first inner child. */
    const Cparam* firstMessageParam (const Cnode& node) noexcept
    {
        if (node.isParam())
            return node.asParam();

        const auto* first = node.getFirstChild();
        return first != nullptr && first->isParam() ? first->asParam() : nullptr;
    }

    const Cparam* nextMessageParam (const Cnode& node, const Cparam& current) noexcept
    {
        if (&current == &node)
            return nullptr;

        const auto* sibling = current.getNextSibling();
        return sibling != nullptr && sibling->isParam() ? sibling->asParam() : nullptr;
    }

    /** Stores the arguments into node's parameters; the argument type is checked before each
        read, so no oscpack conversion can throw here. */
    bool applyArguments (Cnode& node, const osc::ReceivedMessage& message)
    {
        auto* target = const_cast<Cparam*> (firstMessageParam (node));
        auto argument = message.ArgumentsBegin();
        const auto end = message.ArgumentsEnd();

        if (target == nullptr || argument == end)
            return false;

        for (;;)
        {
            switch (argument->TypeTag())
            {
                case osc::INT32_TYPE_TAG:
                    target->setIndexFromMixer (argument->AsInt32Unchecked());
                    break;

                case osc::FLOAT_TYPE_TAG:
                    // Clamps before converting and ignores NaN and infinity.
                    target->setFloatFromMixer (argument->AsFloatUnchecked());
                    break;

                case osc::STRING_TYPE_TAG:
                    target->setStringFromMixer (argument->AsStringUnchecked());
                    break;

                default:
                    return false;
            }

            if (++argument == end)
                return true;

            target = const_cast<Cparam*> (nextMessageParam (node, *target));

            if (target == nullptr)
                return false;
        }
    }

    /** The padded length of the string at position, or -1 unless it ends in NULs up to the
        next multiple of four inside the datagram. The reader finds a string's end by the last
        byte of each four, so a string padded with anything else would be read differently. */
    int64_t paddedStringLength (const char* datagram, int64_t position, int64_t length) noexcept
    {
        auto end = position;

        while (end < length && datagram[end] != 0)
            ++end;

        const auto padded = ((end - position) / 4 + 1) * 4;

        if (position + padded > length)
            return -1;

        for (; end < position + padded; ++end)
            if (datagram[end] != 0)
                return -1;

        return padded;
    }

    bool isAddressSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
}

//==============================================================================
bool isWellFormedOscMessage (const char* datagram, int32_t length)
{
    if (datagram == nullptr || length <= 0 || length % 4 != 0 || datagram[0] == '#')
        return false;

    const int64_t size = length;
    const auto addressLength = paddedStringLength (datagram, 0, size);

    if (addressLength < 0)
        return false;

    int64_t position = addressLength;

    if (position == size)
        return true;    // an address without type tags carries no arguments

    if (datagram[position] != ',')
        return false;

    const auto tagsLength = paddedStringLength (datagram, position, size);

    if (tagsLength < 0)
        return false;

    const char* tag = datagram + position + 1;
    position += tagsLength;

    for (; *tag != 0; ++tag)
    {
        int64_t argumentLength = 0;

        switch (*tag)
        {
            case 'i': case 'f': case 'c': case 'r': case 'm':
                argumentLength = 4;
                break;

            case 'h': case 't': case 'd':
                argumentLength = 8;
                break;

            case 's': case 'S':
                argumentLength = paddedStringLength (datagram, position, size);

                if (argumentLength < 0)
                    return false;

                break;

            case 'b':
            {
                if (size - position < 4)
                    return false;

                const auto* p = reinterpret_cast<const unsigned char*> (datagram + position);
                const auto blobSize = (int64_t) ((uint32_t) p[0] << 24 | (uint32_t) p[1] << 16 | (uint32_t) p[2] << 8 | p[3]);
                argumentLength = 4 + (blobSize + 3) / 4 * 4;
                break;
            }

            case 'T': case 'F': case 'N': case 'I': case '[': case ']':
                break;

            default:
                return false;
        }

        if (argumentLength > size - position)
            return false;

        position += argumentLength;
    }

    return true;
}

int32_t Cparam::buildOscMessage (char* buffer, int32_t capacity) const
{
    if (! isSendableKind (kind) || buffer == nullptr || capacity <= 0)
        return 0;

    osc::OutboundPacketStream stream (buffer, (std::size_t) capacity);
    return Cnode::buildOscMessage (stream);
}

int32_t Cnode::buildOscMessage (osc::OutboundPacketStream& stream) const
{
    try
    {
        stream << osc::BeginMessage (path);

        for (auto* param = firstMessageParam (*this); param != nullptr && isSendableKind (param->kind);
             param = nextMessageParam (*this, *param))
            writeArgument (stream, *param);

        stream << osc::EndMessage;
        return (int32_t) stream.Size();
    }
    catch (const osc::Exception&)
    {
        // Too long for the caller's buffer: nothing to send, and the stream is left reusable.
        stream.Clear();
        return 0;
    }
}

bool Cnode::applyOscArguments (const char* datagram, int32_t length)
{
    if (! isWellFormedOscMessage (datagram, length))
        return false;

    try
    {
        const osc::ReceivedPacket packet (datagram, length);
        return applyArguments (*this, osc::ReceivedMessage (packet));
    }
    catch (const std::exception&)
    {
        // A malformed datagram from the network is dropped; the queue thread carries on.
        return false;
    }
}

bool applyOscPacket (Cnode& root, const char* datagram, int32_t length)
{
    if (! isWellFormedOscMessage (datagram, length))
        return false;

    try
    {
        const osc::ReceivedPacket packet (datagram, length);
        const osc::ReceivedMessage message (packet);
        const char* address = message.AddressPattern();

        while (isAddressSpace (*address))
            ++address;

        if (*address == 0 || *address == '#')
            return false;

        ++address;  // the leading '/': paths below the root are relative
        int32_t addressLength = 0;

        while (address[addressLength] != 0 && ! isAddressSpace (address[addressLength]))
            ++addressLength;

        auto* node = root.findPath (address, addressLength);

        if (node == nullptr)
            return false;

        applyArguments (*node, message);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
