// The main window in the current language: mirrored for English, and every caption
// of the window as an Arabic/English pair.

#include "form_alarm.h"

#include "alarm_list_model.h"
#include "control_factory.h"
#include "panels.h"
#include "radio_group.h"
#include "status_bar.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "core/prompts.h"
#include "store/database_error.h"
#include "store/settings_file.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>

void TForm_Alarm::Apply_Language()
{
    // The window is designed in Arabic; it is mirrored only when its current layout and
    // the language disagree, so applying the same language twice moves nothing.
    if (Is_Form_English == Is_Arabic)
        Mirror_Placed_Children();
    if (Is_Arabic)
        Set_Arabic_Captions();
    else
        Set_English_Captions();
    StatusBar_Main->Set_Panel_Text(0, Application_Version);
    Is_Form_English = !Is_Arabic;
    // The captions above are those of the idle window; a running job keeps its own.
    Keep_Busy_State();
    // The anchor and alarm-type words of the list are computed in the language of the
    // refresh; a store that fails here is told and the window stays usable.
    Run_Reporting_Errors([this] { CheckBox1Click(); });
    Form_Resize();
}

void TForm_Alarm::ButtonGroup_LanguageItems0Click()
{
    Switch_Language(true);
}

void TForm_Alarm::ButtonGroup_LanguageItems1Click()
{
    Switch_Language(false);
}

void TForm_Alarm::Switch_Language(bool arabic)
{
    // Hidden while it changes, so the operator never sees it half mirrored; showing it
    // again runs the window's full refresh in the new language.
    const bool shown = isVisible();
    if (shown)
        hide();
    try {
        Save_Settings(arabic);
    } catch (const TDatabase_Error& error) {
        // The flag is already set: the message is in the new language, and the window
        // switches all the same; only the next start falls back to the stored choice.
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
    }
    Is_Arabic = arabic;
    Apply_Language();
    if (shown)
        show();
}

void TForm_Alarm::Set_Arabic_Captions()
{
    Set_Captions(true);
}

void TForm_Alarm::Set_English_Captions()
{
    Set_Captions(false);
}

void TForm_Alarm::Set_Captions(bool arabic)
{
    const Qt::LayoutDirection reading_order = arabic ? Qt::RightToLeft : Qt::LeftToRight;

    setWindowTitle(Application_Title());
    setLayoutDirection(reading_order);
    // Menus are windows of their own and do not follow the window's reading order.
    PopupMenu_Main->setLayoutDirection(reading_order);
    (arabic ? ButtonGroup_Language_Ar : ButtonGroup_Language_En)->setChecked(true);
    StatusBar_Main->Set_Panel_Text(0, Application_Version);
    StatusBar_Main->Set_Panel_Text(1, Lang_Text(arabic, u"جرس", "Jaras"));

    CategoryPanel1->Set_Caption(Lang_Text(arabic, u"مجلد البيانات", "Data Folder"));
    Button_DataImport->setText(Lang_Text(arabic, u"استيراد", "Import"));
    Button_DataExport->setText(Lang_Text(arabic, u"تصدير", "Export"));
    Button_DataRename->setText(Lang_Text(arabic, u"إعادة تسمية", "Rename"));
    Button_DataDelete->setText(Lang_Text(arabic, u"حذف", "Delete"));

    CategoryPanel2->Set_Caption(Lang_Text(arabic, u"جدول التنبيهات", "Alarm Table"));
    Button_NewGroup->setText(Lang_Text(arabic, u"جدول تنبيهات جديد", "New Alarm Table"));
    Button_EditGroup->setText(Lang_Text(arabic, u"تعديل", "Edit"));
    Button_DeleteGroup->setText(Lang_Text(arabic, u"حذف", "Delete"));
    GroupBox1->setTitle(Lang_Text(arabic, u"عرض حسب", "Filter By"));
    CheckBox_All->setText(Lang_Text(arabic, u"كل أيام الأسبوع", "All Days"));
    const QList<QCheckBox*> day_filters = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
    const QList<QCheckBox*> day_boxes
        = {CheckBox_V1, CheckBox_V2, CheckBox_V3, CheckBox_V4, CheckBox_V5, CheckBox_V6, CheckBox_V7};
    const QStringList day_names
        = arabic ? QStringList{QStringLiteral(u"السبت"),    QStringLiteral(u"الأحد"),  QStringLiteral(u"الاثنين"),
                               QStringLiteral(u"الثلاثاء"), QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس"),
                               QStringLiteral(u"الجمعة")}
                 : QStringList{QStringLiteral("Saturday"),  QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                               QStringLiteral("Tuesday"),   QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                               QStringLiteral("Friday")};
    for (int day = 0; day < 7; ++day) {
        day_filters[day]->setText(day_names[day]);
        day_boxes[day]->setText(day_names[day]);
    }
    CheckBox_AllOutput->setText(Lang_Text(arabic, u"المخارج", "Output"));
    CheckBox_Is_AlarmLesson_Filter->setText(Lang_Text(arabic, u"الحصص فقط", "Lessons Only"));
    CheckBox_Has_Priority_Filter->setText(Lang_Text(arabic, u"أولوية في الظهور", "Has Priority"));
    SpeedButton_Word->setToolTip(
        Lang_Text(arabic, u"يستحسن أن يتم استعراض صفحة الوورد بنمط الويب - الأيقونة في الشريط السفلي لبرنامج الوورد",
             "It is recommended that you preview the result file in WEB LAYOUT in the bottom tool tip of MS-WORD"));
    // The other picture buttons carry no words of their own; the hint says what they do.
    SpeedButton2->setToolTip(Lang_Text(arabic, u"اختيار الأعمدة المعروضة", "Choose the columns shown"));
    SpeedButton5->setToolTip(Lang_Text(arabic, u"تصدير الجدول إلى ملف إكسل", "Export the list to an Excel workbook"));

    CategoryPanel3->Set_Caption(Lang_Text(arabic, u"البرمجة", "Programming"));
    Button_SetTimeDate->setText(Lang_Text(arabic, u"ضبط الوقت والتاريخ", "Adjust Date and Time"));
    Button_CreatingFiles->setText(Lang_Text(arabic, u"تشكيل الملفات الصوتية", "Creating Sound Files"));
    Button_Programming->setText(Lang_Text(arabic, u"برمجة الساعة", "Programming device"));
    Button_Location->setText(Lang_Text(arabic, u"الموقع", "Location"));
    Button_DayView->setText(Lang_Text(arabic, u"عرض اليوم", "Day view"));
    Label_ProgressFiles->setText(Lang_Text(arabic, u"توليد الملفات الصوتية", "Generate Sound Files"));
    Label_ProgressData->setText(Lang_Text(arabic, u"إرسال البيانات إلى الساعة", "Send Data to Device"));
    RadioGroup_Type->setTitle(Lang_Text(arabic, u"نوع البرمجة", "Programming Type"));
    RadioGroup_Type->Set_Item_Texts(arabic ? QStringList{QStringLiteral(u"ساعة واحدة"), QStringLiteral(u"مجموعة ساعات"),
                                                         QStringLiteral(u"لا سلكي")}
                                           : QStringList{QStringLiteral("One Device"), QStringLiteral("Many Devices"),
                                                         QStringLiteral("Wireless")});
    Button_GenerateText->setText(Lang_Text(arabic, u"توليد الملف البرمجي", "Generating Programming File"));

    Button_Add->setText(Lang_Text(arabic, u"تنبيه جديد", "New Alarm"));
    Button_Edit->setText(Lang_Text(arabic, u"تعديل تنبيه", "Edit Alarm"));
    Button_Delete->setText(Lang_Text(arabic, u"حذف تنبيه", "Delete Alarm"));
    Button_DeleteAll->setText(Lang_Text(arabic, u"حذف التنبيهات المعروضة", "Delete Viewed Alarms"));
    N_Play->setText(Lang_Text(arabic, u"تشغيل الملف", "Play"));
    N_Stop->setText(Lang_Text(arabic, u"إيقاف / متابعة", "Pause / Resume"));
    N_Priority->setText(Lang_Text(arabic, u"الأولوية في الظهور", "Has Priority"));
    N_DisplayOff->setText(Lang_Text(arabic, u"إطفاء الشاشة", "Display Off"));
    CheckBox_DisplayOff_Filter->setText(N_DisplayOff->text());
    Grid_Model->Set_Titles(arabic);

    // The alarm editor
    Label_AlarmType->setText(Lang_Text(arabic, u"نوع التنبيه :", "Alarm Type :"));
    const int alarm_type = ComboBox_AlarmType->currentIndex();
    const QStringList alarm_types
        = arabic ? QStringList{QStringLiteral(u"تنبيه صوتي فقط"), QStringLiteral(u"منفذ تحكم فقط"),
                               QStringLiteral(u"منفذ تحكم ثم تشغيل الملف الصوتي"),
                               QStringLiteral(u"تشيغل الملف الصوتي ثم منفذ التحكم")}
                 : QStringList{QStringLiteral("Audio Only"), QStringLiteral("Control Only"),
                               QStringLiteral("Control then Audio"), QStringLiteral("Audio then Control")};
    for (int i = 0; i < alarm_types.size() && i < ComboBox_AlarmType->count(); ++i)
        ComboBox_AlarmType->setItemText(i, alarm_types[i]);
    ComboBox_AlarmType->setCurrentIndex(alarm_type);
    Label_TaskName->setText(Lang_Text(arabic, u"اسم التنبيه :", "Alarm Name :"));
    const QStringList fixed_relative = arabic ? QStringList{QStringLiteral(u"ثابت"), QStringLiteral(u"نسبي")}
                                              : QStringList{QStringLiteral("Fixed"), QStringLiteral("Relative")};
    RadioGroup_Alarm_Start->setTitle(Lang_Text(arabic, u"بدء التنبيه / الدرس ", " Alarm / Lesson Start "));
    RadioGroup_Alarm_Start->Set_Item_Texts(fixed_relative);
    const QStringList anchors
        = arabic ? QStringList{QStringLiteral(u"وقت الفجر"),  QStringLiteral(u"وقت شروق الشمس"),
                               QStringLiteral(u"وقت الظهر"),  QStringLiteral(u"وقت العصر"),
                               QStringLiteral(u"وقت المغرب"), QStringLiteral(u"وقت العشاء")}
                 : QStringList{QStringLiteral("Fajr"), QStringLiteral("Shuruq"),  QStringLiteral("Dhuhr"),
                               QStringLiteral("Asr"),  QStringLiteral("Maghrib"), QStringLiteral("Isha'")};
    for (QComboBox* box : {ComboBox_Run_Hour, ComboBox_LessonFinish_Hour}) {
        for (int i = 0; i < anchors.size() && i < box->count(); ++i)
            box->setItemText(i, anchors[i]);
    }
    Label_Minute->setText(Lang_Text(arabic, u"دقيقة", "minute"));
    Label5->setText(Lang_Text(arabic, u"وقت انتهاء التنبيه :", "Alarm End :"));
    CheckBox_Is_AlarmLesson->setText(Lang_Text(arabic, u"إظهار التنبيه على اللوحة", "View On Panel"));
    CheckBox_Has_Priority->setText(Lang_Text(arabic, u"أولوية في الظهور على اللوحة", "Has Priority"));
    CheckBox_displayOff->setText(N_DisplayOff->text());
    RadioGroup_Lesson_End->setTitle(Lang_Text(arabic, u" انتهاء الدرس ", " Lesson End "));
    RadioGroup_Lesson_End->Set_Item_Texts(fixed_relative);
    GroupBox_Sound->setTitle(Lang_Text(arabic, u" الملف الصوتي ", " Audio File "));
    Label1->setText(Lang_Text(arabic, u"حدد مكان الملف :", "Choose File :"));
    SpeedButton1->setToolTip(Lang_Text(arabic, u"تحرير الملف الصوتي", "Edit the sound file"));
    Label2->setText(Lang_Text(arabic, u"حدد اسم الملف :", "Enter File Name :"));
    Label6->setText(Lang_Text(arabic, u"مدة الصوت :", "Audio Duration :"));
    Label_PortNumber->setText(Lang_Text(arabic, u"رقم مخرج التحكم :", "Control Output Number :"));
    GroupBox_Control->setTitle(Lang_Text(arabic, u" مدة التحكم ", " Control Duration "));
    GroupBox2->setTitle(Lang_Text(arabic, u"أيام التشغيل", "Running Days"));
    GroupBox_Output->setTitle(Lang_Text(arabic, u"مخارج التحكم", "Control Outputs"));
    Button_Ok->setText(Lang_Text(arabic, u"موافق", "Ok"));
    Button_Cancel->setText(Lang_Text(arabic, u"إلغاء الأمر", "Cancel"));

    // The preview player follows the file box through the mirrored layout; the hidden
    // device number box is placed by hand.
    ComboBox_PanelNo->move(arabic ? 50 : 150, ComboBox_PanelNo->y());
}
