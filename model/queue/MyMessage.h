#pragma once

#include "ChangeEntry.h"

#include <juce_events/juce_events.h>

#include <cstring>
#include <vector>

/** What a MyMessage carries. */
enum MyMessageKind
{
    myMessageChange = 0,    // one ChangeEntry
    myMessageDatagram = 3   // one received datagram
};

/** A framework message that carries a change entry or a datagram to the message thread.
    It holds its own copy of the bytes, so the sender's buffer may be reused at once. */
class MyMessage : public juce::Message
{
public:
    explicit MyMessage (const ChangeEntry& changeEntry)
        : kind (myMessageChange), entry (changeEntry)
    {
    }

    /** A datagram with the address and port it came from. */
    MyMessage (const void* bytes, int size, const juce::String& address, int port)
        : kind (myMessageDatagram),
          data (static_cast<const char*> (bytes), static_cast<const char*> (bytes) + size),
          senderAddress (address),
          senderPort (port)
    {
    }

    MyMessageKind kind;
    ChangeEntry entry;
    std::vector<char> data;
    juce::String senderAddress;
    int senderPort = 0;
};
