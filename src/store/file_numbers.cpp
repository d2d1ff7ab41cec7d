#include "store/file_numbers.h"

namespace {

// Only a name that is exactly a number's own spelling ("21", not "021" or "+21") stands
// for that id.
bool Read_Id(const QString& name, qint64& id)
{
    bool is_number = false;
    id = name.toLongLong(&is_number);
    return is_number && QString::number(id) == name;
}

}  // namespace

TFile_Numbers TFile_Numbers::From_Names(const QStringList& names)
{
    TFile_Numbers numbers;
    numbers.By_Id.reserve(names.size());
    for (const QString& name : names)
        numbers.Add_Name(name);
    return numbers;
}

// A name or id listed twice keeps its first number; the second still takes its place.
void TFile_Numbers::Add_Id(qint64 id)
{
    const int number = ++Count;
    if (!By_Id.contains(id))
        By_Id.insert(id, number);
}

void TFile_Numbers::Add_Name(const QString& name)
{
    qint64 id = 0;
    if (Read_Id(name, id)) {
        Add_Id(id);
        return;
    }
    const int number = ++Count;
    if (!By_Name.contains(name))
        By_Name.insert(name, number);
}

int TFile_Numbers::Of_Text(const QString& name) const
{
    qint64 id = 0;
    return Read_Id(name, id) ? Of_Id(id) : By_Name.value(name, 0);
}
