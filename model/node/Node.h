#pragma once

#include "NodeKinds.h"
#include "model/queue/ChangeEntry.h"
#include "model/queue/DatagramSize.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Cparam;

namespace osc
{
    class OutboundPacketStream;
}

/** An inner node of a parameter tree.

    Children form a ring: the last child's `next` points back to the parent, and a node in no
    ring points to itself. A node owns the children added to it; trees are built once and
    nodes are never removed, renamed or moved afterwards, so raw pointers into a tree stay
    valid for its whole life.
*/
class Cnode
{
public:
    Cnode (const char* nodeName, int32_t nodeKind, int32_t nodeId);

    /** A node named from a number ("%02d", "%1d", "%d", "%03d"); such names have at most 7 characters. */
    Cnode (int number, const char* nameFormat, int32_t nodeKind, int32_t nodeId);

    virtual ~Cnode();

    /** Called by a child parameter's `changed` with the child's id; empty here. */
    virtual void childChanged (int32_t childId);

    /** Called by a child parameter's `changed` before childChanged; empty here. */
    virtual void changed();

    /** Appends the child at the end of the ring, takes ownership and returns it. */
    template <class NodeType>
    NodeType* addChild (std::unique_ptr<NodeType> child)
    {
        auto* raw = child.get();
        linkChild (raw);
        ownedChildren.push_back (std::move (child));
        return raw;
    }

    /** Builds a child in place and appends it. */
    template <class NodeType, class... Args>
    NodeType* add (Args&&... args)
    {
        return addChild (std::make_unique<NodeType> (std::forward<Args> (args)...));
    }

    /** Gives this node and every node below it its full path. Called once on a root. */
    void buildPaths();

    /** Looks a path up below this node; "." steps to the parent. Returns null when nothing matches. */
    Cnode* findPath (const char* text, int32_t length);
    Cnode* find (const char* text);

    /** Copies the values of a node of the same shape, notifying each change as local. */
    void copyValuesFrom (const Cnode& source);

    /** As copyValuesFrom, but skips not-linked parameters and the sections that the link
        configuration switches leave unlinked; used to mirror a stereo-linked partner. */
    void copyLinkedValuesFrom (const Cnode& source);

    //==============================================================================
    // TreeText: the line form of node values (see TreeText.cpp).

    /** Writes the subtree below this node (or this parameter) as TreeText lines from position on,
        leaving out the first pathOffset characters of each path. Returns the new position; when
        fewer than 512 bytes of room remain nothing is written. When truncated is given it is set
        true if any part of the subtree was left out for lack of room. No NUL is written. */
    int32_t writeText (char* buffer, int32_t position, int32_t pathOffset, int32_t capacity,
                       bool* truncated = nullptr);

    /** Applies one line; current is the node that relative paths start from. */
    static bool applyTextLine (Cnode* base, const char* line, Cnode*& current);

    /** Parses values into the parameters below node, depth-first, from text at position. */
    static bool parseValues (Cnode* node, const char* text, int32_t& position);
    static bool parseValuesText (Cnode* node, const char* text);

    /** Applies a block of lines at once under the text lock; true when every line applied. */
    static bool applyText (Cnode* base, const char* text, int32_t length);

    //==============================================================================
    // OSC forms of node values (see OscForms.cpp).

    /** One message with this node's path and one argument per leading parameter. */
    int32_t buildOscMessage (osc::OutboundPacketStream& stream) const;

    /** Stores the arguments of one received message; true when every argument was stored and
        they ran out exactly at the last parameter used. */
    bool applyOscArguments (const char* datagram, int32_t length);

    //==============================================================================
    bool isParam() const noexcept { return kind >= kindFirstParam; }
    Cparam* asParam() noexcept;
    const Cparam* asParam() const noexcept;

    /** The first child, or null when the node has none. */
    Cnode* getFirstChild() const noexcept { return firstChild == this ? nullptr : firstChild; }

    /** The next sibling, or null at the end of the parent's ring. */
    Cnode* getNextSibling() const noexcept { return (next == this || next == parent) ? nullptr : next; }

    /** Notification walk for a local change ('N'). */
    static void postChange (Cnode* node, void* pointer);

    /** Notification walk for a value received from the mixer ('I'). */
    static void postMixerChange (Cnode* node, void* pointer);

    /** From now on, changes of this node are reported by its parent's walk. */
    void setPassToParent() noexcept { notifyCode = -1; }

    /** Reports changes with a fixed group and index, and the given pointer. */
    void setNotifyCode (int32_t group, int32_t notifyIndex, void* target) noexcept;

    Cnode* next;
    Cnode* firstChild;
    Cnode* parent = nullptr;
    int32_t kind;
    int32_t id;
    int32_t notifyCode = 0;           // 0: own kind and id; -1: parent's; else a custom entry head
    void* notifyTarget = nullptr;
    const char* name;
    const char* path = "";
    int32_t pathLength = 0;

    static constexpr int maxPathLength = 63;

private:
    void linkChild (Cnode* child);
    void copyFrom (const Cnode& source, bool linkedOnly);
    static void walk (Cnode* node, void* pointer, bool fromMixer);

    char nameBuffer[8] = {};
    std::unique_ptr<char[]> ownedPath;
    std::vector<std::unique_ptr<Cnode>> ownedChildren;

    Cnode (const Cnode&) = delete;
    Cnode& operator= (const Cnode&) = delete;
};

/** The four-segment dB law of fader and send levels (index 0 is minus infinity, -144). */
float FaderLaw (int32_t index, int32_t maxIndex);

/** Inverse of FaderLaw, before clamping: -90 dB and below give 0. */
float faderLawPosition (float decibels, int32_t maxIndex);

/** A leaf holding one value as an integer index with its value law. */
class Cparam : public Cnode
{
public:
    struct TextTag {};

    /** Text: the value is a text of at most maxLength characters. */
    Cparam (const char* paramName, int32_t paramId, int32_t maxLength, TextTag);

    /** Option: count texts, not copied. */
    Cparam (const char* paramName, int32_t paramId, int32_t count, const char* const* texts);

    /** Integer min..max, printed with "%d". */
    Cparam (const char* paramName, int32_t paramId, int32_t minimum, int32_t maximum);

    /** Integer 0..max with its own format. */
    Cparam (const char* paramName, int32_t paramId, int32_t maximum, const char* format);

    /** Seconds: min..35999, unit " s", id 2. */
    Cparam (const char* paramName, int32_t minimum);

    /** Float: linear (steps > 0), logarithmic (steps <= 0, -n for n positions) or a level ("#f", "#l"). */
    Cparam (const char* paramName, int32_t paramId, float low, float high, int32_t steps,
            const char* format, int32_t unit = unitNone);

    ~Cparam() override;

    void makeEnum (int32_t count, const char* const* texts);
    void initFloat (float low, float high, int32_t steps, const char* format, int32_t unit);

    // Notifies the parent: its changed, then its childChanged with this id.
    void changed() override;

    /** Writes the value text (no unit) and returns its length; never writes past capacity. */
    virtual int32_t format (char* out, size_t capacity) const;

    /** Writes the text that index would have, as format does, without changing this parameter
        or posting anything: controls show the text of a value they are about to set. A text
        parameter writes its own text whatever the index. */
    virtual int32_t formatAt (int32_t index, char* out, size_t capacity) const;

    /** The text of a text parameter, the current option text, else "". */
    virtual const char* getString() const;

    /** Reads a value text; false when it does not parse (the value is then unchanged). */
    virtual bool parse (const char* text, int32_t length);
    bool parseText (const char* text);

    virtual void step (int32_t delta);

    void setIndex (int32_t target);
    int32_t toggle();
    int32_t getStepCount() const;
    virtual float getDisplayValue() const;

    /** The OSC float form of the value: index / maxIndex in single precision, and 0 when
        maxIndex is 0 (an empty slot), so such a parameter never sends 0/0. */
    virtual float oscFraction() const;

    void setDisplayValue (float value);
    void getRange (float& rangeLow, float& rangeHigh) const;

    void setIndexFromMixer (int32_t target);
    void setFloatFromMixer (float fraction);
    void setStringFromMixer (const char* text);

    /** Builds this parameter's OSC message into buffer (maxDatagramSize bytes); 0 when there is nothing to send. */
    int32_t buildOscMessage (char* buffer, int32_t capacity = maxDatagramSize) const;
    using Cnode::buildOscMessage;

    void notifyChanged() { Cnode::postChange (this, this); }
    void notifyMixerChange() { Cnode::postMixerChange (this, this); }

    void setNotLinked() noexcept { notLinked = 1; }

    int32_t getIndex() const noexcept { return index.load (std::memory_order_relaxed); }
    bool isValid() const noexcept { return valid.load (std::memory_order_relaxed) != 0; }

    /** Marks the value unknown, so the next set notifies even when the index is unchanged. */
    void invalidate() noexcept { valid.store (0, std::memory_order_relaxed); }

    /** The text buffer of a text parameter (maxIndex + 1 bytes), else null. */
    char* getTextBuffer() const noexcept { return textBuffer.get(); }

    int32_t minIndex = 0;
    int32_t maxIndex = 0;
    float low = 0.0f;
    float high = 0.0f;                 // logarithmic kind: the natural-log step per index
    const char* formatString = nullptr;        // integer, float and level kinds
    const char* const* optionTexts = nullptr;  // option kind
    uint8_t notLinked = 0;
    uint8_t secret = 0;    // a key or password: never written as text, logged or shown in clear
    int32_t unit = unitNone;

protected:
    /** Clamps, stores and notifies; the one path of every index change. */
    bool applyIndex (int32_t target, bool fromMixer);

    /** Stores a text (at most maxIndex characters) and notifies when it differs. */
    void applyText (const char* text, int32_t length, bool fromMixer);

    /** Reads an integer text into the index; false when no character was read. */
    bool setIndexFromText (const char* text, int32_t length);

    /** Gives law the kind, bounds, format, options and unit of this parameter, not its value:
        a parentless copy that can be set and formatted without notifying anyone. */
    void copyLawTo (Cparam& law) const;

    /** Clears the valid and not-linked flags and the index; used when a parameter is re-typed. */
    void resetValue() noexcept;

private:
    std::atomic<int32_t> index { 0 };
    std::atomic<uint8_t> valid { 0 };
    std::unique_ptr<char[]> textBuffer;
};

/** The four section switches of "/config/linkcfg", read by the stereo-link copy; set when the
    mixer tree is built. A missing switch counts as off. */
struct LinkConfigSwitches
{
    Cparam* preamp = nullptr;
    Cparam* dyn = nullptr;
    Cparam* eq = nullptr;
    Cparam* fdrmute = nullptr;
};

extern LinkConfigSwitches linkConfigSwitches;
