// Alarm tables: listing, creating, renaming, deleting with their alarms and sound
// files, ordering and numbering them for the clock, and the active table.

#include "remarks.h"

#include "data_module.h"
#include "database_error.h"

#include <QFileInfo>

#include <memory>

TRemarks::TProfile_List TRemarks::Fill_Profile_List(bool Is_Combo_Box)
{
    TProfile_List list;
    list.Entries = Data_Module.Fill_List_From_Query(QStringLiteral("Select Profile_name, id From Profiles Order by sort_id, id"));
    const QString active = Data_Module.Get_Query_Value(QStringLiteral("Select Id From Profiles where is_active"));
    if (!active.isEmpty()) {
        for (int i = 0; i < list.Entries.size(); ++i) {
            if (list.Entries[i].Id == active.toInt())
                list.Selected = i;
        }
    }
    if (list.Selected < 0 && Is_Combo_Box && !list.Entries.isEmpty())
        list.Selected = 0;
    return list;
}

int TRemarks::Find_Profile_Id(const QString& profile_name)
{
    // Compared here rather than in SQL, so that letter case is ignored beyond ASCII too.
    for (const TList_Entry& entry : Fill_Profile_List(false).Entries) {
        if (entry.Text.compare(profile_name, Qt::CaseInsensitive) == 0)
            return entry.Id;
    }
    return -1;
}

void TRemarks::AddNewConfiguration(const QString& profile_name)
{
    const int sort_id =
        Data_Module.Get_Query_Value(QStringLiteral("Select iif(max(sort_id+1) is null, 1,max(sort_id+1)) From profiles")).toInt();
    Data_Module.Exec_Temp_Query(
        QStringLiteral("insert into profiles (profile_name, sort_id, is_active) values (?, %1, 0)").arg(sort_id),
        {profile_name});
}

void TRemarks::Update_AlarmGroup(const QString& old_name, const QString& new_name)
{
    const int id = Find_Profile_Id(old_name);
    if (id < 0)
        return;
    Data_Module.Exec_Temp_Query(QStringLiteral("update profiles set profile_name = ? where id = %1").arg(id), {new_name});
}

void TRemarks::Delete_AlarmGroup(const QString& group)
{
    const int id = Find_Profile_Id(group);
    if (id < 0)
        return;
    if (Data_Module.Open_Temp_Query(QStringLiteral("Select t.id, t.extension From tbl_time t where t.profile_id = %1").arg(id))) {
        // A file that cannot be deleted stays behind; the table goes all the same.
        for (Data_Module.Query_Temp.First(); !Data_Module.Query_Temp.Eof(); Data_Module.Query_Temp.Next()) {
            const QString file = Stored_Sound_Path(Data_Module.Query_Temp.Field(0).toInt(),
                                                   Data_Module.Query_Temp.Field(1).toString());
            if (QFileInfo::exists(file))
                Remove_Stored_File(file);
        }
    }
    TTransaction transaction(Data_Module);
    Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where profile_id = %1").arg(id));
    Data_Module.Exec_Temp_Query(QStringLiteral("delete from profiles where id = %1").arg(id));
    transaction.Commit();
}

void TRemarks::Resort_AlarmGroup()
{
    // The updates run on a query of their own so the walk over the scratch query stays intact.
    const std::unique_ptr<TQuery> writer(Data_Module.New_Query());
    TTransaction transaction(Data_Module);
    Data_Module.Open_Temp_Query(QStringLiteral("Select * From profiles order by sort_id, id"));
    int position = 1;
    for (Data_Module.Query_Temp.First(); !Data_Module.Query_Temp.Eof(); Data_Module.Query_Temp.Next(), ++position) {
        Data_Module.Exec_Query(*writer, QStringLiteral("Update profiles set sort_id = %1 where id = %2")
                                            .arg(position)
                                            .arg(Data_Module.Query_Temp.Field(QStringLiteral("id")).toInt()));
    }
    transaction.Commit();
}

void TRemarks::Update_Profile_Order(const QVector<int>& ids_in_order)
{
    TTransaction transaction(Data_Module);
    for (int i = 0; i < ids_in_order.size(); ++i)
        Data_Module.Exec_Temp_Query(
            QStringLiteral("update profiles set sort_id = %1 where id = %2").arg(i + 1).arg(ids_in_order[i]));
    transaction.Commit();
}

void TRemarks::Save_Group_ID(int Group_ID)
{
    Data_Module.Exec_Temp_Query(QStringLiteral("Update Profiles Set is_active = -(id = %1)").arg(Group_ID));
}
