#pragma once
// The cities a place can be picked from (resources/cities.tsv, compiled in): operators
// know their city, not its latitude, and not the daylight-saving rules of their country.
// Names are matched as people type them: either language, any case, Arabic with or
// without its vowel marks and hamza forms.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct TCity
{
    QString English;
    QString Arabic;
    QStringList Other_Names;  // spellings of the sources besides the two above
    QString Country_Code;     // ISO 3166, "SA"
    QString Country_English;
    QString Country_Arabic;
    double Latitude = 0;
    double Longitude = 0;
    QString Time_Zone;  // IANA
    int Method = 5;     // what the country's mosques mostly follow

    QString Name(bool arabic) const { return arabic ? Arabic : English; }
    QString Country(bool arabic) const { return arabic ? Country_Arabic : Country_English; }
};

class TCity_List
{
public:
    // The compiled-in list, read the first time it is asked for.
    static const TCity_List& Cities();
    // A list read from tsv text (tests give their own).
    explicit TCity_List(const QString& tsv);

    const std::vector<TCity>& All() const { return List; }
    // The cities a name stands for: "Makkah", "مكه", or "Name, Country" where the
    // country is its name in either language or its code. Several when cities share it.
    QList<const TCity*> Find(const QString& name) const;
    // Cities whose names start with or contain the text, those that start with it
    // first, each group in the alphabetical order of the names in the language asked
    // for (a reader looks a city up by its name, not by its country's code); every city
    // for an empty text.
    QList<const TCity*> Search(const QString& text, bool arabic) const;

private:
    struct TKeys
    {
        QStringList Names;    // normalised
        QStringList Countries;
    };
    std::vector<TCity> List;
    std::vector<TKeys> Keys;  // one per city, in List's order
};

// The form names are compared in: lower case, Latin letters without accents, Arabic
// without tashkeel and tatweel, every alef with hamza or madda as a bare alef (waw and
// yaa with hamza as bare waw and yaa), taa marbuta as haa, alef maqsura as yaa;
// apostrophes dropped, hyphens as spaces.
QString Normalised_Name(const QString& name);
