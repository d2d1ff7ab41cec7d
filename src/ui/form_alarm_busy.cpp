// The busy state: while a clock job or a sound file preparation runs, the three
// buttons that start such work are disabled and the data progress is shown.

#include "ui/form_alarm.h"

#include "core/texts.h"
#include "device/clock_job_runner.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

void Show_Wait(QPushButton* programming, QPushButton* set_time_date, QPushButton* creating_files)
{
    programming->setEnabled(false);
    set_time_date->setEnabled(programming->isEnabled());
    creating_files->setEnabled(programming->isEnabled());
    const QString wait = Lang_Text(QStringLiteral(u"يرجى الانتظار"), QStringLiteral("Please, Wait ..."));
    programming->setText(wait);
    set_time_date->setText(wait);
    creating_files->setText(wait);
}

}  // namespace

void TForm_Alarm::Before_Programming()
{
    Show_Wait(Button_Programming, Button_SetTimeDate, Button_CreatingFiles);
    ProgressBar_files->setValue(0);
    ProgressBar_Data->setValue(0);
    ProgressBar_Data->show();
    Label_ProgressData->show();
    // The work that follows runs on this thread: paint now, not after it.
    repaint();
}

void TForm_Alarm::After_Programming()
{
    Button_Programming->setEnabled(true);
    Button_SetTimeDate->setEnabled(true);
    Button_CreatingFiles->setEnabled(true);
    Button_Programming->setText(Lang_Text(QStringLiteral(u"برمجة الساعة"), QStringLiteral("Programming device")));
    Button_SetTimeDate->setText(
        Lang_Text(QStringLiteral(u"ضبط الوقت والتاريخ"), QStringLiteral("Adjust Date and Time")));
    Button_CreatingFiles->setText(
        Lang_Text(QStringLiteral(u"تشكيل الملفات الصوتية"), QStringLiteral("Creating Sound Files")));
    ProgressBar_files->hide();
    Label_ProgressFiles->hide();
    ProgressBar_Data->hide();
    Label_ProgressData->hide();
}

void TForm_Alarm::Keep_Busy_State()
{
    if (!Jobs->Is_Running()) {
        After_Programming();
        return;
    }
    // The job goes on: its buttons stay disabled and its progress stays where it is.
    Show_Wait(Button_Programming, Button_SetTimeDate, Button_CreatingFiles);
    ProgressBar_Data->show();
    Label_ProgressData->show();
}
