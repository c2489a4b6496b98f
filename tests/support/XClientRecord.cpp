/*
 * Records, for one client of the X server, each request it makes and each event, error or end of
 * connection the server sends it, through the record extension. The constructor opens two
 * connections: the context is created on the control one and enabled on the data one. keep then
 * appends each intercepted item to recorded, but only while take pumps the data connection.
 * onlyReads and bringsNoEvent sort the recorded requests; the second also checks the shared memory
 * extension's opcode, looked up once the recording runs.
 */
#include "XClientRecord.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/extensions/shmproto.h>

struct XClientRecord::Connections
{
    // The extension takes the context on one connection and sends what it records on another,
    // which then serves nothing else.
    ::Display* control = nullptr;
    ::Display* data = nullptr;
    // Zero means no context; a context is only stored here once it was created and enabled.
    XRecordContext context = 0;
    int sharedMemoryOpcode = -1;    // the shared memory extension's requests, on this server
};

namespace
{
    void keep (XPointer closure, XRecordInterceptData* intercepted)
    {
        // The closure is the address of the owning XClientRecord's recorded vector, handed over
        // when the context was enabled.
        auto& items = *reinterpret_cast<std::vector<XClientRecord::Item>*> (closure);
        const auto* bytes = intercepted->data;

        // A request, an error and an event are each at least four bytes long.
        const bool whole = intercepted->data_len > 0;

        // A server item whose first byte is 1 is a reply; it matches none of these branches and is
        // dropped, as are the start and end of the recording.
        if (intercepted->category == XRecordFromClient && whole)
            items.push_back ({ XClientRecord::Item::request, bytes[0], bytes[1] });
        else if (intercepted->category == XRecordFromServer && whole && bytes[0] == 0)
            items.push_back ({ XClientRecord::Item::error, bytes[1], 0 });
        else if (intercepted->category == XRecordFromServer && whole && bytes[0] != 1)
            items.push_back ({ XClientRecord::Item::event, bytes[0] & 0x7f, 0 });
        else if (intercepted->category == XRecordClientDied)
            items.push_back ({ XClientRecord::Item::died, 0, 0 });

        // Each intercepted block is freed here, kept or not, because the record library hands
        // every one of them to this callback.
        XRecordFreeData (intercepted);
    }
}

bool XClientRecord::Item::isKey() const noexcept
{
    return kind == event && (code == KeyPress || code == KeyRelease);
}

std::string XClientRecord::Item::describe() const
{
    // The core events, by the type on the wire from 2 (a key press) on.
    static const char* const eventNames[] =
    {
        "KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease", "MotionNotify", "EnterNotify",
        "LeaveNotify", "FocusIn", "FocusOut", "KeymapNotify", "Expose", "GraphicsExpose", "NoExpose",
        "VisibilityNotify", "CreateNotify", "DestroyNotify", "UnmapNotify", "MapNotify", "MapRequest",
        "ReparentNotify", "ConfigureNotify", "ConfigureRequest", "GravityNotify", "ResizeRequest",
        "CirculateNotify", "CirculateRequest", "PropertyNotify", "SelectionClear", "SelectionRequest",
        "SelectionNotify", "ColormapNotify", "ClientMessage", "MappingNotify", "GenericEvent"
    };

    const auto number = std::to_string (code);

    switch (kind)
    {
        case event:
            // The names start at KeyPress, which is 2, so the index is code minus 2: FocusIn, 9,
            // is eventNames[7]. Types 2 to 35 have names, and anything past 35 is an extension's.
            return code >= KeyPress && code <= GenericEvent ? "event " + std::string (eventNames[code - KeyPress]) + " (" + number + ")"
                                                            : "extension event " + number;
        case error:   return "error " + number;
        case request: return "request " + number;
        case died:    return "the end of its connection";
    }

    // Reached only for a kind outside the enum.
    return "item " + number;
}

bool XClientRecord::onlyReads (const Item& item) const noexcept
{
    if (item.kind != Item::request)
        return false;

    switch (item.code)
    {
        case X_GetWindowAttributes:
        case X_GetGeometry:
        case X_QueryTree:
        case X_InternAtom:
        case X_GetAtomName:
        case X_QueryPointer:
        case X_TranslateCoords:
        case X_GetInputFocus:
            return true;

        // Unless it deletes the property it reads, which tells the window's owner.
        case X_GetProperty:
            // For GetProperty the second byte is the delete flag, so only a read that deletes
            // nothing counts.
            return item.detail == 0;

        default:
            return false;
    }
}

bool XClientRecord::bringsNoEvent (const Item& item) const noexcept
{
    if (item.kind != Item::request)
        return false;

    switch (item.code)
    {
        case X_FreeGC:
        case X_FreePixmap:
        case X_FreeCursor:
        case X_CloseFont:
            return true;

        default:
            // With no MIT-SHM the opcode stays -1, which no recorded major opcode, 1 to 255, can
            // equal, so detaches are never matched then.
            return onlyReads (item)
                || (connections != nullptr && item.code == connections->sharedMemoryOpcode && item.detail == X_ShmDetach);
    }
}

XClientRecord::XClientRecord (unsigned long resourceOfClient)
{
    auto* control = XOpenDisplay (nullptr);
    auto* data = XOpenDisplay (nullptr);
    int major = 0, minor = 0;

    // A failure before the context exists closes whichever connections did open and leaves
    // connections null, so isRecording stays false.
    if (control == nullptr || data == nullptr || ! XRecordQueryVersion (control, &major, &minor))
    {
        if (control != nullptr)
            XCloseDisplay (control);

        if (data != nullptr)
            XCloseDisplay (data);

        return;
    }

    // Every request, core and extension; every event and error sent; not the replies. Measured:
    // the server records no event sent unless the errors' range starts at 0.
    auto* range = XRecordAllocRange();
    range->core_requests = { 1, 127 };
    range->ext_requests.ext_major = { 128, 255 };
    range->ext_requests.ext_minor = { 0, 255 };
    range->delivered_events = { 2, 127 };
    range->errors = { 0, 255 };
    range->client_died = True;

    XRecordClientSpec client = resourceOfClient;
    const auto context = XRecordCreateContext (control, 0, &client, 1, &range, 1);
    XFree (range);
    // Waits until the server has made the context, because the data connection, a separate stream,
    // enables it next.
    XSync (control, False);

    // Enabling hands keep the address of recorded, so the callback writes straight into this
    // object's vector.
    if (context == 0 || ! XRecordEnableContextAsync (data, context, keep, reinterpret_cast<XPointer> (&recorded)))
    {
        XCloseDisplay (data);
        XCloseDisplay (control);
        return;
    }

    // Set only after recording is enabled, so isRecording is true just for a working recording.
    connections = std::make_unique<Connections>();
    *connections = { control, data, context, -1 };
    int firstEvent = 0, firstError = 0;

    // Only the major opcode is kept; the first event and error numbers are filled in because the
    // call requires them.
    if (! XQueryExtension (control, "MIT-SHM", &connections->sharedMemoryOpcode, &firstEvent, &firstError))
        connections->sharedMemoryOpcode = -1;
}

XClientRecord::~XClientRecord()
{
    if (connections == nullptr)
        return;

    // The data connection serves nothing else, its closing round trip included, until the
    // recording ends.
    XRecordDisableContext (connections->control, connections->context);
    // The sync waits until the server has ended and freed the context, and only then is the data
    // connection closed.
    XRecordFreeContext (connections->control, connections->context);
    XSync (connections->control, False);
    XCloseDisplay (connections->data);
    XCloseDisplay (connections->control);
}

std::vector<XClientRecord::Item> XClientRecord::take()
{
    // Processes only what has already reached the data connection, running keep for each item, so
    // it never blocks.
    if (connections != nullptr)
        XRecordProcessReplies (connections->data);

    std::vector<Item> taken;
    // Swapping hands out everything gathered and leaves recorded empty for the next call.
    taken.swap (recorded);
    return taken;
}
