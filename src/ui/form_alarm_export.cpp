// The two export buttons under the filter box: the list as a web page that Word opens
// (SpeedButton_Word) and as a new workbook in the system's spreadsheet program
// (SpeedButton5). Both write the rows of the export query.

#include "ui/form_alarm.h"

#include "ui/wait_cursor.h"
#include "core/desktop.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "reports/html_export.h"
#include "reports/workbook_export.h"
#include "store/data_module.h"

#include <QDir>
#include <QFile>
#include <QTableView>

namespace {

// The list's grid is not repainted while the workbook is written; it shows the list again
// before the spreadsheet program opens it or a message is shown.
class THold_Repaint
{
public:
    explicit THold_Repaint(QWidget* widget) : Widget(widget) { Widget->setUpdatesEnabled(false); }
    ~THold_Repaint() { Widget->setUpdatesEnabled(true); }
    THold_Repaint(const THold_Repaint&) = delete;
    THold_Repaint& operator=(const THold_Repaint&) = delete;

private:
    QWidget* Widget;
};

}  // namespace

void TForm_Alarm::Connect_Export_Handlers()
{
    Connect_Signal(List_Filters, &TAlarm_List_Filters::Word_Export_Clicked, &TForm_Alarm::SpeedButton_WordClick);
    Connect_Signal(List_Filters, &TAlarm_List_Filters::Excel_Export_Clicked, &TForm_Alarm::SpeedButton5Click);
}

void TForm_Alarm::SpeedButton_WordClick()
{
    if (!db)
        return;
    db->Prepare_Print_Lessons();
    const TQuery& result = Data_Module.Query_Temp;
    if (!result.Active() || result.Is_Empty()) {
        Prompts.Show_Message(TMessage_Kind::Information, No_Results_Text());
        return;
    }
    // The page's title is the window's caption, in the language it is shown in.
    Export_To_Html(windowTitle(), QString(), result, result.Field_Count() - 3);
}

void TForm_Alarm::SpeedButton5Click()
{
    if (!db)
        return;
    const TQuery& list = Data_Module.Query_Time;
    if (!list.Active() || list.Is_Empty()) {
        Prompts.Show_Message(TMessage_Kind::Information, No_Results_Text());
        return;
    }
    db->Prepare_Print_Lessons();
    const TQuery& result = Data_Module.Query_Temp;
    Export_To_Excel(result, result.Field_Count() - 8);
}

void TForm_Alarm::Export_To_Html(const QString& title, const QString& footer, const TQuery& query, int column_count)
{
    // No filter and no default extension: the page always gets ".doc" added, also to a
    // name that already ends in it, so that Word opens it.
    const QString chosen = Prompts.Save_File(Lang_Text(QStringLiteral(u"حفظ صفحة الوورد"), QStringLiteral("Save the Word page")),
                                             QString(), QString());
    if (chosen.isEmpty())
        return;
    const QString path = chosen + QStringLiteral(".doc");
    TExport_Outcome outcome;
    {
        const TWait_Cursor wait;
        outcome = ::Export_To_Html(path, title, footer, query, column_count);
    }
    if (!outcome.Written) {
        Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return;
    }
    Open_Exported_File(path);
}

void TForm_Alarm::Export_To_Excel(const TQuery& query, int column_count)
{
    if (!query.Active() || query.Is_Empty())
        return;
    QString path;
    TExport_Outcome outcome;
    {
        const TWait_Cursor wait;
        const THold_Repaint hold(DBGrid1);
        // A file of its own that the operator has not saved: the spreadsheet program
        // opens it, and "Save as" puts it where the operator wants it.
        const TTemporary_Workbook workbook = New_Temporary_Workbook(QStringLiteral("Jaras-Alarms"));
        path = workbook.Path;
        if (path.isEmpty())
            outcome = workbook.Outcome;
        else
            outcome = Export_To_Workbook(path, query, column_count, Is_Arabic);
    }
    if (!outcome.Written) {
        if (!path.isEmpty())
            QFile::remove(path);
        Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
        return;
    }
    Open_Exported_File(path);
}

void TForm_Alarm::Open_Exported_File(const QString& path)
{
    if (Desktop.Open_Path(path))
        return;
    Prompts.Show_Message(TMessage_Kind::Warning,
                         Lang_Text(QStringLiteral(u"تمت كتابة الملف، ولكن لا يوجد على هذا الجهاز برنامج يفتحه:\r%1"),
                                   QStringLiteral("The file was written, but no program on this computer opens it:\r%1"))
                             .arg(QDir::toNativeSeparators(path)));
}
