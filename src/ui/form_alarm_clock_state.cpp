// Whether the clock holds what the tables say: the status bar's clock state, kept current
// after every change of the window (coalesced into one comparison after a burst of them),
// the record of each clock job as it ends, and the history dialog.

#include "ui/form_alarm.h"

#include "ui/form_history.h"
#include "ui/status_bar.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "device/clock_address.h"
#include "device/job_recording.h"
#include "device/sound_stamps.h"
#include "store/change_stamp.h"
#include "schedule/clock_changes_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// The status bar's panel that shows the clock state.
constexpr int Clock_State_Panel = 1;
}  // namespace

void TForm_Alarm::Connect_Clock_State_Handlers()
{
    Clock_State_Timer = new QTimer(this);
    Clock_State_Timer->setSingleShot(true);
    Clock_State_Timer->setInterval(0);
    connect(Clock_State_Timer, &QTimer::timeout, this, [this] { Run_Reporting_Errors([this] { Refresh_Clock_State(); }); });
    Connect_Click(Button_History, &TForm_Alarm::Button_HistoryClick);
    connect(Clock_Bars->Status_Bar(), &TStatus_Bar::Panel_Clicked, this,
            [this](int panel) { Run_Reporting_Errors([this, panel] { StatusBar_MainClick(panel); }); });
    // An empty address box dials the clock's own access point: the box shows that address
    // greyed, and the status bar names what the next job dials as the box changes.
    Edit_Ip->setPlaceholderText(Fallback_Clock_Address());
    connect(Edit_Ip, &QLineEdit::textChanged, this, [this] { Show_Clock_State(); });
}

void TForm_Alarm::Refresh_Clock_State_Later()
{
    if (Clock_State_Timer)
        Clock_State_Timer->start();
}

void TForm_Alarm::Refresh_Clock_State()
{
    if (!db)
        return;
    // Compared again only when something it depends on may have changed: a filter or a
    // table chosen refreshes the list too, and at the largest folder a comparison is most
    // of a compile.
    const TClock_Record record(Data_Folder_Path);
    const QString stamp = QStringList{Data_Folder_Path, QString::number(Sound_Delay), Database_Change_Stamp(Data_Module),
                                      File_Stamp(record.Programmed_Path()), File_Stamp(Songs_Folder_Path(Data_Folder_Path)),
                                      File_Stamp(Prepared_Folder_Path(Data_Folder_Path))}
                              .join(QLatin1Char('|'));
    if (stamp != Clock_State_Stamp) {
        Clock_State = Clock_Changes_Now(*db, Sound_Delay, Data_Folder_Path);
        Clock_State_Stamp = stamp;
    }
    Show_Clock_State();
}

void TForm_Alarm::Show_Clock_State()
{
    // The address as the next job would dial it, to say so when the last run went elsewhere.
    const QString host = Edit_Ip->text().isEmpty() ? Fallback_Clock_Address() : Clock_Host(Edit_Ip->text()).value_or(Edit_Ip->text());
    const QString address = QStringLiteral("%1:%2").arg(host).arg(Clock_Link.Port);
    Clock_Bars->Status_Bar()->Set_Panel_Text(Clock_State_Panel, Clock_State_Text(Clock_State, Is_Arabic, address, Data_Folder_Name));
    Edit_Ip->setToolTip(Edit_Ip->text().isEmpty()
                            ? Lang_Text(u"الصندوق فارغ: سيُتصل بنقطة اتصال الساعة نفسها، %1", u"The box is empty: the clock's own access point, %1, is dialled")
                                  .arg(address)
                            : Lang_Text(u"عنوان الساعة الذي يُتصل به: %1", u"The clock's address dialled: %1").arg(address));
}

void TForm_Alarm::Open_History(int page)
{
    if (!db)
        return;
    // Compared afresh: the dialog shows what holds now, whatever the status bar last said.
    Clock_State_Stamp.clear();
    Refresh_Clock_State();
    if (!Form_History)
        Form_History = new TForm_History(this);
    const TClock_Record record(Data_Folder_Path);
    Form_History->FormShow(Clock_State, record.Read_History(), record.History_Path(), TForm_History::TPage(page));
    Form_History->open();
}

void TForm_Alarm::Button_HistoryClick()
{
    Open_History(TForm_History::Jobs_Page);
}

void TForm_Alarm::StatusBar_MainClick(int panel)
{
    if (panel == Clock_State_Panel)
        Open_History(TForm_History::Changes_Page);
}

QString TForm_Alarm::Record_Job(const TClock_Job_Outcome& outcome, const QString& shown_text)
{
    if (!Running_Job)
        return QString();
    const std::unique_ptr<TClock_Job_Input> input = std::move(Running_Job);
    const TRecord_Write written =
        Record_Clock_Job(Data_Folder_Path, *input, outcome, shown_text, Time_Source.Now());
    return written.Written ? QString() : written.Problem.In(Is_Arabic);
}
