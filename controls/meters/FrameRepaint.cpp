#include "controls/meters/FrameRepaint.h"

#include <algorithm>
#include <utility>
#include <vector>

/** The areas waiting for the next frame, and the peers whose next vertical blank asks for them.
    It listens to a peer only while something in that peer's window waits, so an idle window
    pays nothing for it. */
class FrameRepaint::Frames : private juce::ComponentPeer::VBlankListener
{
public:
    static Frames& get()
    {
        static Frames frames;
        return frames;
    }

    void wait (FrameRepaint& area)
    {
        waiting.push_back (&area);
    }

    void forget (FrameRepaint& area)
    {
        waiting.erase (std::remove (waiting.begin(), waiting.end(), &area), waiting.end());
    }

    /** Makes sure the peer calls at its next frame. Each window that has areas waiting arms its
        own peer, so a window that closes (and whose peer never calls again) holds up no other
        window's meters. A peer that went may leave its address to a new one: each is known by
        its unique id too. */
    void arm (juce::ComponentPeer& peer)
    {
        armed.erase (std::remove_if (armed.begin(), armed.end(), [] (const Armed& a) { return ! a.isLive(); }), armed.end());

        const auto id = peer.getUniqueID();

        if (std::any_of (armed.begin(), armed.end(), [id] (const Armed& a) { return a.id == id; }))
            return;

        peer.addVBlankListener (this);
        armed.push_back ({ &peer, id });
    }

    void flushAll()
    {
        // A listener may leave its peer while the peer calls it.
        for (const auto& a : armed)
            if (a.isLive())
                a.peer->removeVBlankListener (this);

        armed.clear();

        // A repaint only records an area, so nothing below adds or removes a waiting one.
        const auto due = std::exchange (waiting, {});

        for (auto* area : due)
            area->flush();
    }

private:
    struct Armed
    {
        juce::ComponentPeer* peer;
        juce::uint32 id;

        bool isLive() const { return juce::ComponentPeer::isValidPeer (peer) && peer->getUniqueID() == id; }
    };

    Frames() = default;

    // Process end: every window, and so every peer, has gone before this.
    ~Frames() override = default;

    void onVBlank() override { flushAll(); }

    std::vector<FrameRepaint*> waiting;
    std::vector<Armed> armed;
};

//==============================================================================
FrameRepaint::FrameRepaint (juce::Component& ownerToRepaint)
    : owner (ownerToRepaint)
{
}

FrameRepaint::~FrameRepaint()
{
    // A component that goes with a repaint waiting is forgotten: nothing repaints it later.
    if (! pending.isEmpty())
        Frames::get().forget (*this);
}

void FrameRepaint::add (juce::Rectangle<int> area)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (area.isEmpty())
        return;

    auto* peer = owner.getPeer();

    // Off the desktop there is no frame to wait for; the request goes as it is (it reaches no
    // screen, only a cached image).
    if (peer == nullptr)
    {
        owner.repaint (area);
        return;
    }

    auto& frames = Frames::get();

    if (pending.isEmpty())
        frames.wait (*this);

    pending = pending.getUnion (area);

    // Checked at every value: the window may have left the desktop and come back with a new
    // peer since the first value of this frame.
    frames.arm (*peer);
}

void FrameRepaint::flush()
{
    owner.repaint (std::exchange (pending, {}));
}

void FrameRepaint::flushAll()
{
    JUCE_ASSERT_MESSAGE_THREAD
    Frames::get().flushAll();
}
