#!/usr/bin/env python3
"""Generate data/nuvcountry.xml, the country table that ships beside the programs.

Run by hand when the sources change; the build only copies the committed file.

Sources (all public data, installed by their ordinary package clients):

  iso-codes (Debian package, LGPL-2.1+):
      /usr/share/iso-codes/json/iso_3166-1.json
      -> the list of countries and its order (by alpha-2 code), ISOA2, ISOA3,
         ISOCode (numeric code), DisplayName (common_name, else name),
         FormalName (official_name, else the next source's official name, else name)
  world-countries (npm package, data under the Open Database License 1.0):
      node_modules/world-countries/countries.json
      -> FormalName where iso-codes has none, Capital (the first one listed),
         Area (square kilometres), PhCode (from the "idd" root and suffixes, without
         the area code that some entries append)
  country-json (npm package, MIT):
      node_modules/country-json/src/country-by-population.json
      node_modules/country-json/src/country-by-calling-code.json
      node_modules/country-json/src/country-by-abbreviation.json
      -> Population; PhCode where world-countries gives none or several codes
         (both files are keyed by English name; country-by-abbreviation.json maps
         that name to the alpha-2 code)

How to rerun:

  apt-get install iso-codes
  mkdir -p /tmp/nuvcountry && cd /tmp/nuvcountry && npm init -y >/dev/null
  npm install --no-audit --no-fund world-countries country-json
  python3 scripts/gen-nuvcountry.py --npm /tmp/nuvcountry/node_modules

Layout: the reader is line oriented, so every leaf element stands on one line with
its start tag, value and end tag, and the container tags stand on lines of their
own, indented three spaces per level. Tags carry no attributes. Values are escaped
the way the reader decodes them: ", &, <, >, control characters and every character
from code 160 up as decimal character references. Numbers are plain: no grouping,
"." before decimals. A value the sources do not know is left empty (read as 0).
"""

import argparse
import json
import os
import sys

FIELDS = ("ISOA2", "DisplayName", "ISOA3", "ISOCode", "FormalName", "Capital",
          "Population", "PhCode", "Area")
INDENT = "   "


def encode(text):
    out = []
    for ch in str(text):
        code = ord(ch)
        if ch in '"&<>' or code < 32 or code >= 160:
            out.append("&#%d;" % code)
        else:
            out.append(ch)
    return "".join(out)


def number(value):
    if value is None or value == "":
        return ""
    if float(value) == int(float(value)):
        return str(int(float(value)))
    return repr(float(value))


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def full_number(wc):
    """world-countries' idd as one number text: root + the single suffix, or the root
    alone when the suffixes are several one-digit zones (e.g. +7); None otherwise."""
    idd = (wc or {}).get("idd") or {}
    root = (idd.get("root") or "").lstrip("+")
    suffixes = idd.get("suffixes") or []
    if root and len(suffixes) == 1:
        return root + suffixes[0]
    if root and suffixes and len(root) == 1 and all(len(s) == 1 for s in suffixes):
        return root
    if root == "1":
        return root  # North American Numbering Plan: the suffixes are area codes
    return None


def phone_code(wc, known, cj_code):
    """The country calling code. world-countries sometimes appends an area code to it
    ("+1 268", "+358 18"); the code is the shortest leading part of the number that is
    itself some country's whole number. country-json fills in where world-countries has
    no single number."""
    digits = full_number(wc)
    if digits is None:
        return cj_code
    for n in range(1, len(digits) + 1):
        if digits[:n] in known:
            return int(digits[:n])
    return int(digits)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--iso", default="/usr/share/iso-codes/json/iso_3166-1.json")
    ap.add_argument("--npm", required=True, help="node_modules folder holding world-countries and country-json")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "data", "nuvcountry.xml"))
    args = ap.parse_args()

    iso = load_json(args.iso)["3166-1"]
    wc_all = load_json(os.path.join(args.npm, "world-countries", "countries.json"))
    wc = {c["cca2"]: c for c in wc_all}
    cj = os.path.join(args.npm, "country-json", "src")
    codes = {c["alpha_2"] for c in iso}
    abbrev = {r["country"]: r["abbreviation"] for r in load_json(os.path.join(cj, "country-by-abbreviation.json"))
              if r["abbreviation"] in codes}
    # country-json is keyed by English name; names its abbreviation list lacks (or maps
    # to a withdrawn code) are matched against the names the other two sources know.
    by_name = {}
    for c in iso:
        for key in ("name", "common_name", "official_name"):
            if c.get(key):
                by_name.setdefault(c[key].casefold(), c["alpha_2"])
    for c in wc_all:
        for n in [c["name"]["common"], c["name"]["official"]] + c.get("altSpellings", []):
            by_name.setdefault(n.casefold(), c["cca2"])

    def keyed(filename, field):
        exact, matched = {}, {}
        for r in load_json(os.path.join(cj, filename)):
            if r.get(field) is None:
                continue
            if r["country"] in abbrev:
                exact.setdefault(abbrev[r["country"]], r[field])
            elif r["country"].casefold() in by_name:
                matched.setdefault(by_name[r["country"].casefold()], r[field])
        return {**matched, **exact}  # an entry found through the code list wins

    population = keyed("country-by-population.json", "population")
    calling = keyed("country-by-calling-code.json", "calling_code")

    known = {n for n in (full_number(c) for c in wc_all) if n}
    versions = []
    for pkg in ("world-countries", "country-json"):
        versions.append("%s %s" % (pkg, load_json(os.path.join(args.npm, pkg, "package.json"))["version"]))

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Generated by scripts/gen-nuvcountry.py from Debian iso-codes (LGPL-2.1+), -->",
             "<!-- %s (ODbL 1.0) and %s (MIT); do not edit by hand. -->" % tuple(versions),
             "<NuvCountries>"]
    missing = {f: [] for f in FIELDS}
    for c in sorted(iso, key=lambda r: r["alpha_2"]):
        a2 = c["alpha_2"]
        w = wc.get(a2)
        official = c.get("official_name") or (w["name"]["official"] if w else None) or c["name"]
        capitals = (w or {}).get("capital") or []
        rec = {
            "ISOA2": a2,
            "DisplayName": c.get("common_name") or c["name"],
            "ISOA3": c["alpha_3"],
            "ISOCode": int(c["numeric"]),
            "FormalName": official,
            "Capital": capitals[0] if capitals else "",
            "Population": number(population.get(a2)),
            "PhCode": phone_code(w, known, calling.get(a2)) or "",
            "Area": number((w or {}).get("area")),
        }
        if w and w.get("ccn3") and int(w["ccn3"]) != rec["ISOCode"]:
            sys.exit("numeric code of %s differs between the sources" % a2)
        if rec["PhCode"] != "" and not 0 < rec["PhCode"] <= 65535:
            sys.exit("calling code of %s out of range: %r" % (a2, rec["PhCode"]))
        lines.append(INDENT + "<Country>")
        for f in FIELDS:
            value = rec[f]
            if value == "":
                missing[f].append(a2)
            lines.append(INDENT * 2 + "<%s>%s</%s>" % (f, encode(value), f))
        lines.append(INDENT + "</Country>")
    lines.append("</NuvCountries>")

    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%d countries written to %s" % (len(iso), os.path.normpath(args.out)))
    for f, codes in missing.items():
        if codes:
            print("  no %s for: %s" % (f, " ".join(codes)))


if __name__ == "__main__":
    main()
