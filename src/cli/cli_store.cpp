#include "cli_store.h"

#include "cli_prompts.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/database_error.h"

int TCli_Store::Resolve_Table(const QString& name)
{
    if (!name.isEmpty()) {
        const int id = Store->Find_Profile_Id(name);
        if (id < 0)
            Context.Prompts.Show_Message(TMessage_Kind::Error,
                                         Lang_Text(QStringLiteral(u"جدول التنبيهات \"%1\" غير موجود"),
                                                   QStringLiteral("The alarm table \"%1\" does not exist"))
                                             .arg(name));
        return id;
    }
    const TRemarks::TProfile_List list = Store->Fill_Profile_List(false);
    if (list.Entries.isEmpty()) {
        // The editor's own words when an alarm is added with no table at all.
        Context.Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(QStringLiteral(u"قم بإنشاء جدول تنبيهات واحد على الأقل"),
                                                                     QStringLiteral("Create at least one alarm table")));
        return -1;
    }
    if (list.Selected < 0) {
        Context.Prompts.Show_Message(TMessage_Kind::Error,
                                     Lang_Text(QStringLiteral(u"لا يوجد جدول تنبيهات نشط، اختر جدولاً بالخيار --table"),
                                               QStringLiteral("There is no active alarm table; choose one with --table")));
        return -1;
    }
    return list.Entries.at(list.Selected).Id;
}

QString TCli_Store::Table_Name(int profile_id)
{
    return Value(QStringLiteral("select profile_name from profiles where id = %1").arg(profile_id));
}

int Run_With_Store(TCli_Context& context, const std::function<int(TCli_Store&)>& body)
{
    if (!context.Select_Current_Folder())
        return Exit_Failed;
    TCli_Store store(context);
    try {
        store.Data_Module.Connect_Database();
        store.Store = std::make_unique<TRemarks>(store.Data_Module, context.Prompts, &store.Desktop);
        // End times in the list and the editor's end check add the delay of this folder.
        Sound_Delay = store.Store->Get_Sound_Delay();
        const int status = body(store);
        context.Out.flush();
        return status;
    } catch (const TDatabase_Error& error) {
        context.Out.flush();
        context.Prompts.Show_Message(TMessage_Kind::Error, error.Text);
        return Exit_Failed;
    }
}

QString Field_Text(const QString& value)
{
    QString text = value;
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}
