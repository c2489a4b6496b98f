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

    /** index / maxIndex in single precision. A parameter with a single position has no quotient
        (0 / 0 would put a NaN on the wire), so it is sent as 0.0.
        Same rule as Cparam::oscFraction, which replaces this once it is in the model. */
    float oscFractionOf (const Cparam& param) noexcept
    {
        return param.maxIndex == 0 ? 0.0f : (float) param.getIndex() / (float) param.maxIndex;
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
                stream << oscFractionOf (param);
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

    bool isAddressSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
}

//==============================================================================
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
    if (datagram == nullptr || length <= 0)
        return false;

    try
    {
        osc::ReceivedPacket packet (datagram, length);

        if (packet.IsBundle())
            return false;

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
    if (datagram == nullptr || length <= 0)
        return false;

    try
    {
        osc::ReceivedPacket packet (datagram, length);

        if (packet.IsBundle())
            return false;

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
