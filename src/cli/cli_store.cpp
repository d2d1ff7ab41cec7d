/*
 * Turns the operator's choice of alarm table into an id and gives a command its connected store.
 * Read_Table_Choice checks only the form of the choice; Resolve_Table later looks it up in the
 * database. The lookups need the Store pointer that Run_With_Store fills, so they belong inside
 * the body it runs. A failed lookup tells the operator and returns -1 or Exit_Failed, while
 * database errors travel as exceptions up to Run_With_Store.
 */
#include "cli/cli_store.h"

#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/database_error.h"

// An id that belongs to no table still passes here and is refused by Resolve_Table. After false,
// `choice` must not be used: "abc" leaves Id at 0, which looks like a real id.
bool Read_Table_Choice(const TCommand_Arguments& parsed, const QString& name, TTable_Choice& choice, QString& error)
{
    choice = {name, -1};
    if (!parsed.Values.contains(QStringLiteral("--table-id")))
        return true;
    const QString text = parsed.Values.value(QStringLiteral("--table-id"));
    bool number = false;
    choice.Id = text.toInt(&number);
    // toInt also fails for "2.5" and for numbers too large for an int. "-3" does parse, but a
    // negative Id means "not given" to Resolve_Table, so it is refused here.
    if (!number || choice.Id < 0) {
        error = QStringLiteral("--table-id takes a table's id (see tables), not \"%1\"").arg(text);
        return false;
    }
    if (!name.isEmpty()) {
        error = QStringLiteral("name the alarm table once: by name or by --table-id, not both");
        return false;
    }
    return true;
}

// Each way of choosing ends in its own return, so a wrong id or name never falls through to the
// active table.
int TCli_Store::Resolve_Table(const TTable_Choice& choice)
{
    const TRemarks::TProfile_List list = Store->Fill_Profile_List(false);
    if (choice.Id >= 0) {
        for (const TList_Entry& entry : list.Entries) {
            if (entry.Id == choice.Id)
                return entry.Id;
        }
        Context.Prompts.Show_Message(TMessage_Kind::Error,
                                     Lang_Text(QStringLiteral(u"لا يوجد جدول تنبيهات رقمه %1"),
                                               QStringLiteral("There is no alarm table with the id %1"))
                                         .arg(choice.Id));
        return -1;
    }
    if (!choice.Name.isEmpty()) {
        const QVector<int> ids = Store->Find_Profile_Ids(choice.Name);
        if (ids.size() == 1)
            return ids.first();
        if (ids.isEmpty()) {
            Context.Prompts.Show_Message(TMessage_Kind::Error,
                                         Lang_Text(QStringLiteral(u"جدول التنبيهات \"%1\" غير موجود"),
                                                   QStringLiteral("The alarm table \"%1\" does not exist"))
                                             .arg(choice.Name));
            return -1;
        }
        // Names differing only in letter case come from copied databases; guessing could
        // delete the wrong table with all its alarms.
        QStringList numbers;
        for (const int id : ids)
            numbers << QString::number(id);
        // The two-argument arg() fills both places in one pass, so a "%2" inside a table's name
        // stays as it is. Ids 3 and 7 are shown as "3, 7".
        Context.Prompts.Show_Message(
            TMessage_Kind::Error,
            Lang_Text(QStringLiteral(u"الاسم \"%1\" يطابق أكثر من جدول تنبيهات، أرقامها: %2. اختر واحداً بالخيار --table-id"),
                      QStringLiteral("The name \"%1\" matches more than one alarm table, with the ids %2; choose one "
                                     "with --table-id"))
                .arg(choice.Name, numbers.join(QStringLiteral(", "))));
        return -1;
    }
    // Tested before Selected, so that a folder without tables asks for a new one instead of a
    // choice among none.
    if (list.Entries.isEmpty()) {
        // The editor's own words when an alarm is added with no table at all.
        Context.Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل"),
                                                                     QStringLiteral("Create at least one alarm table")));
        return -1;
    }
    if (list.Selected < 0) {
        Context.Prompts.Show_Message(
            TMessage_Kind::Error,
            Lang_Text(QStringLiteral(u"لا يوجد جدول تنبيهات نشط، اختر جدولاً بالخيار --table أو --table-id"),
                      QStringLiteral("There is no active alarm table; choose one with --table or --table-id")));
        return -1;
    }
    // Selected is a position in Entries, not an id: with ids 3, 7, 9 and Selected 1 the answer is
    // 7.
    return list.Entries.at(list.Selected).Id;
}

QString TCli_Store::Table_Name(int profile_id)
{
    return Store->Profile_Name(profile_id);
}

// Returns the status so that a command can report and end in one return statement.
int No_Such_Alarm(TCli_Context& context, int id)
{
    context.Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(QStringLiteral(u"لا يوجد تنبيه رقمه %1"),
                                                                 QStringLiteral("There is no alarm with the id %1"))
                                                           .arg(id));
    return Exit_Failed;
}

int Run_With_Store(TCli_Context& context, const std::function<int(TCli_Store&)>& body, TConnect_Purpose purpose)
{
    if (!context.Select_Current_Folder())
        return Exit_Failed;
    // Declared outside the try block, so it outlives the handlers' messages. Its members go in
    // reverse order: Store is destroyed before the Data_Module and Desktop it was given.
    TCli_Store store(context);
    try {
        store.Data_Module.Connect_Database(purpose);
        store.Store = std::make_unique<TRemarks>(store.Data_Module, context.Prompts, &store.Desktop);
        // End times in the list and the editor's end check add the delay of this folder.
        Sound_Delay = store.Store->Get_Sound_Delay();
        const int status = body(store);
        context.Out.flush();
        return status;
    } catch (const TDatabase_Error& error) {
        // Results already written go out before the error message, which keeps the two in order on
        // a terminal.
        context.Out.flush();
        context.Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
        return Exit_Failed;
    } catch (const std::exception& error) {
        // Whatever else fails ends the command with its words, never with an abort.
        context.Out.flush();
        context.Prompts.Show_Message(TMessage_Kind::Error, QString::fromLocal8Bit(error.what()));
        return Exit_Failed;
    }
}
