// The busy state: while a clock job or a sound file preparation runs, the three
// buttons that start such work are disabled and the data progress is shown.

#include "form_alarm.h"

#include "core/texts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

void TForm_Alarm::Before_Programming()
{
    Button_Programming->setEnabled(false);
    Button_SetTimeDate->setEnabled(Button_Programming->isEnabled());
    Button_CreatingFiles->setEnabled(Button_Programming->isEnabled());
    const QString wait = Lang_Text(QStringLiteral(u"يرجى الانتظار"), QStringLiteral("Please, Wait ..."));
    Button_Programming->setText(wait);
    Button_SetTimeDate->setText(wait);
    Button_CreatingFiles->setText(wait);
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
