// Alarm tables: listing, creating, renaming, deleting with their alarms and sound
// files, ordering and numbering them for the clock, and the active table.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/database_error.h"
#include "store/files_aside.h"
#include "store/stored_files.h"
#include "store/write_transaction.h"
#include "core/prompts.h"
#include "core/texts.h"

#include <QFileInfo>

#include <memory>

TTable_Name_Check Check_Table_Name_Text(const QString& name)
{
    if (name.trimmed().isEmpty())
        return TTable_Name_Check::Empty;
    // By code point, so that format characters beyond the first plane count too.
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return TTable_Name_Check::Control_Character;
    }
    return TTable_Name_Check::Passed;
}

QString Table_Name_Check_Message(TTable_Name_Check check)
{
    switch (check) {
    case TTable_Name_Check::Passed:
    case TTable_Name_Check::Gone:
        return {};
    case TTable_Name_Check::Used:
        return Lang_Text(QStringLiteral(u"الاسم الذي أدخلته موجود مسبقاً، من فضلك أدخل اسماً آخر"),
                         QStringLiteral("This name was already existed, please try another one"));
    case TTable_Name_Check::Control_Character:
        return Lang_Text(QStringLiteral(u"اسم جدول التنبيهات لا يمكن أن يحتوي على مسافة جدولة أو سطر جديد أو أي رمز تحكم"),
                         QStringLiteral("The name of the alarm table must not hold a tab, a line break or another "
                                        "control character"));
    case TTable_Name_Check::Empty:
        break;
    }
    return Lang_Text(QStringLiteral(u"اسم جدول التنبيهات لا يمكن أن يكون فارغاً"),
                     QStringLiteral("The name of the alarm table must not be empty"));
}

QString Delete_Table_Question(const QString& name)
{
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    return Lang_Text(QStringLiteral(u"هل تريد فعلاً حذف جدول التنبيهات ") + quoted + QStringLiteral(u"؟"),
                     QStringLiteral("Are you sure you want to delete the alarm table ") + quoted + QLatin1Char('?'))
        + QLatin1Char('\r')
        + Lang_Text(QStringLiteral(u"سيتم حذف كافة التنبيهات الموجودة فيه ولا يمكن التراجع عنها"),
                    QStringLiteral("All alarms inside it will be deleted and can not be restored"));
}

TRemarks::TProfile_List TRemarks::Fill_Profile_List(bool Is_Combo_Box)
{
    TProfile_List list;
    list.Entries = Data_Module.Fill_List_From_Query(QStringLiteral("Select Profile_name, id From Profiles Order by sort_id, id"));
    const int active = Active_Profile_Id();
    for (int i = 0; i < list.Entries.size(); ++i) {
        if (list.Entries[i].Id == active)
            list.Selected = i;
    }
    if (list.Selected < 0 && Is_Combo_Box && !list.Entries.isEmpty())
        list.Selected = 0;
    return list;
}

int TRemarks::Active_Profile_Id()
{
    const QString active = Data_Module.Get_Query_Value(QStringLiteral("Select Id From Profiles where is_active"));
    return active.isEmpty() ? -1 : active.toInt();
}

QString TRemarks::Profile_Name(int Profile_Id)
{
    return Data_Module.Get_Query_Value(QStringLiteral("select profile_name from profiles where id = ?"), {Profile_Id});
}

QVector<TRemarks::TProfile_Row> TRemarks::Profile_Rows()
{
    Data_Module.Open_Temp_Query(QStringLiteral(
        "select p.sort_id, p.id, p.profile_name, "
        "(select count(*) from tbl_time t where t.profile_id = p.id), p.is_active "
        "from profiles p order by p.sort_id, p.id"));
    QVector<TProfile_Row> rows;
    TQuery& query = Data_Module.Query_Temp;
    for (query.First(); !query.Eof(); query.Next())
        rows.append({query.Field(0).toInt(), query.Field(1).toInt(), query.Field(2).toString(), query.Field(3).toInt(),
                     query.Field(4).toInt() != 0});
    return rows;
}

QVector<int> TRemarks::Find_Profile_Ids(const QString& profile_name)
{
    // Compared here rather than in SQL, so that letter case is ignored beyond ASCII too.
    QVector<int> ids;
    for (const TList_Entry& entry : Fill_Profile_List(false).Entries) {
        if (entry.Text.compare(profile_name, Qt::CaseInsensitive) == 0)
            ids << entry.Id;
    }
    return ids;
}

int TRemarks::Find_Profile_Id(const QString& profile_name)
{
    const QVector<int> ids = Find_Profile_Ids(profile_name);
    return ids.size() == 1 ? ids.first() : -1;
}

TTable_Name_Check TRemarks::Check_Table_Name(const QString& name, int except_id)
{
    const TTable_Name_Check text = Check_Table_Name_Text(name);
    if (text != TTable_Name_Check::Passed)
        return text;
    for (const int id : Find_Profile_Ids(name)) {
        if (id != except_id)
            return TTable_Name_Check::Used;
    }
    return TTable_Name_Check::Passed;
}

TTable_Result TRemarks::AddNewConfiguration(const QString& profile_name, TTable_Activation activation)
{
    // The name is checked with the lock held, so two programs cannot both add it.
    TWrite_Transaction transaction(Data_Module);
    const TTable_Name_Check check = Check_Table_Name(profile_name);
    if (check != TTable_Name_Check::Passed)
        return {check, -1};
    const int sort_id =
        Data_Module.Get_Query_Value(QStringLiteral("Select iif(max(sort_id+1) is null, 1,max(sort_id+1)) From profiles")).toInt();
    const int id = Data_Module.Insert_Temp_Query(
        QStringLiteral("insert into profiles (profile_name, sort_id, is_active) values (?, %1, 0)").arg(sort_id),
        {profile_name});
    // In the same transaction: the new table appears already active, or not at all.
    if (activation == TTable_Activation::Made_Active)
        Save_Group_ID(id);
    transaction.Commit();
    return {TTable_Name_Check::Passed, id};
}

TTable_Result TRemarks::Update_AlarmGroup(int profile_id, const QString& new_name)
{
    TWrite_Transaction transaction(Data_Module);
    if (!Table_Exists(profile_id)) {
        transaction.Rollback();
        return {TTable_Name_Check::Gone, profile_id, {Table_Gone_Notice(profile_id)}};
    }
    const TTable_Name_Check check = Check_Table_Name(new_name, profile_id);
    if (check != TTable_Name_Check::Passed)
        return {check, profile_id};
    Data_Module.Exec_Temp_Query(QStringLiteral("update profiles set profile_name = ? where id = %1").arg(profile_id),
                                {new_name});
    transaction.Commit();
    return {TTable_Name_Check::Passed, profile_id};
}

// As deleting alarms (Delete_With_Files): every stored file is moved aside first, then
// the rows go in one transaction. A file that cannot be moved keeps the table whole.
// When the deleted table was the active one, the first remaining table becomes active
// in the same transaction.
TDelete_Result TRemarks::Delete_AlarmGroup(int profile_id)
{
    bool gone = false;
    TFile_Outcome moved;
    TDelete_Result deleted = Delete_With_Files([&](TFiles_Aside& files) {
        if (!Table_Exists(profile_id)) {
            gone = true;
            return false;
        }
        const bool was_active = Active_Profile_Id() == profile_id;
        QVector<QPair<int, QString>> alarms;
        Data_Module.Open_Temp_Query(
            QStringLiteral("Select t.id, t.extension From tbl_time t where t.profile_id = %1").arg(profile_id));
        for (Data_Module.Query_Temp.First(); !Data_Module.Query_Temp.Eof(); Data_Module.Query_Temp.Next())
            alarms.append({Data_Module.Query_Temp.Field(0).toInt(), Data_Module.Query_Temp.Field(1).toString()});
        for (const auto& [id, extension] : alarms) {
            moved = files.Move_Aside(Stored_Sound_Path(id, extension));
            if (!moved.Ok())
                return false;
        }
        Data_Module.Exec_Temp_Query(QStringLiteral("Delete From tbl_time where profile_id = %1").arg(profile_id));
        Data_Module.Exec_Temp_Query(QStringLiteral("delete from profiles where id = %1").arg(profile_id));
        // The first remaining table takes the active one's place in the same
        // transaction, so no kill can leave tables with none active.
        if (was_active)
            Keep_A_Table_Active();
        Reach(TFile_Step::Row_Written);
        return true;
    });
    if (gone)
        deleted.Notices.append(Table_Gone_Notice(profile_id));
    else if (!moved.Ok())
        deleted.Notices.append({TMessage_Kind::Error, File_Not_Moved_Text(moved)});
    return deleted;
}

void TRemarks::Resort_AlarmGroup()
{
    // The updates run on a query of their own so the walk over the scratch query stays intact.
    const std::unique_ptr<TQuery> writer(Data_Module.New_Query());
    TWrite_Transaction transaction(Data_Module);
    // The sound files are prepared next: anything a killed change left goes back first.
    Tidy_Stored_Files();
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
    // A table that another program deleted meanwhile does not take the mark from the
    // active one: that would leave tables with none active. Every list refresh stores the
    // mark, mostly unchanged: rows that already carry it are not written again, so such a
    // refresh commits no page and waits for no disk.
    Data_Module.Exec_Temp_Query(
        QStringLiteral("Update Profiles Set is_active = -(id = %1) where is_active is not -(id = %1) "
                       "and (%1 < 0 or exists (select 1 from profiles where id = %1))")
            .arg(Group_ID));
}
