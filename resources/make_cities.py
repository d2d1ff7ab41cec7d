#!/usr/bin/python3
"""Writes resources/cities.tsv, the cities an operator can pick a place from.

Run from the source tree's top folder on a Debian machine with tzdata,
libgweather-4-common and python3-icu installed:

    /usr/bin/python3 resources/make_cities.py > resources/cities.tsv

Sources, all installed public data (nothing is typed in from memory but the
country methods and the few Arabic spellings of Makkah and Madinah below):
  * /usr/share/zoneinfo/zone1970.tab (tzdata, public domain): one principal city
    per time zone with its coordinates;
  * /usr/share/libgweather-4/Locations.xml (libgweather-4-common): the cities of
    the countries in MUSLIM_COUNTRIES, with coordinates and time-zone hints;
  * /usr/share/locale/ar/LC_MESSAGES/libgweather-4.0-locations.mo: their
    Arabic names;
  * ICU (python3-icu): Arabic exemplar city names of the zones and the country
    names in English and Arabic.
A city no Arabic source names keeps its English name in the Arabic column; the
count of those goes to stderr.
"""

import gettext
import os
import re
import sys
import xml.etree.ElementTree as ET

import icu

ZONE_TABLE = "/usr/share/zoneinfo/zone1970.tab"
LOCATIONS = "/usr/share/libgweather-4/Locations.xml"
ARABIC_LOCATIONS = "/usr/share/locale/ar/LC_MESSAGES/libgweather-4.0-locations.mo"

# The Arab world and the countries where most people are Muslims: their towns, not
# only their capitals, are where the program's users live.
MUSLIM_COUNTRIES = set("""
SA AE QA BH KW OM YE IQ SY JO LB PS EG SD LY TN DZ MA MR SO DJ KM EH
TR IR AF PK BD ID MY BN MV KZ UZ TM TJ KG AZ
SN ML NE NG GN GM TD BF SL AL XK BA
""".split())

# The reckoning method (numbers as places store them) a country's mosques follow
# most widely, so that picking a city gives times close to the local timetable.
# Kept to countries whose practice clearly matches one of the methods; every other
# country gets the Muslim World League's angles (5), the common default.
COUNTRY_METHODS = {
    "SA": 6,  # Umm al-Qura is the kingdom's official calendar
    "QA": 6,  # Qatar's calendar puts Isha a fixed 90 minutes after Maghrib, as Umm al-Qura does
    "EG": 8,  # the Egyptian General Authority of Survey
    "PK": 2, "IN": 2, "BD": 2, "AF": 2,  # Karachi's University of Islamic Sciences
    "US": 4, "CA": 4,  # the Islamic Society of North America
    "MA": 11,  # the Moroccan ministry of Awqaf
}
DEFAULT_METHOD = 5

# Spellings an operator is likely to type that the sources lack.
EXTRA_NAMES = {
    ("SA", "Mecca"): ["Makkah", "مكة المكرمة"],
    ("SA", "Medina"): ["Madinah", "المدينة المنورة"],
}

ARABIC = icu.Locale("ar")
ENGLISH = icu.Locale("en")


def zone_exists(zone):
    return os.path.isfile(os.path.join("/usr/share/zoneinfo", zone))


def iso6709(text):
    """+DDMM[SS]+DDDMM[SS] as zone1970.tab writes a position, in degrees."""
    match = re.fullmatch(r"([+-]\d+)([+-]\d+)", text)
    parts = []
    for field, degree_digits in ((match.group(1), 2), (match.group(2), 3)):
        sign = -1 if field[0] == "-" else 1
        digits = field[1:]
        degrees = int(digits[:degree_digits])
        minutes = int(digits[degree_digits:degree_digits + 2])
        seconds = int(digits[degree_digits + 2:] or 0)
        parts.append(sign * (degrees + minutes / 60 + seconds / 3600))
    return parts


def exemplar_city(zone, locale):
    form = icu.SimpleDateFormat("VVV", locale)
    form.setTimeZone(icu.TimeZone.createTimeZone(zone))
    return form.format(0.0)


def country_name(code, locale):
    return icu.Locale("", code).getDisplayCountry(locale)


def is_arabic(text):
    return any("\u0600" <= ch <= "\u06ff" for ch in text)


class Arabic_Names:
    def __init__(self):
        with open(ARABIC_LOCATIONS, "rb") as file:
            self.translations = gettext.GNUTranslations(file)
        self.zone_cities = {}  # English exemplar city -> Arabic, from ICU

    def add_zone(self, zone):
        english = exemplar_city(zone, ENGLISH)
        arabic = exemplar_city(zone, ARABIC)
        if english == "Unknown City":  # a zone newer than ICU's names
            return zone.split("/")[-1].replace("_", " "), None
        if is_arabic(arabic):
            self.zone_cities.setdefault(english, arabic)
        return english, arabic if is_arabic(arabic) else None

    def of(self, english, context=None, known=None):
        translated = (self.translations.pgettext(context, english) if context
                      else self.translations.gettext(english))
        for candidate in (translated, known, self.zone_cities.get(english)):
            if candidate and is_arabic(candidate):
                return candidate
        return english


def zone_rows(names):
    rows = []
    with open(ZONE_TABLE, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            codes, position, zone = line.rstrip("\n").split("\t")[:3]
            if not zone_exists(zone):
                sys.exit(f"zone {zone} is not in /usr/share/zoneinfo")
            latitude, longitude = iso6709(position)
            english, arabic = names.add_zone(zone)
            rows.append({"english": english, "arabic_known": arabic, "country": codes.split(",")[0],
                         "latitude": latitude, "longitude": longitude, "zone": zone, "aliases": []})
    return rows


def local_names(comment_texts):
    aliases = []
    for text in comment_texts:
        match = re.search(r'local name in \w+ is "([^"]+)"', text)
        if match:
            aliases += [part.strip() for part in match.group(1).split(" / ") if part.strip()]
    return aliases


def gweather_rows():
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    root = ET.parse(LOCATIONS, parser).getroot()
    rows = []

    def hint(element):
        found = element.find("tz-hint")
        return found.text.strip() if found is not None else None

    def walk(element, country, zone):
        for child in element:
            if child.tag == "state":
                walk(child, country, hint(child) or zone)
            elif child.tag == "city":
                name = child.find("_name")
                coordinates = child.find("coordinates")
                if name is None or coordinates is None:
                    continue
                latitude, longitude = (float(v) for v in coordinates.text.split())
                city_zone = hint(child) or zone
                if country == "PS" and not city_zone:
                    # The Gaza Strip lies wholly west of 34.6 degrees east, the West
                    # Bank wholly east of 34.8: each has its zone.
                    city_zone = "Asia/Gaza" if longitude < 34.7 else "Asia/Hebron"
                comments = [c.text or "" for c in child if c.tag is ET.Comment]
                rows.append({"english": name.text.strip(), "context": name.get("msgctxt"),
                             "country": country, "latitude": latitude, "longitude": longitude,
                             "zone": city_zone, "aliases": local_names(comments)})

    for country in root.iter("country"):
        code = country.findtext("iso-code", "").strip()
        if code not in MUSLIM_COUNTRIES:
            continue
        zones = [z.get("id") for z in country.iter("timezone")]
        # The country's own hint names only its main zone: in a country of several
        # zones a city without a hint of its own has no zone we could vouch for.
        walk(country, code, zones[0] if len(zones) == 1 else None)
    return rows


def main():
    names = Arabic_Names()
    rows = zone_rows(names)
    seen = {(row["country"], row["english"].lower()) for row in rows}
    # A zone's city that the weather list spells otherwise ("Samarqand") is the same
    # place when both names translate alike and lie close: its spelling becomes an
    # other name of the row already listed.
    by_arabic = {(row["country"], row["arabic_known"]): row for row in rows if row["arabic_known"]}
    skipped = 0
    for row in gweather_rows():
        if not row["zone"] or not zone_exists(row["zone"]):
            skipped += 1
            continue
        if (row["country"], row["english"].lower()) in seen:
            continue  # the zone's own city, already listed
        arabic = names.of(row["english"], row["context"])
        twin = by_arabic.get((row["country"], arabic))
        if twin and abs(twin["latitude"] - row["latitude"]) + abs(twin["longitude"] - row["longitude"]) < 0.5:
            twin["aliases"] += [row["english"]] + row["aliases"]
            continue
        seen.add((row["country"], row["english"].lower()))
        row["arabic_known"] = arabic if is_arabic(arabic) else None
        by_arabic.setdefault((row["country"], arabic), row)
        rows.append(row)

    print("# The cities a place can be picked from, written by resources/make_cities.py (run it with")
    print("#   /usr/bin/python3 resources/make_cities.py > resources/cities.tsv).")
    print("# SOURCE: tzdata's zone1970.tab (public domain); libgweather-4's Locations.xml and its Arabic")
    print("# translations (libgweather-4.0-locations.mo); ICU's Arabic zone-city and country names.")
    print("# Columns: English name, Arabic name, other names (| between), country code, country in")
    print("# English, country in Arabic, latitude, longitude, IANA time zone, default method.")
    rows.sort(key=lambda r: (r["country"], r["english"]))
    missing = 0
    for row in rows:
        arabic = row["arabic_known"] or names.of(row["english"], row.get("context"))
        missing += not is_arabic(arabic)
        aliases = [a for a in row["aliases"] + EXTRA_NAMES.get((row["country"], row["english"]), [])
                   if a not in (row["english"], arabic)]
        fields = [row["english"], arabic, "|".join(dict.fromkeys(aliases)), row["country"],
                  country_name(row["country"], ENGLISH), country_name(row["country"], ARABIC),
                  f"{row['latitude']:.4f}", f"{row['longitude']:.4f}", row["zone"],
                  str(COUNTRY_METHODS.get(row["country"], DEFAULT_METHOD))]
        assert all("\t" not in f and "\n" not in f for f in fields)
        print("\t".join(fields))
    print(f"{len(rows)} cities, {missing} without an Arabic name, {skipped} left out for want of"
          " a zone", file=sys.stderr)


if __name__ == "__main__":
    main()
