/*
 * Sets up a data folder named School with the store on top of it, and gives tests short ways to
 * add, change and list through that store. Results pass through Told, so their notices reach the
 * scripted prompts.
 */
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
    // The store goes before its database is closed, because it was built on Data_Module.
    Store.reset();
    Data_Module.Close_Database();
}

int TStore_Fixture::Add_Table(const QString& name)
{
    Store->AddNewConfiguration(name, TTable_Activation::Left_As_Is);
    return Store->Find_Profile_Id(name);
}

int TStore_Fixture::Add_Alarm(int profile_id, const TAlarm& alarm)
{
    TAlarm added = alarm;
    added.Profile_Id = profile_id;
    const TSave_Result result = Told(Prompts, Store->Insert_Into_DB_Lessons(added));
    return result.Stored() ? result.Id : -1;
}

TSave_Result TStore_Fixture::Edit_Alarm(int id, bool replace_file, const TAlarm& alarm)
{
    // The edit call takes no id and works on the selected alarm, so a failed selection must stop
    // here.
    if (!Store->Select_Alarm(id))
        throw std::runtime_error("no alarm to change");
    return Told(Prompts, Store->Edit_Inside_DB_Lessons(replace_file, alarm));
}

void TStore_Fixture::List_All(int profile_id)
{
    BooleanArray days;
    // True in all days and outputs leaves no alarm out by either.
    days.fill(true);
    OutputArray outputs;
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
