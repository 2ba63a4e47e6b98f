#!/usr/bin/python3
"""The program's texts: one catalogue (texts/*.json, Catalan), one PO file per
other language (po/<code>.po), and what the build makes of them.

  texts.py pot                      the translators' template, on standard output
  texts.py generate --out DIR       TextId.h, the tables' sources and texts-<code>.json in DIR
      [--built-in CODES]            the program's own languages (a comma list; all by
                                    default); each other one's table goes to
                                    texts-program-<code>.bin, for the program to load
  texts.py check                    every check of generate, writing nothing

--texts DIR and --po DIR name other folders (the tests plant faults in copies).
A translation that is too long for its cells, holds a character its place
cannot show, or breaks a placeholder stops the build, naming the entry and the
language; a missing one falls back to Catalan with a warning that names it.
"""

import argparse
import json
import os
import re
import struct
import sys

import polib

# The languages the program is built with, in the order of its Language enum.
LANGUAGES = ["ca", "es", "en"]
PLURAL_FORMS = "nplurals=2; plural=(n != 1);"
ID_PATTERN = re.compile(r"^[a-z][a-zA-Z0-9]*(\.[a-z][a-zA-Z0-9]*)*$")
PLACEHOLDER = re.compile(r"\{([a-z]+)\}")
PLACES = ("text", "glyph", "any")
SPOKEN_SUFFIX = "#spoken"
# The page's own texts reach only the browser's texts files; the program's and
# the report's become tables of their own, so that each program carries only
# its own texts (the report's are most of the words).
WEB_PREFIXES = ("page.", "teacher.")
REPORT_PREFIX = "report."
PARTS = [("program", "TextTables.cpp", "languageTable"),
         ("report", "ReportTextTables.cpp", "reportLanguageTable")]


def part_of(entry):
    if entry["id"].startswith(WEB_PREFIXES):
        return None
    return "report" if entry["id"].startswith(REPORT_PREFIX) else "program"


def cpp_entries(entries):
    """The entries the C++ code names, the program's before the report's."""
    return [e for e in entries if part_of(e) == "program"] + \
        [e for e in entries if part_of(e) == "report"]


class Fault(Exception):
    pass


def warn(message):
    print(f"texts: warning: {message}", file=sys.stderr)


# --- the catalogue -------------------------------------------------------------


def load_catalogue(folder):
    places = json.load(open(os.path.join(folder, "places.json"), encoding="utf-8"))
    entries = []
    seen = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json") or name == "places.json":
            continue
        path = os.path.join(folder, name)
        try:
            items = json.load(open(path, encoding="utf-8"))
        except json.JSONDecodeError as error:
            raise Fault(f"{path}: not JSON: {error}")
        if not isinstance(items, list):
            raise Fault(f"{path}: the catalogue file is not a list of entries")
        for item in items:
            entry = check_entry(item, path)
            if entry["id"] in seen:
                raise Fault(f"{path}: entry {entry['id']}: the id is used twice")
            seen.add(entry["id"])
            entries.append(entry)
    return entries, places


def check_entry(item, path):
    if not isinstance(item, dict) or not isinstance(item.get("id"), str):
        raise Fault(f"{path}: an entry without an id: {item!r}"[:300])
    ident = item["id"]
    where = f"{path}: entry {ident}"
    if not ID_PATTERN.match(ident):
        raise Fault(f"{where}: the id must be dot-separated [a-z][a-zA-Z0-9]* segments")
    known = {"id", "where", "place", "cells", "lines", "fill", "ca", "plural", "spoken"}
    unknown = set(item) - known
    if unknown:
        raise Fault(f"{where}: unknown fields {sorted(unknown)}")
    for field in ("where", "place", "ca"):
        if not isinstance(item.get(field), str):
            raise Fault(f"{where}: '{field}' is required (a string)")
    if item["place"] not in PLACES:
        raise Fault(f"{where}: place must be one of {PLACES}")
    if item["place"] != "any" and not isinstance(item.get("cells"), int):
        raise Fault(f"{where}: a text or glyph entry needs 'cells'")
    if item.get("fill") and "cells" not in item:
        raise Fault(f"{where}: 'fill' needs 'cells'")
    if item.get("plural") is not None and item.get("spoken") is not None:
        raise Fault(f"{where}: an entry has a plural or a spoken form, not both")
    entry = dict(item)
    entry.setdefault("lines", 1)
    entry.setdefault("fill", False)
    return entry


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


# --- the places' characters ------------------------------------------------------


def encode(text, place, places):
    """The screen's bytes for a text, or the first character its place lacks."""
    if place == "any":
        return text.encode("utf-8"), None
    if place == "text":
        out = bytearray()
        for ch in text:
            if ch != "\n" and ord(ch) < 32:
                return None, ch
            try:
                out += ch.encode("cp437")
            except UnicodeEncodeError:
                return None, ch
        return bytes(out), None
    glyph = places["glyph"]
    out = bytearray()
    for ch in text:
        if ch == "\n":
            out += b"\n"
            continue
        if ch not in glyph["characters"]:
            return None, ch
        code = glyph["codes"].get(ch)
        out.append(code if code is not None else ch.encode("cp437")[0])
    return bytes(out), None


def place_characters(entry, places):
    if entry["place"] == "text":
        return "the text screen's code page 437 (no Á Í Ó Ú: write them unaccented)"
    if entry["place"] == "glyph":
        return "only these, the chart's letters: " + places["glyph"]["characters"]
    return "any character"


def check_form(entry, text, reference, places, where, shown=True):
    """Checks one form of an entry (the Catalan or a translation) against its place."""
    if placeholders(text) != placeholders(reference):
        raise Fault(f"{where}: the placeholders {placeholders(text)} differ from the "
                    f"Catalan's {placeholders(reference)}")
    if not shown:
        return text
    lines = text.split("\n")
    if len(lines) > entry["lines"]:
        raise Fault(f"{where}: {len(lines)} lines, where the place has {entry['lines']}")
    cells = entry.get("cells")
    if cells is not None:
        for line in lines:
            # A placeholder's value is laid out by the code; its name takes no room here.
            length = len(PLACEHOLDER.sub("", line))
            if length > cells:
                raise Fault(f"{where}: \"{line}\" takes {length} cells, where the place has "
                            f"{cells}")
    _, missing = encode(text, entry["place"], places)
    if missing is not None:
        raise Fault(f"{where}: the character {missing!r} (U+{ord(missing):04X}) cannot be "
                    f"shown there ({entry['place']})")
    if entry["fill"]:
        text = "\n".join(line.ljust(cells) for line in lines)
    return text


# --- the translations ------------------------------------------------------------


def po_comment(entry, places, spoken=False):
    if spoken:
        return (f"Spoken form (screen readers, descriptions) of {entry['id']}: "
                f"{entry['where']} — any character")
    room = ""
    if "cells" in entry:
        room = f" — at most {entry['cells']} cells"
        if entry["lines"] > 1:
            room += f" a line, {entry['lines']} lines"
        if entry["fill"]:
            room += ", padded with blanks to fill them"
    return f"{entry['where']}{room}; {place_characters(entry, places)}"


def template(entries, places):
    pot = polib.POFile(wrapwidth=0)
    pot.metadata = {
        "Project-Id-Version": "zeltoraquimbavest",
        "MIME-Version": "1.0",
        "Content-Type": "text/plain; charset=UTF-8",
        "Content-Transfer-Encoding": "8bit",
        "Plural-Forms": PLURAL_FORMS,
    }
    for entry in entries:
        item = polib.POEntry(msgctxt=entry["id"], msgid=entry["ca"],
                             comment=po_comment(entry, places))
        if entry.get("plural") is not None:
            item.msgid_plural = entry["plural"]
            item.msgstr_plural = {0: "", 1: ""}
        else:
            item.msgstr = ""
        pot.append(item)
        if entry.get("spoken") is not None:
            pot.append(polib.POEntry(msgctxt=entry["id"] + SPOKEN_SUFFIX, msgid=entry["spoken"],
                                     msgstr="", comment=po_comment(entry, places, True)))
    return pot.__unicode__()


def load_translations(po_folder, code):
    path = os.path.join(po_folder, code + ".po")
    if not os.path.exists(path):
        raise Fault(f"{path}: missing")
    try:
        po = polib.pofile(path, wrapwidth=0)
    except (OSError, ValueError) as error:
        raise Fault(f"{path}: not a PO file: {error}")
    found = {}
    for item in po:
        if item.obsolete:
            continue
        found[item.msgctxt] = item
    return path, found


def translated(found, context, msgid, path, code, plural=False):
    """The translator's form(s) of one entry, or None (with a warning) for Catalan's."""
    item = found.get(context)
    label = f"{path}: entry {context} ({code})"
    if item is None:
        warn(f"{label}: not translated; Catalan is shown")
        return None
    if item.msgid != msgid:
        warn(f"{label}: translated from an older Catalan text; Catalan is shown")
        return None
    if "fuzzy" in item.flags:
        warn(f"{label}: marked fuzzy; Catalan is shown")
        return None
    if plural:
        forms = [item.msgstr_plural.get(0, ""), item.msgstr_plural.get(1, "")]
        if not all(forms):
            warn(f"{label}: not translated; Catalan is shown")
            return None
        return forms
    if not item.msgstr:
        warn(f"{label}: not translated; Catalan is shown")
        return None
    return item.msgstr


def language_forms(entries, places, po_folder, code, faults):
    """Every entry's forms in one language: text, spoken, plural (UTF-8 strings).
    Each fault is added to faults, and the entry's Catalan stands in its place."""
    if code == "ca":
        path, found = None, None
    else:
        path, found = load_translations(po_folder, code)
    forms = []
    for entry in entries:
        ident = entry["id"]
        where = f"{path or 'texts'}: entry {ident} ({code})"
        text, plural, spoken = entry["ca"], entry.get("plural"), entry.get("spoken")
        if found is not None:
            if plural is not None:
                got = translated(found, ident, entry["ca"], path, code, plural=True)
                if got is not None:
                    text, plural = got
            else:
                got = translated(found, ident, entry["ca"], path, code)
                if got is not None:
                    text = got
            text_translated = got is not None
            if spoken is not None:
                got = translated(found, ident + SPOKEN_SUFFIX, spoken, path, code)
                # Without its own spoken form a translation is said as it is shown:
                # never the Catalan's words in another language's description.
                if got is not None:
                    spoken = got
                elif text_translated:
                    spoken = text
        if code == "ca" and entry["fill"]:
            widths = [len(line) for line in text.split("\n")]
            if any(width != entry["cells"] for width in widths):
                faults.append(f"{where}: the Catalan text of a filled place takes {widths} "
                              f"cells, not its {entry['cells']}")
        try:
            text = check_form(entry, text, entry["ca"], places, where)
            if plural is not None:
                plural = check_form(entry, plural, entry["plural"], places, where + " (plural)")
            if spoken is not None:
                spoken = check_form(entry, spoken, entry["ca"], places, where + " (spoken)",
                                    shown=False)
        except Fault as fault:
            faults.append(str(fault))
            text, plural, spoken = entry["ca"], entry.get("plural"), entry.get("spoken")
        forms.append({"text": text, "plural": plural, "spoken": spoken})
    return forms


# --- the generated files ----------------------------------------------------------


def cpp_literal(data):
    """A C++ string literal of the bytes; octal escapes never run into what follows."""
    out = ['"']
    for byte in data:
        ch = chr(byte)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif 32 <= byte < 127 and ch != "?":
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


def cpp_name(ident):
    return ident.replace(".", "_")


def text_id_header(entries):
    ordered = cpp_entries(entries)
    names = ",\n".join(f"    {cpp_name(e['id'])}" for e in ordered)
    first_report = sum(1 for e in ordered if part_of(e) == "program")
    return f"""#pragma once
// Generated from texts/*.json by tools/texts/texts.py: one name for each text.

#include <cstdint>

namespace zq {{

enum class TextId : std::uint16_t {{
{names},
    count_
}};

// The report's texts come after the program's, in a table of their own.
inline constexpr std::uint16_t firstReportText = {first_report};

}} // namespace zq
"""


def entry_bytes(entry, form, places):
    """One entry's five forms as the tables hold them, and its spoken pair if any."""
    screen, _ = encode(form["text"], entry["place"], places)
    words = form["text"].encode("utf-8")
    spoken = (form["spoken"] if form["spoken"] is not None else form["text"]).encode()
    if form["plural"] is not None:
        plural_screen, _ = encode(form["plural"], entry["place"], places)
        plural_words = form["plural"].encode("utf-8")
    else:
        plural_screen, plural_words = screen, words
    pair = (words, spoken) if form["spoken"] is not None else None
    return [screen, words, spoken, plural_screen, plural_words], pair


def loadable_table(entries, places, forms):
    """The program's table of one language as the program loads it: "ZQT1",
    the counts of entries and spoken pairs, each string's offset and length
    (little-endian 32-bit) into the strings that follow, each string once."""
    strings = bytearray()
    found = {}

    def place(data):
        if data not in found:
            found[data] = len(strings)
            strings.extend(data)
        return found[data], len(data)

    refs, pairs = [], []
    for entry, form in zip(entries, forms):
        if part_of(entry) != "program":
            continue
        fields, pair = entry_bytes(entry, form, places)
        refs.extend(place(f) for f in fields)
        if pair is not None:
            pairs.extend(place(f) for f in pair)
    count = sum(1 for e in entries if part_of(e) == "program")
    head = b"ZQT1" + struct.pack("<II", count, len(pairs) // 2)
    body = b"".join(struct.pack("<II", offset, length) for offset, length in refs + pairs)
    return head + body + bytes(strings)


def tables_source(entries, places, all_forms, part, function, built_in):
    chosen = [i for i, e in enumerate(entries) if part_of(e) == part]
    entries = [entries[i] for i in chosen]
    all_forms = [[forms[i] for i in chosen] for forms in all_forms]
    lines = [
        "// Generated from texts/*.json and po/*.po by tools/texts/texts.py.",
        '#include "texts/TextTables.h"',
        "",
        "#include <array>",
        "",
        "namespace zq {",
        "namespace {",
        "",
        "using namespace std::string_view_literals;",
        "",
    ]
    for code, forms in zip(LANGUAGES, all_forms):
        if code not in built_in:
            # Loaded by the program when it is shown (texts-program-<code>.bin).
            lines.append(f"constexpr std::array<TextEntry, 0> entries_{code}{{}};")
            lines.append(f"constexpr std::array<SpokenPair, 0> spoken_{code}{{}};")
            lines.append("")
            continue
        if not entries:
            lines.append(f"constexpr std::array<TextEntry, 0> entries_{code}{{}};")
        else:
            lines.append(f"constexpr std::array<TextEntry, {len(entries)}> entries_{code}{{{{")
        pairs = []
        for entry, form in zip(entries, forms):
            (screen, words, spoken, plural_screen, plural_words), pair = \
                entry_bytes(entry, form, places)
            lines.append(
                f"    {{{cpp_literal(screen)}sv, {cpp_literal(words)}sv, {cpp_literal(spoken)}sv, "
                f"{cpp_literal(plural_screen)}sv, {cpp_literal(plural_words)}sv}},")
            if pair is not None:
                pairs.append(pair)
        if entries:
            lines.append("}};")
        if not pairs:
            lines.append(f"constexpr std::array<SpokenPair, 0> spoken_{code}{{}};")
        else:
            lines.append(f"constexpr std::array<SpokenPair, {len(pairs)}> spoken_{code}{{{{")
            for words, spoken in pairs:
                lines.append(f"    {{{cpp_literal(words)}sv, {cpp_literal(spoken)}sv}},")
            lines.append("}};")
        lines.append("")
    lines.append("} // namespace")
    lines.append("")
    lines.append(f"LanguageTable {function}(Language language) {{")
    lines.append("    switch (language) {")
    for code in LANGUAGES:
        lines.append(f"    case Language::{code}:")
        lines.append(f"        return {{entries_{code}, spoken_{code}}};")
    lines.append("    }")
    lines.append(f"    return {{entries_{LANGUAGES[0]}, spoken_{LANGUAGES[0]}}};")
    lines.append("}")
    lines.append("")
    lines.append("} // namespace zq")
    return "\n".join(lines) + "\n"


def web_texts(entries, forms):
    out = {}
    for entry, form in zip(entries, forms):
        if not entry["id"].startswith(WEB_PREFIXES):
            continue
        if form["plural"] is not None:
            out[entry["id"]] = [form["text"], form["plural"]]
        else:
            out[entry["id"]] = form["text"]
    return json.dumps(out, ensure_ascii=False, indent=0, sort_keys=True) + "\n"


def write_if_changed(path, content):
    # An unchanged file keeps its time, so that nothing that includes it is built again.
    try:
        if open(path, encoding="utf-8").read() == content:
            return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(content)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["pot", "generate", "check"])
    parser.add_argument("--texts", default=os.path.join(root, "texts"))
    parser.add_argument("--po", default=os.path.join(root, "po"))
    parser.add_argument("--out")
    parser.add_argument("--built-in", default=",".join(LANGUAGES))
    args = parser.parse_args()
    try:
        entries, places = load_catalogue(args.texts)
        if args.command == "pot":
            sys.stdout.write(template(entries, places))
            return 0
        faults = []
        all_forms = [language_forms(entries, places, args.po, code, faults)
                     for code in LANGUAGES]
        if faults:
            for fault in faults:
                print(f"texts: error: {fault}", file=sys.stderr)
            return 1
        if args.command == "check":
            return 0
        if not args.out:
            raise Fault("generate needs --out DIR")
        os.makedirs(args.out, exist_ok=True)
        write_if_changed(os.path.join(args.out, "TextId.h"), text_id_header(entries))
        built_in = args.built_in.split(",")
        unknown = [code for code in built_in if code not in LANGUAGES]
        if unknown or "ca" not in built_in:
            raise Fault(f"--built-in {args.built_in}: Catalan and only {LANGUAGES}")
        for part, name, function in PARTS:
            # The report's programs carry every language: they load after the picture.
            languages = built_in if part == "program" else LANGUAGES
            write_if_changed(os.path.join(args.out, name),
                             tables_source(entries, places, all_forms, part, function, languages))
        for code, forms in zip(LANGUAGES, all_forms):
            path = os.path.join(args.out, f"texts-program-{code}.bin")
            if code in built_in:
                if os.path.exists(path):
                    os.remove(path)
                continue
            data = loadable_table(entries, places, forms)
            try:
                if open(path, "rb").read() == data:
                    continue
            except OSError:
                pass
            with open(path, "wb") as out:
                out.write(data)
        for code, forms in zip(LANGUAGES, all_forms):
            write_if_changed(os.path.join(args.out, f"texts-{code}.json"),
                             web_texts(entries, forms))
        return 0
    except Fault as fault:
        print(f"texts: error: {fault}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
