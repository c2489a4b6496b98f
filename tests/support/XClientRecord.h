#pragma once

#include <memory>
#include <string>
#include <vector>

/** What the X server does for one other client of the display the program uses ($DISPLAY), seen
    from connections of its own through the server's record extension: every request the client
    makes, as the server runs it, and every event and error the server sends it, in the server's
    order. A client whose queue holds events is woken by nothing but what the server sends it.
    Not seen: the keyboard extension's events (a new keyboard map, say), which the server writes
    to the client past the record. */
class XClientRecord
{
public:
    struct Item
    {
        enum Kind { request, event, error, died };

        Kind kind;
        int code;     // a request's major opcode, an event's type (without the sent bit), an error's code
        int detail;   // a request's second byte: an extension's minor opcode, or a core request's flag

        /** A key's press or release sent to the client. */
        bool isKey() const noexcept;

        /** In words, for a test's output: "event FocusIn (9)", "error 3", "request 38". */
        std::string describe() const;
    };

    /** Starts recording the client that owns the resource (a window of it, say); isRecording()
        is false without a display or the record extension. */
    explicit XClientRecord (unsigned long resourceOfClient);
    ~XClientRecord();

    bool isRecording() const noexcept { return connections != nullptr; }

    /** What was recorded since the last call, in the server's order; died once the client's
        connection has closed. Waits for nothing. */
    std::vector<Item> take();

    /** A request that only reads the server's state (a window's property, the pointer, the
        focus...): the server answers it with a reply, or an error in its place, and sends no
        event for it. */
    bool onlyReads (const Item& item) const noexcept;

    /** A request for which the server sends the client no event: a read, or the freeing of
        something only the client used (a graphics context, a pixmap, a shared image). */
    bool bringsNoEvent (const Item& item) const noexcept;

private:
    struct Connections;
    std::unique_ptr<Connections> connections;
    std::vector<Item> recorded;
};
