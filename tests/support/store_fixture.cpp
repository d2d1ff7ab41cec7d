#include "store_fixture.h"

#include "fixtures.h"
#include "store/settings_file.h"

#include <QDir>

#include <stdexcept>

TStore_Fixture::TStore_Fixture()
{
    Reset_Program_Values();
    Data_Root_Path = Make_Data_Root(Dir.path(), {QStringLiteral("School")});
    Load_Settings(Data_Module, {QStringLiteral("School")});
    Store = std::make_unique<TRemarks>(Data_Module, Prompts);
}

TStore_Fixture::~TStore_Fixture()
{
    Store.reset();
    Data_Module.Close_Database();
}

int TStore_Fixture::Add_Table(const QString& name)
{
    Store->AddNewConfiguration(name);
    return Store->Find_Profile_Id(name);
}

int TStore_Fixture::Add_Alarm(int profile_id, const TAlarm_Entry& entry)
{
    const bool stored = Store->Insert_Into_DB_Lessons(
        entry.File, entry.Description, entry.Name, entry.Duration_Ms, entry.Start_Relative, entry.Start_Negative,
        entry.End_Relative, entry.End_Negative, entry.Start, std::uint8_t(entry.Type), 1, entry.Control_Seconds, entry.Days,
        entry.Outputs, profile_id, entry.Lesson, entry.Priority, entry.Display_Off, entry.Lesson_End);
    if (!stored)
        return -1;
    return Value(QStringLiteral("select max(id) from tbl_time")).toInt();
}

void TStore_Fixture::List_All(int profile_id)
{
    BooleanArray days;
    days.fill(true);
    std::array<bool, 8> outputs;
    outputs.fill(true);
    Store->Filter_Lessons(days, outputs, false, false, false, profile_id);
}

QString TStore_Fixture::Songs_File(int id, const QString& extension) const
{
    return Data_Folder_Path + QStringLiteral("/Songs/%1.%2").arg(id).arg(extension);
}

QString TStore_Fixture::Fixture_File(const QString& name)
{
    return QStringLiteral(JARAS_TEST_FIXTURES) + QLatin1Char('/') + name;
}
