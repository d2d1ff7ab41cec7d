// The day-and-time display: a 10 ms start timer waits for the first whole second of
// the system clock, then a one-second timer keeps the display close to each second.

#include "ui/form_alarm.h"

#include "core/texts.h"
#include "core/time_source.h"
#include "core/time_text.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int Clock_Interval = 1000;
// The start timer hands over once a tick falls within this many milliseconds of a second.
constexpr int Second_Boundary_Window = 10;

// Sunday first, as QDate::dayOfWeek() % 7 counts.
QString Day_Name(const QDate& date)
{
    static const QString arabic[] = {QStringLiteral(u"الأحد"),   QStringLiteral(u"الاثنين"),
                                     QStringLiteral(u"الثلاثاء"), QStringLiteral(u"الأربعاء"),
                                     QStringLiteral(u"الخميس"),  QStringLiteral(u"الجمعة"),
                                     QStringLiteral(u"السبت")};
    static const QString english[] = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                      QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                      QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                      QStringLiteral("Saturday")};
    const int index = date.dayOfWeek() % 7;
    return Lang_Text(arabic[index], english[index]);
}

}  // namespace

void TForm_Alarm::Timer_TempTimer()
{
    const QDateTime now = Time_Source.Now();
    Update_Time_Display();
    if (now.time().msec() > Second_Boundary_Window)
        return;

    Timer_Temp->stop();
    // Deleted once this tick has returned: the timer is the sender of this call.
    Timer_Temp->deleteLater();
    Timer_Temp = nullptr;
    Timer_Sound = new QTimer(QCoreApplication::instance());
    Timer_Sound->setObjectName(QStringLiteral("Timer_Sound"));
    Timer_Sound->setInterval(Clock_Interval);
    Timer_Sound->start();
    Clock_Tick();
    connect(Timer_Sound, &QTimer::timeout, this, &TForm_Alarm::Clock_Tick);
}

void TForm_Alarm::Clock_Tick()
{
    Update_Time_Display();
    Clock_Bars->Place_Label_Time();
}

void TForm_Alarm::Update_Time_Display()
{
    const QDateTime now = Time_Source.Now();
    const QString text = Day_Name(now.date()) + QStringLiteral(" : ")
                         + Long_Time_Text(now.time());
    Clock_Bars->Show_Time(text);
    Highlight_Today_Column();
}
