#pragma once

#include "ChangeEntry.h"
#include "ChangeMailbox.h"

#include <juce_events/juce_events.h>

#include <cstring>
#include <memory>
#include <vector>

/** What a MyMessage carries. */
enum MyMessageKind
{
    myMessageChange = 0,    // one ChangeEntry
    myMessageChanges = 1,   // the entries waiting in a mailbox
    myMessageDatagram = 3,  // one received datagram
    myMessageMeters = 4,    // meter values wait in the link's inbox
    myMessageTransferEnded = 5  // the link's full transfer has done its last step
};

/** A framework message that carries a change entry, the entries of a mailbox or a datagram to
    the message thread. It holds its own copy of the bytes, so the sender's buffer may be reused
    at once. */
class MyMessage : public juce::Message
{
public:
    explicit MyMessage (const ChangeEntry& changeEntry)
        : kind (myMessageChange), entry (changeEntry)
    {
    }

    /** Fetches what waits in mailbox when it is handled. */
    explicit MyMessage (std::shared_ptr<ChangeMailbox> changes)
        : kind (myMessageChanges), mailbox (std::move (changes))
    {
    }

    /** A message that carries nothing but what it says. */
    explicit MyMessage (MyMessageKind bare)
        : kind (bare)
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

    /** Hands fn every change entry the message brings, oldest first: its own entry, or those
        waiting in its mailbox. These are taken one at a time, so a message loop that fn runs (a
        modal box) hands the later ones on through the next message in their turn, never ahead
        of the rest of this one. */
    template <typename Fn>
    void forEachChange (Fn&& fn) const
    {
        if (kind == myMessageChange)
            fn (entry);
        else if (kind == myMessageChanges && mailbox != nullptr)
        {
            mailbox->startFetching();

            for (ChangeEntry next; mailbox->take (next);)
                fn (next);
        }
    }

    MyMessageKind kind;
    ChangeEntry entry;
    std::shared_ptr<ChangeMailbox> mailbox;
    std::vector<char> data;
    juce::String senderAddress;
    int senderPort = 0;
};
