/*
 * Tests how parameter tree nodes turn into OSC messages and back. Outgoing messages are built from
 * a small hand-made tree and compared byte for byte. Incoming arguments of each type are checked
 * as they land in parameters, and so are packet routing and the rejection of malformed datagrams.
 * Expected outgoing bytes are assembled by hand from padded strings and big-endian words, while
 * incoming datagrams are written with oscpack, so the reader under test is checked against an
 * independent writer. The fixture owns the tree and a PostedChanges capture, and takeMixerChanges
 * drains it to see which parameters announced a change.
 */
#include "tests/support/PostedChanges.h"

#include "model/queue/OscForms.h"

#include <gtest/gtest.h>
#include <osc/OscOutboundPacketStream.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
    const char* const oscFormsOffOn[] = { "OFF", "ON" };
    const char* const threeWays[] = { "A", "B", "C" };

    using Bytes = std::vector<unsigned char>;

    /** Concatenates hand-written pieces of a datagram. */
    Bytes bytes (std::initializer_list<std::string> pieces)
    {
        Bytes out;

        for (const auto& piece : pieces)
            out.insert (out.end(), piece.begin(), piece.end());

        return out;
    }

    std::string padded (const std::string& text)
    {
        auto out = text;
        // Always appends one to four NULs, so the terminator is never dropped: "abc" becomes 4
        // bytes, the 13-byte "/ch/01/mix/on" becomes 16, and a 4-byte string becomes 8.
        out.resize (text.size() + 4 - text.size() % 4, '\0');
        return out;
    }

    std::string be32 (uint32_t v)
    {
        // Most significant byte first, the OSC wire order: 0x3f800000, the bits of 1.0f, becomes
        // 3f 80 00 00.
        return { (char) (v >> 24), (char) (v >> 16), (char) (v >> 8), (char) v };
    }

    /** A small mixer-like tree: "/ch/01/mix" with four leading parameters and a send node after
        them, and "/ch/01/config" with a short text, a three-way option and a one-position level. */
    struct TestTree
    {
        TestTree()
        {
            auto* strip = root.add<Cnode> ("ch", kindGroup, 0)->add<Cnode> ("01", kindInputStrip, 0);

            mix = strip->add<Cnode> ("mix", kindMix, 0);
            on = mix->add<Cparam> ("on", 1, 2, oscFormsOffOn);
            fader = mix->add<Cparam> ("fader", 2, -90.0f, 10.0f, 1024, "#f");
            lr = mix->add<Cparam> ("lr", 3, 2, oscFormsOffOn);
            pan = mix->add<Cparam> ("pan", 4, -100.0f, 100.0f, 101, "%+.0f");
            // Added after the four parameters of "mix", this child node is where a node message's
            // argument list stops in the node tests below.
            sendLevel = mix->add<Cnode> ("01", kindSend, 0)->add<Cparam> ("level", 1, -90.0f, 10.0f, 161, "#l");

            auto* config = strip->add<Cnode> ("config", kindStripConfig, 0);
            name = config->add<Cparam> ("name", 1, 4, Cparam::TextTag {});
            source = config->add<Cparam> ("source", 2, 3, threeWays);
            fixed = config->add<Cparam> ("fixed", 3, 0.0f, 0.0f, 1, "%.0f");
            number = config->add<Cparam> ("number", 4, -5, 5);

            // Runs only after every child exists; the full addresses the cases expect, such as
            // "/ch/01/mix/fader", are checked against what it leaves.
            root.buildPaths();
        }

        Cnode root { "/", kindRoot, 0 };
        Cnode* mix;
        Cparam* on;
        Cparam* fader;
        Cparam* lr;
        Cparam* pan;
        Cparam* sendLevel;
        Cparam* name;
        Cparam* source;
        Cparam* fixed;
        Cparam* number;
    };

    struct BlobTag {};

    /** One argument of an incoming message. */
    struct Arg
    {
        Arg (int32_t v) : type ('i'), i (v) {}
        Arg (float v) : type ('f'), f (v) {}
        Arg (const char* v) : type ('s'), s (v) {}
        // Selects a blob argument; message() always writes the same four bytes for it, since only
        // its presence matters to the tests.
        Arg (BlobTag) : type ('b') {}

        char type;
        int32_t i = 0;
        float f = 0.0f;
        const char* s = nullptr;
    };

    /** An incoming message, written with oscpack. */
    std::string message (const char* address, std::initializer_list<Arg> args = {})
    {
        char buffer[maxDatagramSize];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        stream << osc::BeginMessage (address);

        for (const auto& a : args)
        {
            switch (a.type)
            {
                case 'i': stream << (osc::int32) a.i; break;
                case 'f': stream << a.f; break;
                case 's': stream << a.s; break;
                // Reached only for 'b', as the constructors set no other type.
                default:  stream << osc::Blob ("abcd", 4); break;
            }
        }

        stream << osc::EndMessage;
        return std::string (stream.Data(), stream.Size());
    }

    /** Catches the notifications of the code under test in a real queue. */
    class OscFormsTest : public ::testing::Test
    {
    protected:
        /** The 'I' entries posted since the last call. */
        std::vector<void*> takeMixerChanges()
        {
            std::vector<void*> changes;

            // take() empties the capture, so each call returns only the entries posted since the
            // previous one, filtered to changes from the mixer.
            for (const auto& e : posted.take())
                if (e.kind == changeFromMixer)
                    changes.push_back (e.data);

            return changes;
        }

        static bool apply (Cnode& node, const std::string& datagram)
        {
            return node.applyOscArguments (datagram.data(), (int32_t) datagram.size());
        }

        TestTree tree;
        PostedChanges posted;
    };
}

//==============================================================================
TEST_F (OscFormsTest, ParameterMessagesAreByteExact)
{
    tree.on->setIndex (1);
    tree.fader->setIndex (1023);
    tree.pan->setIndex (50);
    tree.name->parseText ("abc");
    tree.number->setIndex (-3);

    struct Case { const char* what; Cparam* param; Bytes expected; };

    // Fader index 1023 of 1024 positions gives 1023/1023 = 1.0, and pan index 50 of 101 positions
    // gives 50/100 = 0.5. The number -3 goes out as its two's-complement word 0xfffffffd. The
    // one-position level would divide 0 by 0 and must give 0.0 instead.
    const Case cases[] = {
        { "option as int32", tree.on,
          bytes ({ padded ("/ch/01/mix/on"), padded (",i"), be32 (1) }) },
        { "negative integer", tree.number,
          bytes ({ padded ("/ch/01/config/number"), padded (",i"), be32 ((uint32_t) -3) }) },
        { "fader level at the top as 1.0", tree.fader,
          bytes ({ padded ("/ch/01/mix/fader"), padded (",f"), be32 (0x3f800000) }) },
        { "linear half way as 0.5", tree.pan,
          bytes ({ padded ("/ch/01/mix/pan"), padded (",f"), be32 (0x3f000000) }) },
        { "one-position level as 0.0, not 0/0", tree.fixed,
          bytes ({ padded ("/ch/01/config/fixed"), padded (",f"), be32 (0) }) },
        { "text", tree.name,
          bytes ({ padded ("/ch/01/config/name"), padded (",s"), padded ("abc") }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        char buffer[maxDatagramSize];
        const auto size = c.param->buildOscMessage (buffer);
        EXPECT_EQ (Bytes (buffer, buffer + size), c.expected);
    }
}

TEST_F (OscFormsTest, FloatIsTheSinglePrecisionQuotient)
{
    tree.fader->setIndex (512);
    char buffer[maxDatagramSize];
    const auto size = tree.fader->buildOscMessage (buffer);

    // The quotient is computed in float, so the test pins single-precision division rather than a
    // double result rounded afterwards; only the argument's last four bytes are compared.
    const float expected = 512.0f / 1023.0f;
    uint32_t bits;
    std::memcpy (&bits, &expected, 4);
    EXPECT_EQ (Bytes (buffer + size - 4, buffer + size), bytes ({ be32 (bits) }));
}

TEST_F (OscFormsTest, NodeMessageCarriesTheLeadingParametersOnly)
{
    tree.on->setIndex (1);
    tree.fader->setIndex (1023);
    tree.pan->setIndex (100);

    char buffer[maxDatagramSize];
    osc::OutboundPacketStream stream (buffer, sizeof (buffer));
    // Options go out as int32 and levels as float, giving ",ifif". Pan at index 100 of 101
    // positions is 100/100 = 1.0, and lr was never set, so it is 0.
    const auto size = tree.mix->buildOscMessage (stream);

    // on, fader, lr, pan; the send node "01" ends the list.
    EXPECT_EQ (Bytes (buffer, buffer + size),
               bytes ({ padded ("/ch/01/mix"), padded (",ifif"),
                        be32 (1), be32 (0x3f800000), be32 (0), be32 (0x3f800000) }));
}

TEST_F (OscFormsTest, MessagesThatDoNotFitAreNotSent)
{
    char small[16];
    // The padded address alone needs 20 bytes, so nothing fits in 16 and the size is 0 rather than
    // a truncated message.
    EXPECT_EQ (tree.fader->buildOscMessage (small, (int32_t) sizeof (small)), 0);

    // A node without leading parameters still names itself.
    char buffer[maxDatagramSize];
    osc::OutboundPacketStream stream (buffer, sizeof (buffer));
    // The strip's first child is the "mix" node, so it has no leading parameters and the type-tag
    // string is the bare ",".
    const auto size = tree.root.find ("ch/01")->buildOscMessage (stream);
    EXPECT_EQ (Bytes (buffer, buffer + size), bytes ({ padded ("/ch/01"), padded (",") }));
}

//==============================================================================
TEST_F (OscFormsTest, ReceivedFloatsOnAFader)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    struct Case { float value; int32_t expected; bool posts; };

    // The fader has 1024 positions, so 0.5 maps to trunc(1023.5 × 0.5) = trunc(511.75) = 511. 1.5
    // is clamped to 1023, where the fader already is, so nothing is posted. Non-finite values
    // leave the index where the previous case put it.
    const Case cases[] = {
        { 0.5f, 511, true },        // trunc (1023.5 x 0.5)
        { 1.0f, 1023, true },
        { 1.5f, 1023, false },      // clamped, and already there
        { -0.1f, 0, true },
        { nan, 0, false },          // ignored
        { infinity, 0, false },
    };

    // Starting away from every expected index makes the first case a real change. The drain that
    // follows discards anything posted before the loop.
    tree.fader->setIndex (100);
    takeMixerChanges();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_TRUE (apply (*tree.fader, message ("/ch/01/mix/fader", { c.value })));
        EXPECT_EQ (tree.fader->getIndex(), c.expected);
        EXPECT_EQ (takeMixerChanges(), c.posts ? std::vector<void*> { tree.fader } : std::vector<void*> {});
    }
}

TEST_F (OscFormsTest, ReceivedArgumentsOfEachKind)
{
    struct Case { const char* what; Cparam* param; std::string datagram; int32_t expected; };

    // The source option has three positions, so 7 clamps to index 2. Number's range is -5 to 5, so
    // -100 gives -5. An int for a float kind is taken directly as the index.
    Case cases[] = {
        { "int to option clamps", tree.source, message ("/x", { 7 }), 2 },
        { "negative int clamps to the minimum", tree.number, message ("/x", { -100 }), -5 },
        { "int to a float kind is the index", tree.pan, message ("/x", { 42 }), 42 },
        { "float to option", tree.source, message ("/x", { 0.5f }), 1 },
        { "float on a one-position parameter", tree.fixed, message ("/x", { 0.9f }), 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (apply (*c.param, c.datagram));
        EXPECT_EQ (c.param->getIndex(), c.expected);
        EXPECT_TRUE (c.param->isValid());
    }
}

TEST_F (OscFormsTest, ArgumentCountAgainstANode)
{
    // The last argument, 0.0 for pan, is the bottom of its range, index 0.
    EXPECT_TRUE (apply (*tree.mix, message ("/ch/01/mix", { 1, 1.0f, 1, 0.0f })));
    EXPECT_EQ (tree.pan->getIndex(), 0);

    // The fifth argument has no parameter (the send node follows): four stored, false.
    EXPECT_FALSE (apply (*tree.mix, message ("/ch/01/mix", { 0, 0.0f, 0, 1.0f, 1.0f })));
    EXPECT_EQ (tree.on->getIndex(), 0);
    EXPECT_EQ (tree.pan->getIndex(), 100);
    // The fifth argument was never stored in the send node's parameter.
    EXPECT_FALSE (tree.sendLevel->isValid());

    // Fewer arguments change only the first parameters.
    EXPECT_TRUE (apply (*tree.mix, message ("/ch/01/mix", { 1 })));
    EXPECT_EQ (tree.on->getIndex(), 1);
    EXPECT_EQ (tree.pan->getIndex(), 100);

    // A parameter takes one argument; no arguments change nothing.
    EXPECT_FALSE (apply (*tree.on, message ("/ch/01/mix/on", { 0, 0 })));
    EXPECT_EQ (tree.on->getIndex(), 0);
    EXPECT_FALSE (apply (*tree.on, message ("/ch/01/mix/on")));
    // The strip node has no leading parameters, so even a single argument has nowhere to go.
    EXPECT_FALSE (apply (*tree.root.find ("ch/01"), message ("/ch/01", { 1 })));
}

TEST_F (OscFormsTest, StringsBlobsAndText)
{
    tree.fader->setIndex (300);

    // A string for a number is skipped and the next argument goes to the next parameter.
    EXPECT_TRUE (apply (*tree.mix, message ("/ch/01/mix", { 1, "loud", 1 })));
    // The skipped string left the fader at its earlier index, and the third argument went to lr.
    EXPECT_EQ (tree.fader->getIndex(), 300);
    EXPECT_EQ (tree.lr->getIndex(), 1);

    // A blob ends the message; what came before it stays.
    EXPECT_FALSE (apply (*tree.mix, message ("/ch/01/mix", { 0, BlobTag {}, 0 })));
    EXPECT_EQ (tree.on->getIndex(), 0);
    EXPECT_EQ (tree.lr->getIndex(), 1);

    takeMixerChanges();
    EXPECT_TRUE (apply (*tree.name, message ("/ch/01/config/name", { "abcdefghij" })));
    // The text parameter holds four characters, so ten are cut to "abcd".
    EXPECT_STREQ (tree.name->getString(), "abcd");
    EXPECT_EQ (takeMixerChanges(), std::vector<void*> { tree.name });

    EXPECT_TRUE (apply (*tree.name, message ("/ch/01/config/name", { "abcdefghij" })));
    // The same text again leaves the stored string equal, so nothing is posted.
    EXPECT_TRUE (takeMixerChanges().empty());
}

//==============================================================================
TEST_F (OscFormsTest, PacketsFindTheirNode)
{
    struct Case { const char* what; std::string datagram; bool matched; };

    Case cases[] = {
        { "parameter", message ("/ch/01/mix/fader", { 1.0f }), true },
        { "node", message ("/ch/01/mix", { 1 }), true },
        { "unknown path", message ("/ch/02/mix", { 1 }), false },
        { "comment-like address", message ("#ch/01/mix", { 1 }), false },
        { "empty address", message ("", { 1 }), false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (applyOscPacket (tree.root, c.datagram.data(), (int32_t) c.datagram.size()), c.matched);
    }

    // These values come from the two cases that matched: the fader message set 1.0, which is index
    // 1023, and the node message set on to 1.
    EXPECT_EQ (tree.fader->getIndex(), 1023);
    EXPECT_EQ (tree.on->getIndex(), 1);
}

TEST_F (OscFormsTest, MalformedDatagramsAreDropped)
{
    const auto valid = message ("/ch/01/mix/fader", { 1.0f });

    // The checks below each need a separate way to fail. Wrong sizes, missing NULs, non-NUL
    // padding and arguments or blobs past the end are all covered. An unknown type tag, a bundle
    // and the empty datagram must fail too.
    const std::vector<std::string> broken = {
        valid.substr (0, valid.size() - 1),                              // not a multiple of 4
        valid.substr (0, 16),                                            // address without its NUL
        padded ("/ch/01/mix") + ",fff",                                  // unterminated type tags
        padded ("/ch/01/mix") + padded (",ff") + be32 (0x3f800000),       // argument past the end
        padded ("/ch/01/mix") + padded (",ib") + be32 (1) + be32 (0x7ffffffc) + be32 (0),  // blob past the end
        std::string ("/ch/01/mix\0x", 12) + padded (",f") + be32 (0),   // padding that is not NUL
        padded ("/ch/01/mix") + padded (",iq") + be32 (1) + be32 (1),     // unknown type tag
        padded ("#bundle") + std::string (8, '\0'),                      // a bundle
        std::string(),
        // Inputs on which the reader itself crashed: a blob size that overflows its bounds check,
        // and non-NUL padding that shifts where it looks for the type tags.
        padded ("/ch/01/config") + padded (",sibb") + be32 (0) + "x\0\0\x02" + be32 (0x3f800000) + be32 (4) + "abcd",
        std::string ("g\0\0i,\0bsb\x08\x08\x08\x08\x08\x08\0,sibb\0\0\0x\0\0\0\0\0\0\x02?\x08\x08\x04" "abcd", 40),
    };

    for (const auto& datagram : broken)
    {
        SCOPED_TRACE (datagram.size());
        // All three entry points are checked separately, so each must reject the datagram on its
        // own and none can rely on another's check.
        EXPECT_FALSE (isWellFormedOscMessage (datagram.data(), (int32_t) datagram.size()));
        EXPECT_FALSE (applyOscPacket (tree.root, datagram.data(), (int32_t) datagram.size()));
        EXPECT_FALSE (tree.mix->applyOscArguments (datagram.data(), (int32_t) datagram.size()));
    }

    // No broken datagram stored a value, not even the ones whose argument list began well.
    EXPECT_FALSE (tree.on->isValid());
    EXPECT_FALSE (tree.fader->isValid());
}
