#!/usr/bin/env python3
"""Writes model/EffectTable.cpp from the effect table notes.

Usage: gen_effect_table.py NOTES.md OUTPUT.cpp

The notes are markdown; the script reads the four tables it needs by their header rows
(the type table, the parameter records, the option lists and the mixer order) and ignores
everything else. It checks the data as it goes and stops on the first inconsistency, so a
typo in the notes fails here rather than in a test run.
"""

import re
import sys

TYPE_COUNT = 61
PARAM_TOTAL = 898
OPTION_LIST_COUNT = 30

UNIT_INDEX = {"": 0, "ms": 1, "s": 2, "Hz": 3, "dB": 4, "%": 5, "ft": 6, "m": 7, "kHz": 8}
FORMATS = {"%.1f", "%.0f", "%.2f", "%.0kf", "%.1kf", "%+.0f"}

NUMBER = r"-?\d+(?:\.\d+)?"
VALUE_RECORD = re.compile(
    r"(\d\d) (\S+) (" + NUMBER + r")\.\.(" + NUMBER + r") (lin|log) (\d+) \"([^\"]*)\""
    r"(?: (ms|s|Hz|dB|%|ft|m|kHz))? =(" + NUMBER + r")$")
OPTION_RECORD = re.compile(r"(\d\d) (\S+) opt (\d+) =(\d+)$")


def fail(message):
    sys.exit("gen_effect_table: " + message)


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def table_rows(lines, header_start):
    """Rows of the markdown table whose header row starts with the given cells."""
    for i, line in enumerate(lines):
        if line.startswith("|") and cells(line)[:len(header_start)] == header_start:
            rows = []
            for row in lines[i + 2:]:
                if not row.startswith("|"):
                    break
                rows.append(cells(row))
            return rows
    fail("table not found: " + " | ".join(header_start))


def unquote(text):
    if not (text.startswith('"') and text.endswith('"')):
        fail("expected a quoted text: " + text)
    return text[1:-1]


def float_literal(text):
    return (text if "." in text else text + ".0") + "f"


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def wrap(text, width):
    """Breaks text after ", " or "; " so that no line is longer than width."""
    lines, line = [], ""
    for chunk in re.split(r"(?<=[,;]) ", text):
        if line and len(line) + 1 + len(chunk) > width:
            lines.append(line)
            line = chunk
        else:
            line = chunk if not line else line + " " + chunk
    return lines + [line]


def users_text(users, types):
    """"8: 13; 9: 04" -> "VRM 13; VREV 04", so a reader sees the types by name."""
    parts = []
    for use in users.split("; "):
        t, slots = use.split(":")
        parts.append(types[int(t)]["short"] + slots)
    return "; ".join(parts)


def identifier(short_name):
    # "CR/R" -> fxCrRParams, "3TAP" -> fx3tapParams: unique for every short name in use.
    return "fx" + "".join(part[:1].upper() + part[1:].lower() for part in short_name.split("/")) + "Params"


def read_types(lines):
    types = []
    for row in table_rows(lines, ["internal type", "mixer value", "short name"]):
        index, mixer, short, display, group, flags, count = row
        if int(index) != len(types):
            fail("type rows out of order at " + index)
        types.append({"short": unquote(short), "display": unquote(display), "mixer": int(mixer),
                      "group": int(group), "flags": int(flags, 16), "count": int(count)})
    if len(types) != TYPE_COUNT:
        fail("%d types, expected %d" % (len(types), TYPE_COUNT))
    return types


def read_order(lines):
    order = []
    for first_last, values in table_rows(lines, ["mixer values", "internal types"]):
        first, last = (int(v) for v in first_last.split("-"))
        entries = [int(v) for v in values.split(",")]
        if first != len(order) or last - first + 1 != len(entries):
            fail("order row " + first_last + " does not fit")
        order.extend(entries)
    if sorted(order) != list(range(TYPE_COUNT)):
        fail("the mixer order is not a permutation of the types")
    return order


def read_params(lines, types):
    rows = table_rows(lines, ["internal type", "parameter slots"])
    if len(rows) != TYPE_COUNT:
        fail("%d parameter rows" % len(rows))
    for t, (head, body) in enumerate(rows):
        index, short = head.split(" ", 1)
        if int(index) != t or unquote(short) != types[t]["short"]:
            fail("parameter row %s does not match type %d" % (head, t))
        params = []
        for record in body.split("; "):
            value = VALUE_RECORD.match(record)
            option = OPTION_RECORD.match(record)
            if value:
                slot, name, low, high, law, positions, fmt, unit, default = value.groups()
                if fmt not in FORMATS:
                    fail("unknown format in " + record)
                if law == "log" and float(low) <= 0:
                    fail("log record with low <= 0: " + record)
                if not float(low) <= float(default) <= float(high):
                    fail("default out of range: " + record)
                steps = int(positions) if law == "lin" else -int(positions)
                param = {"low": float_literal(low), "high": float_literal(high), "steps": steps,
                         "format": fmt, "unit": UNIT_INDEX[unit or ""], "default": float_literal(default),
                         "name": name}
            elif option:
                slot, name, count, default = option.groups()
                if not 0 <= int(default) < int(count):
                    fail("option default out of range: " + record)
                # Option records keep their index range in low/high, so every default lies in low..high.
                param = {"low": "0.0f", "high": float_literal(str(int(count) - 1)), "steps": int(count),
                         "format": "", "unit": 0, "default": float_literal(default), "name": name}
            else:
                fail("unreadable record in type %d: %s" % (t, record))
            if int(slot) != len(params) + 1:
                fail("slot %s out of order in type %d" % (slot, t))
            params.append(param)
        if len(params) != types[t]["count"]:
            fail("type %d has %d records, the type table says %d" % (t, len(params), types[t]["count"]))
        types[t]["params"] = params
    total = sum(len(t["params"]) for t in types)
    if total != PARAM_TOTAL:
        fail("%d parameter records, expected %d" % (total, PARAM_TOTAL))


def read_option_lists(lines, types):
    lists = []
    owner = {}
    for texts_cell, users in table_rows(lines, ["option texts", "used by (internal type: parameter slots)"]):
        texts = [unquote(t.strip()) for t in texts_cell.split(",")]
        if texts in (l["texts"] for l in lists):
            fail("option list given twice: " + texts_cell)
        index = len(lists)
        lists.append({"texts": texts, "users": users})
        for use in users.split("; "):
            t, slots = use.split(":")
            t = int(t)
            for slot in slots.split(","):
                k = int(slot) - 1
                if (t, k) in owner:
                    fail("slot %d:%d has two option lists" % (t, k + 1))
                params = types[t]["params"]
                if k >= len(params) or params[k]["format"] != "":
                    fail("slot %d:%d is not an option parameter" % (t, k + 1))
                if params[k]["steps"] != len(texts):
                    fail("slot %d:%d has %d options, its list %d" % (t, k + 1, params[k]["steps"], len(texts)))
                owner[(t, k)] = index
    if len(lists) != OPTION_LIST_COUNT:
        fail("%d option lists, expected %d" % (len(lists), OPTION_LIST_COUNT))
    for t, info in enumerate(types):
        for k, p in enumerate(info["params"]):
            if p["format"] == "" and (t, k) not in owner:
                fail("option slot %d:%d has no list" % (t, k + 1))
    return lists, owner


def emit(types, order, lists, owner):
    out = []
    w = out.append
    w("// Generated by tools/gen_effect_table.py from the effect table notes; edit with care.")
    w("// The values decide how an effect slot's index maps to its display value and text, and so")
    w("// how the editor's values and the mixer's fractions correspond: keep them exact.")
    w("")
    w('#include "EffectTable.h"')
    w("")
    w("#include <cassert>")
    w("#include <cstddef>")
    w("")
    w("namespace")
    w("{")
    w("// Option lists, one per distinct list of texts; each ends with nullptr so that its length")
    w("// can be checked against the record's option count.")
    for i, l in enumerate(lists):
        w("")
        for line in wrap("used by " + users_text(l["users"], types), 96):
            w("// " + line)
        head = "const char* const optionList%02d[] = { " % i
        texts = [c_string(t) for t in l["texts"]] + ["nullptr"]
        if len(head) + len(", ".join(texts)) + 3 <= 110:
            w(head + ", ".join(texts) + " };")
        else:
            w("const char* const optionList%02d[] =" % i)
            w("{")
            for line in wrap(", ".join(texts), 96):
                w("    " + line)
            w("};")
    w("")
    w("// Which list an option slot shows, by internal type and slot (0-based), sorted by type.")
    w("struct OptionSlot")
    w("{")
    w("    uint8_t type;")
    w("    uint8_t slot;")
    w("    const char* const* texts;")
    w("};")
    w("")
    w("const OptionSlot optionSlots[] =")
    w("{")
    for (t, k) in sorted(owner):
        w("    { %d, %d, optionList%02d }, // %s %s" % (t, k, owner[(t, k)], types[t]["short"], types[t]["params"][k]["name"]))
    w("};")
    w("")
    w("// Parameter records, one array per type in slot order:")
    w("// low, high, steps (negative: logarithmic), format (\"\": options), unit, default, name.")
    for t, info in enumerate(types):
        w("")
        w("const EffectParamInfo %s[] =" % identifier(info["short"]))
        w("{")
        records = ["    { %s, %s, %d, %s, %d, %s, %s }," % (p["low"], p["high"], p["steps"], c_string(p["format"]),
                                                          p["unit"], p["default"], c_string(p["name"]))
                   for p in info["params"]]
        width = max(len(r) for r in records)
        for k, r in enumerate(records):
            w("%s // %02d" % (r.ljust(width), k + 1))
        w("};")
    w("")
    w("template <size_t size>")
    w("constexpr int32_t countOf (const EffectParamInfo (&)[size]) noexcept")
    w("{")
    w("    return (int32_t) size;")
    w("}")
    w("} // namespace")
    w("")
    w("const EffectTypeInfo EffectTypeTable[61] =")
    w("{")
    rows = []
    for info in types:
        name = identifier(info["short"])
        rows.append("    { %s, %d, 0x%x, countOf (%s), %s }," % (c_string(info["short"]), info["group"], info["flags"],
                                                               name, name))
    width = max(len(r) for r in rows)
    for t, r in enumerate(rows):
        w("%s // %d" % (r.ljust(width), t))
    w("};")
    w("")
    w("const char* const EffectTypeNames[61] =")
    w("{")
    width = max(len(c_string(info["display"])) for info in types) + 1
    for t, info in enumerate(types):
        w("    %s // %d %s" % ((c_string(info["display"]) + ",").ljust(width), t, info["short"]))
    w("};")
    w("")
    w("const uint8_t EffectTypeOrder[61] =")
    w("{")
    for first in range(0, TYPE_COUNT, 10):
        chunk = order[first:first + 10]
        last = first + len(chunk) - 1
        w("    %s, // %s" % (", ".join(str(v) for v in chunk), "%d-%d" % (first, last) if last > first else str(first)))
    w("};")
    w(LOOKUPS)
    return "\n".join(out)


LOOKUPS = r"""
int effectTypeCount()
{
    return 61;
}

int effectInternalType (int mixerValue)
{
    assert (mixerValue >= 0 && mixerValue < effectTypeCount());
    return EffectTypeOrder[mixerValue];
}

const char* effectShortName (int type)
{
    assert (type >= 0 && type < effectTypeCount());
    return EffectTypeTable[type].shortName;
}

bool effectHasHalves (int type)
{
    assert (type >= 0 && type < effectTypeCount());
    return (EffectTypeTable[type].flags & 0x100) != 0;
}

int effectParamCount (int type)
{
    // A negative type stands for "no effect chosen yet" and has no slots in use.
    if (type < 0)
        return 0;

    assert (type < effectTypeCount());
    return EffectTypeTable[type].paramCount;
}

const char* const* effectOptionTexts (int type, int slot)
{
    assert (type >= 0 && type < effectTypeCount());

    [[maybe_unused]] bool typeHasOptions = false;

    for (const auto& entry : optionSlots)
    {
        if (entry.type != type)
            continue;

        typeHasOptions = true;

        if (entry.slot == slot)
            return entry.texts;
    }

    // Callers ask only for types that have option parameters; anything else is a caller bug.
    assert (typeHasOptions);
    return nullptr;
}

"""


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().splitlines()
    types = read_types(lines)
    order = read_order(lines)
    for value, t in enumerate(order):
        if types[t]["mixer"] != value:
            fail("mixer value of type %d is %d in the type table, %d in the order" % (t, types[t]["mixer"], value))
    read_params(lines, types)
    lists, owner = read_option_lists(lines, types)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(emit(types, order, lists, owner).rstrip("\n") + "\n")
    typed = sum(1 for t in types if any(p["format"] == "" for p in t["params"]))
    print("%d types (%d with options), %d records, %d option lists, %d option slots"
          % (len(types), typed, sum(len(t["params"]) for t in types), len(lists), len(owner)))


if __name__ == "__main__":
    main()
