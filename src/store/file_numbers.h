#pragma once
// Which sound file number the clock plays for an alarm: the first place its name holds in
// the preparation's list of names, plus one. Names are the alarms' ids, looked up as
// numbers; the rare other name (an id stored as text that is not a number) as text.

#include <QHash>
#include <QString>
#include <QStringList>

struct TFile_Numbers
{
    QHash<qint64, int> By_Id;
    QHash<QString, int> By_Name;

    static TFile_Numbers From_Names(const QStringList& names);
    // Numbers given in list order to ids read straight from the database, with no text
    // made for them.
    void Add_Id(qint64 id);
    // The next name of the list, as the preparation writes it.
    void Add_Name(const QString& name);
    int Of_Id(qint64 id) const { return By_Id.value(id, 0); }
    // An id stored as text: a number when it reads as one, else its text.
    int Of_Text(const QString& name) const;

private:
    int Count = 0;
};
