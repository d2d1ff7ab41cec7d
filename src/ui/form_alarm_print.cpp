// The Print button under the filter box: the week timetable of the selected alarm table
// (or of every table) in Qt's print preview, from which the operator prints it or saves
// it as a PDF.

#include "ui/form_alarm.h"

#include "ui/alarm_list_filters.h"
#include "ui/form_print_preview.h"
#include "core/prompts.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "core/time_source.h"
#include "store/database_error.h"
#include "store/remarks.h"

void TForm_Alarm::Connect_Print_Handlers()
{
    Connect_Signal(List_Filters, &TAlarm_List_Filters::Print_Clicked, &TForm_Alarm::SpeedButton_PrintClick);
}

QVector<TWeek_Timetable> TForm_Alarm::Week_Timetables(int table_id, std::optional<QDate> week)
{
    QVector<TWeek_Timetable> timetables;
    // Painted from the preview's own signal, outside the handlers that report errors.
    try {
        const std::optional<TPlace> place = db->Get_Place();
        for (const TRemarks::TProfile_Row& row : db->Profile_Rows()) {
            if (table_id != -1 && row.Id != table_id)
                continue;
            TTimetable_Source source;
            source.Folder_Name = Data_Folder_Name;
            source.Table_Name = row.Name;
            source.Alarms = db->Table_Alarms(row.Id);
            source.Sound_Delay = Sound_Delay;
            source.Place = place;
            source.Week = week;
            source.Printed = Time_Source.Now();
            source.Arabic = Is_Arabic;
            timetables.push_back(Build_Week_Timetable(source));
        }
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
        timetables.clear();
    }
    return timetables;
}

void TForm_Alarm::SpeedButton_PrintClick()
{
    if (!db)
        return;
    QVector<TForm_Print_Preview::TTable> tables;
    for (const TRemarks::TProfile_Row& row : db->Profile_Rows())
        tables.push_back({row.Id, row.Name});
    if (tables.isEmpty()) {
        Prompts.Show_Message(TMessage_Kind::Information,
                             Lang_Text(u"لا توجد جداول تنبيهات للطباعة", u"There is no alarm table to print"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    TForm_Print_Preview preview(printer, this, tables, Group_ID, Time_Source.Now().date(), db->Get_Place().has_value(),
                                [this](int table_id, std::optional<QDate> week) { return Week_Timetables(table_id, week); });
    preview.On_Pdf_Not_Written = [this](const QString& text, const QString& details) {
        Prompts.Show_Message(TMessage_Kind::Error, text, details);
    };
    preview.exec();
}
