/*
 * Turns the compiled-in table of cities into a list in memory and answers name lookups on it. The
 * constructor parses the text once and stores, beside each city, the normalised forms of its names
 * and country. Find and Search put the typed text through the same Normalised_Name and compare
 * only these forms, so a change there reaches both sides. Results are pointers into the list and
 * hold only as long as it does.
 */
#include "schedule/city_list.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {
enum TColumn {
    English_Column,
    Arabic_Column,
    Other_Names_Column,
    Country_Code_Column,
    Country_English_Column,
    Country_Arabic_Column,
    Latitude_Column,
    Longitude_Column,
    Zone_Column,
    Method_Column,
    Column_Count
};

bool Is_Tashkeel(char16_t ch)
{
    return (ch >= 0x064B && ch <= 0x065F) || ch == 0x0670 || ch == 0x0640;  // marks, dagger alef, tatweel
}

// Alef wasla, taa marbuta and alef maqsura have no decomposition, so they arrive here whole and
// are folded only by this table.
char16_t Plain_Letter(char16_t ch)
{
    switch (ch) {
    case u'أ':
    case u'إ':
    case u'آ':
    case u'ٱ':
        return u'ا';
    case u'ة':
        return u'ه';
    case u'ى':
        return u'ي';
    case u'ؤ':
        return u'و';
    case u'ئ':
        return u'ي';
    case u'-':
        return u' ';
    default:
        return ch;
    }
}

QString Read_Resource()
{
    QFile file(QStringLiteral(":/cities.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
}  // namespace

QString Normalised_Name(const QString& name)
{
    // Decomposed, so that "ā" is "a" and a mark to drop.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        // The bound leaves Arabic marks to Is_Tashkeel. "Al-Ṭā'if" loses its dot and macron here,
        // its apostrophe just below and its hyphen in Plain_Letter, and ends as "al taif".
        if (ch.category() == QChar::Mark_NonSpacing && ch.unicode() < 0x0600)
            continue;  // Latin accents
        if (Is_Tashkeel(ch.unicode()) || ch == u'\'' || ch == u'`' || ch == u'\u2019')
            continue;
        plain += QChar(Plain_Letter(ch.unicode()));
    }
    // NFKD split the hamza forms into alef + combining hamza (U+0654, U+0655, U+0653),
    // dropped above with the other marks: what is left is the bare letter.
    return plain.simplified();
}

const TCity_List& TCity_List::Cities()
{
    // Built on the first call and kept until the program ends; without the resource the text, and
    // so the list, is empty.
    static const TCity_List cities(Read_Resource());
    return cities;
}

TCity_List::TCity_List(const QString& tsv)
{
    for (const QStringView line : QStringView(tsv).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        // Ten fields mean nine tabs: an empty field still needs its tab, and a line with more or
        // fewer is passed over whole.
        if (fields.size() != Column_Count)
            continue;
        TCity city;
        city.English = fields[English_Column].toString();
        city.Arabic = fields[Arabic_Column].toString();
        city.Other_Names = fields[Other_Names_Column].toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
        city.Country_Code = fields[Country_Code_Column].toString();
        city.Country_English = fields[Country_English_Column].toString();
        city.Country_Arabic = fields[Country_Arabic_Column].toString();
        city.Latitude = fields[Latitude_Column].toDouble();
        city.Longitude = fields[Longitude_Column].toDouble();
        city.Time_Zone = fields[Zone_Column].toString();
        // Text that is no number gives 0 here, not the 5 a TCity starts with.
        city.Method = fields[Method_Column].toInt();
        TKeys keys;
        for (const QString& name : QStringList{city.English, city.Arabic} + city.Other_Names)
            keys.Names << Normalised_Name(name);
        keys.Countries = {Normalised_Name(city.Country_English), Normalised_Name(city.Country_Arabic),
                          Normalised_Name(city.Country_Code)};
        List.push_back(std::move(city));
        // Pushed in step with List, as Find and Search use one index for both.
        Keys.push_back(std::move(keys));
    }
}

QList<const TCity*> TCity_List::Find(const QString& name) const
{
    // Names must be equal after normalising, and an empty country lets every country pass.
    const auto matching = [this](const QString& city, const QString& country) {
        QList<const TCity*> found;
        for (size_t index = 0; index < List.size(); ++index)
            if (Keys[index].Names.contains(city) && (country.isEmpty() || Keys[index].Countries.contains(country)))
                found << &List[index];
        return found;
    };
    // Some names hold a comma of their own ("Beulah, North Dakota"): the whole text first.
    if (const QList<const TCity*> found = matching(Normalised_Name(name), QString()); !found.isEmpty())
        return found;
    // Then the last comma (Latin or Arabic) parts the country from the city.
    const qsizetype comma = std::max(name.lastIndexOf(QLatin1Char(',')), name.lastIndexOf(QChar(u'،')));
    if (comma < 0)
        return {};
    // "Paris," leaves an empty country, and so finds the cities of that name in every country.
    return matching(Normalised_Name(name.left(comma)), Normalised_Name(name.mid(comma + 1)));
}

QList<const TCity*> TCity_List::Search(const QString& text, bool arabic) const
{
    const QString wanted = Normalised_Name(text);
    QList<const TCity*> starting, containing;
    for (size_t index = 0; index < List.size(); ++index) {
        bool starts = false, contains = false;
        for (const QString& key : Keys[index].Names) {
            // An empty text, or one that normalises to nothing such as a lone apostrophe, starts
            // every key, so each city lands in the first group.
            starts = starts || key.startsWith(wanted);
            contains = contains || key.contains(wanted);
        }
        // A city goes into one group only, even when one name starts with the text and another
        // merely contains it.
        if (starts)
            starting << &List[index];
        else if (contains)
            containing << &List[index];
    }
    QCollator collator(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    const auto by_name = [&](const TCity* left, const TCity* right) {
        const int order = collator.compare(left->Name(arabic), right->Name(arabic));
        return order != 0 ? order < 0 : collator.compare(left->Country(arabic), right->Country(arabic)) < 0;
    };
    std::stable_sort(starting.begin(), starting.end(), by_name);
    std::stable_sort(containing.begin(), containing.end(), by_name);
    return starting + containing;
}
