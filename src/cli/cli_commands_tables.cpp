#include "cli_commands_tables.h"

#include "cli_prompts.h"
#include "cli_store.h"
#include "core/texts.h"

#include <QTextStream>

QList<TCli_Command> Table_Commands()
{
    return {
        {QStringLiteral("tables"), QString(), QStringLiteral("list the alarm tables; * marks the active one"),
         QStringLiteral("Prints one line per alarm table in the order of the window's alarm-table box, with\n"
                        "tab-separated fields: sort_id, id, name, number of alarms, and \"*\" for the active\n"
                        "table (empty for the others).\n"),
         &Run_Tables},
        {QStringLiteral("table add"), QStringLiteral("NAME"), QStringLiteral("create the alarm table NAME"),
         QStringLiteral("Creates the alarm table NAME at the end of the order and makes it the active table,\n"
                        "as the window's button does. Prints its id. Refuses an empty NAME and a name that\n"
                        "another table has, letter case ignored.\n"),
         &Run_Table_Add},
        {QStringLiteral("table rename"), QStringLiteral("OLD NEW"), QStringLiteral("rename the alarm table OLD to NEW"),
         QStringLiteral("Gives the alarm table OLD (letter case ignored) the name NEW. Refuses an empty NEW and\n"
                        "a NEW that another table has, letter case ignored; changing only the letter case of\n"
                        "the table's own name is allowed.\n"),
         &Run_Table_Rename},
        {QStringLiteral("table delete"), QStringLiteral("NAME"), QStringLiteral("delete the alarm table NAME and its alarms"),
         QStringLiteral("Deletes the alarm table NAME with all its alarms and their stored sound files. It asks\n"
                        "first: without --yes the answer is Cancel and nothing is deleted (exit status 1).\n"
                        "When the active table is deleted, the first remaining table becomes active, as in\n"
                        "the window.\n"),
         &Run_Table_Delete},
        {QStringLiteral("table move"), QStringLiteral("NAME POSITION"), QStringLiteral("move the alarm table NAME to POSITION"),
         QStringLiteral("Moves the alarm table NAME to POSITION (1 is the first) of the order, the others\n"
                        "keeping their order, and stores the order 1, 2, 3 ... as the ordering dialog does.\n"),
         &Run_Table_Move},
    };
}

namespace {

void Name_Already_Used(TCli_Context& context)
{
    context.Prompts.Show_Message(TMessage_Kind::Warning,
                                 Lang_Text(QStringLiteral(u"الاسم الذي أدخلته موجود مسبقاً، من فضلك أدخل اسماً آخر"),
                                           QStringLiteral("This name was already existed, please try another one")));
}

// The window ends silently on an empty answer; a command line that gave one is told why.
void Name_Empty(TCli_Context& context)
{
    context.Prompts.Show_Message(TMessage_Kind::Error,
                                 Lang_Text(QStringLiteral(u"اسم جدول التنبيهات لا يمكن أن يكون فارغاً"),
                                           QStringLiteral("The name of the alarm table must not be empty")));
}

QVector<int> Table_Ids_In_Order(TRemarks& store)
{
    QVector<int> ids;
    for (const TList_Entry& entry : store.Fill_Profile_List(false).Entries)
        ids << entry.Id;
    return ids;
}

}  // namespace

int Run_Tables(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [](TCli_Store& store) {
        TForm_DataModule& module = store.Data_Module;
        module.Open_Temp_Query(QStringLiteral(
            "select p.sort_id, p.id, p.profile_name, "
            "(select count(*) from tbl_time t where t.profile_id = p.id), p.is_active "
            "from profiles p order by p.sort_id, p.id"));
        for (module.Query_Temp.First(); !module.Query_Temp.Eof(); module.Query_Temp.Next()) {
            const TQuery& row = module.Query_Temp;
            store.Context.Out << row.Field(0).toString() << '\t' << row.Field(1).toString() << '\t'
                              << Field_Text(row.Field(2).toString()) << '\t' << row.Field(3).toString() << '\t'
                              << (row.Field(4).toInt() != 0 ? "*" : "") << '\n';
        }
        return int(Exit_Done);
    });
}

int Run_Table_Add(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString name = parsed.Positionals.first();

    return Run_With_Store(context, [&name](TCli_Store& store) {
        if (name.isEmpty()) {
            Name_Empty(store.Context);
            return int(Exit_Failed);
        }
        if (store.Store->Find_Profile_Id(name) >= 0) {
            Name_Already_Used(store.Context);
            return int(Exit_Failed);
        }
        store.Store->AddNewConfiguration(name);
        const int id = store.Value(QStringLiteral("select max(id) from profiles")).toInt();
        // The window selects the new table, and selecting a table makes it the active one.
        store.Store->Save_Group_ID(id);
        store.Context.Out << id << '\n';
        return int(Exit_Done);
    });
}

int Run_Table_Rename(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 2, 2, parsed, error))
        return context.Usage_Error(error);
    const QString old_name = parsed.Positionals.at(0);
    const QString new_name = parsed.Positionals.at(1);

    return Run_With_Store(context, [&](TCli_Store& store) {
        const int id = store.Resolve_Table(old_name);
        if (id < 0)
            return int(Exit_Failed);
        if (new_name.isEmpty()) {
            Name_Empty(store.Context);
            return int(Exit_Failed);
        }
        const int holder = store.Store->Find_Profile_Id(new_name);
        if (holder >= 0 && holder != id) {
            Name_Already_Used(store.Context);
            return int(Exit_Failed);
        }
        store.Store->Update_AlarmGroup(store.Table_Name(id), new_name);
        return int(Exit_Done);
    });
}

int Run_Table_Delete(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString given = parsed.Positionals.first();

    return Run_With_Store(context, [&given](TCli_Store& store) {
        const int id = store.Resolve_Table(given);
        if (id < 0)
            return int(Exit_Failed);
        const QString name = store.Table_Name(id);
        const QString question =
            Lang_Text(QStringLiteral(u"هل تريد فعلاً حذف جدول التنبيهات \"%1\"؟").arg(name) + QLatin1Char('\r')
                          + QStringLiteral(u"سيتم حذف كافة التنبيهات الموجودة فيه ولا يمكن التراجع عنها"),
                      QStringLiteral("Are you sure you want to delete the alarm table \"%1\"?").arg(name) + QLatin1Char('\r')
                          + QStringLiteral("All alarms inside it will be deleted and can not be restored"));
        if (!store.Context.Prompts.Ask_Ok_Cancel(question, TMessage_Kind::Warning))
            return int(Exit_Failed);
        const bool was_active = store.Value(QStringLiteral("select id from profiles where is_active")).toInt() == id;
        store.Store->Delete_AlarmGroup(name);
        if (was_active) {
            // The window then selects the first remaining table, which makes it active.
            const QVector<int> remaining = Table_Ids_In_Order(*store.Store);
            store.Store->Save_Group_ID(remaining.isEmpty() ? -1 : remaining.first());
        }
        return int(Exit_Done);
    });
}

int Run_Table_Move(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 2, 2, parsed, error))
        return context.Usage_Error(error);
    const QString name = parsed.Positionals.at(0);
    bool number = false;
    const int position = parsed.Positionals.at(1).toInt(&number);
    if (!number)
        return context.Usage_Error(QStringLiteral("POSITION must be a whole number, not \"%1\"").arg(parsed.Positionals.at(1)));

    return Run_With_Store(context, [&](TCli_Store& store) {
        const int id = store.Resolve_Table(name);
        if (id < 0)
            return int(Exit_Failed);
        QVector<int> ids = Table_Ids_In_Order(*store.Store);
        if (position < 1 || position > ids.size())
            return store.Context.Usage_Error(
                QStringLiteral("POSITION must be from 1 to %1, not %2").arg(ids.size()).arg(position));
        ids.removeOne(id);
        ids.insert(position - 1, id);
        store.Store->Update_Profile_Order(ids);
        return int(Exit_Done);
    });
}
