/*
 * Implements the node tree: ring-linked children, path building and lookup, copying values between
 * trees of the same shape, and the walk that turns a change into a change entry. Trees are built
 * through add and addChild, and buildPaths runs once on the root afterwards. findPath compares
 * child names, not stored paths, so it does not depend on buildPaths.
 */
#include "Node.h"

#include "ValueText.h"

#include <cassert>
#include <cmath>
#include <cstring>

// These pointers stay null until the mixer tree is built, and sectionLinked treats a null switch
// as off.
LinkConfigSwitches linkConfigSwitches;

//==============================================================================
Cnode::Cnode (const char* nodeName, int32_t nodeKind, int32_t nodeId)
    : next (this), firstChild (this), kind (nodeKind), id (nodeId), name (nodeName)
{
}

Cnode::Cnode (int number, const char* nameFormat, int32_t nodeKind, int32_t nodeId)
    : next (this), firstChild (this), kind (nodeKind), id (nodeId), name (nameBuffer)
{
    // name already points at nameBuffer, which holds 8 bytes; number 5 with "%02d" gives "05".
    formatText (nameBuffer, sizeof (nameBuffer), nameFormat, number);
}

Cnode::~Cnode() = default;

void Cnode::childChanged (int32_t) {}
void Cnode::changed() {}

Cparam* Cnode::asParam() noexcept
{
    return isParam() ? static_cast<Cparam*> (this) : nullptr;
}

const Cparam* Cnode::asParam() const noexcept
{
    return isParam() ? static_cast<const Cparam*> (this) : nullptr;
}

void Cnode::linkChild (Cnode* child)
{
    assert (child != nullptr && child->parent == nullptr);

    // An empty ring is marked by firstChild pointing to this node. Otherwise the loop walks to the
    // child whose next is this node, which is the current last child, so each append costs one
    // pass over the siblings.
    if (firstChild == this)
    {
        firstChild = child;
    }
    else
    {
        auto* last = firstChild;

        while (last->next != this)
            last = last->next;

        last->next = child;
    }

    // This closes the ring: the new last child points back to the parent, and getNextSibling reads
    // that as the end.
    child->next = this;
    child->parent = this;
}

void Cnode::setNotifyCode (int32_t group, int32_t notifyIndex, void* target) noexcept
{
    // The low byte is 'N', the group starts at bit 8 and the index at bit 16; walk reads the low
    // byte to recognise a custom head.
    notifyCode = (int32_t) ((uint32_t) 'N' | ((uint32_t) group << 8) | ((uint32_t) notifyIndex << 16));
    notifyTarget = target;
}

//==============================================================================
void Cnode::buildPaths()
{
    // Only a node whose path is still the empty default takes its own name as its path. Children
    // already got their paths from their parent's loop before this recursive call.
    if (pathLength == 0 && path[0] == 0)
    {
        path = name;
        pathLength = (int32_t) std::strlen (name);
    }

    for (auto* child = getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        // No slash is added when the parent's path already ends in '/'. For example, "/-stat" plus
        // "tape" gives "/-stat/tape", of length 6 + 1 + 4 = 11.
        const bool needsSlash = pathLength > 0 && path[pathLength - 1] != '/';
        const auto nameLength = std::strlen (child->name);
        const auto length = (size_t) pathLength + (needsSlash ? 1u : 0u) + nameLength;
        assert (length <= (size_t) maxPathLength);

        child->ownedPath = std::make_unique<char[]> (length + 1);
        auto* out = child->ownedPath.get();
        std::memcpy (out, path, (size_t) pathLength);

        if (needsSlash)
            out[pathLength] = '/';

        // The name is copied with its NUL to the end of the buffer; length excludes the NUL, and
        // the buffer has one extra byte for it.
        std::memcpy (out + length - nameLength, child->name, nameLength + 1);
        child->path = out;
        child->pathLength = (int32_t) length;
        child->buildPaths();
    }
}

Cnode* Cnode::findPath (const char* text, int32_t length)
{
    auto* node = this;

    for (;;)
    {
        // Each '.' moves up one level and also consumes a following '/', so "../x" climbs two
        // levels. At the root the dots stay in the text and are then matched as a name.
        while (length > 0 && text[0] == '.' && node->parent != nullptr)
        {
            const int drop = (length > 1 && text[1] == '/') ? 2 : 1;
            node = node->parent;
            text += drop;
            length -= drop;
        }

        if (length <= 0)
            return node;

        int32_t segment = 0;

        // A segment ends at '/', a space or a NUL, so anything after a space is ignored. An empty
        // segment, as from a leading or doubled '/', returns the current node.
        while (segment < length && text[segment] != '/' && text[segment] != ' ' && text[segment] != 0)
            ++segment;

        if (segment == 0)
            return node;

        Cnode* match = nullptr;

        for (auto* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
        {
            // Both the prefix and the name's end must match, so "0" does not find "01".
            if (std::strncmp (child->name, text, (size_t) segment) == 0 && child->name[segment] == 0)
            {
                match = child;
                break;
            }
        }

        if (match == nullptr)
            return nullptr;

        if (segment < length && text[segment] == '/')
        {
            node = match;
            text += segment + 1;
            length -= segment + 1;
            continue;
        }

        return match;
    }
}

Cnode* Cnode::find (const char* text)
{
    return findPath (text, (int32_t) std::strlen (text));
}

//==============================================================================
namespace
{
    bool sectionLinked (int32_t parentKind)
    {
        // A switch counts as on when its index is nonzero.
        auto isOn = [] (const Cparam* p) { return p != nullptr && p->getIndex() != 0; };

        switch (parentKind)
        {
            case kindPreamp:          return isOn (linkConfigSwitches.preamp);
            case kindGate:
            case kindDynamics:
            case kindInsert:          return isOn (linkConfigSwitches.dyn);
            case kindParametricEq:
            case kindEqBand:
            case kindGraphicEq:       return isOn (linkConfigSwitches.eq);
            case kindMix:             return isOn (linkConfigSwitches.fdrmute);
            default:                  return true;
        }
    }
}

void Cnode::copyValuesFrom (const Cnode& source)        { copyFrom (source, false); }
void Cnode::copyLinkedValuesFrom (const Cnode& source)  { copyFrom (source, true); }

void Cnode::copyFrom (const Cnode& source, bool linkedOnly)
{
    if (isParam())
    {
        auto* target = asParam();
        const auto* from = source.asParam();
        assert (from != nullptr);

        if (from == nullptr)
            return;

        if (linkedOnly)
        {
            // The partner of a stereo pair keeps its own texts, its not-linked values and the
            // sections the link configuration leaves apart.
            if (target->notLinked != 0 || (parent != nullptr && ! sectionLinked (parent->kind)))
                return;

            target->setIndex (from->getIndex());
        }
        else if (target->kind == kindText)
        {
            // The value of a text parameter is its text rather than its index, so it is copied by
            // parsing the source's string.
            const char* text = from->getString();
            target->parse (text, (int32_t) std::strlen (text));
        }
        else
        {
            target->setIndex (from->getIndex());
        }

        return;
    }

    // Children are paired by position, so the two trees must have the same shape; surplus children
    // on either side are left unchanged.
    auto* a = getFirstChild();
    auto* b = source.getFirstChild();

    for (; a != nullptr && b != nullptr; a = a->getNextSibling(), b = b->getNextSibling())
        a->copyFrom (*b, linkedOnly);
}

//==============================================================================
void Cnode::walk (Cnode* node, void* pointer, bool fromMixer)
{
    // The walk goes from the changed node toward the root. Parameters with code 0 and any node
    // with code -1 pass the change upward. The first other node decides the entry and ends the
    // walk; if no node does, nothing is posted.
    for (auto* n = node; n != nullptr; n = n->parent)
    {
        if (n->notifyCode == -1)
            continue;

        if (n->notifyCode != 0)
        {
            auto head = (uint32_t) n->notifyCode;

            // A custom 'N' head from a mixer change is retagged 'I' and keeps its group and index.
            if (fromMixer && (head & 0xff) == 'N')
                head = (head & ~0xffu) | 'I';

            // A custom code whose low byte is zero posts nothing but still ends the walk.
            if ((head & 0xff) != 0)
                postChangeEntry (ChangeEntry::fromHead (head, n->notifyTarget));

            return;
        }

        if (! n->isParam())
        {
            ChangeEntry entry;
            entry.kind = fromMixer ? changeFromMixer : changeLocal;
            // The default entry uses the node's kind as the group and the low 16 bits of its id as
            // the index.
            entry.group = (uint8_t) n->kind;
            entry.index = (uint16_t) (n->id & 0xffff);
            entry.data = pointer;
            postChangeEntry (entry);
            return;
        }
    }
}

void Cnode::postChange (Cnode* node, void* pointer)       { walk (node, pointer, false); }
void Cnode::postMixerChange (Cnode* node, void* pointer)  { walk (node, pointer, true); }
