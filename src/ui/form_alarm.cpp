// The main window's life cycle: construction, creation with the store, each showing,
// and the end, where the clock's address is stored.

#include "ui/form_alarm.h"

#include "ui/form_check_list.h"
#include "ui/form_config.h"
#include "ui/form_date_config.h"
#include "ui/form_profile.h"
#include "ui/panels.h"
#include "ui/status_bar.h"
#include "ui/ui_fonts.h"
#include "ui/widget_progress.h"
#include "core/path_case.h"
#include "core/installation.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/data_folders.h"
#include "store/data_module.h"
#include "store/database_error.h"
#include "store/grid_columns.h"
#include "store/settings_file.h"
#include "device/ftdi_driver.h"
#include "device/clock_job_runner.h"
#include "device/usb_link.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int Designed_Width = 1356;
constexpr int Designed_Height = 665;
constexpr int Start_Timer_Interval = 10;
}  // namespace

TForm_Alarm::TForm_Alarm(TForm_DataModule& data_module, TPrompts& prompts, TDesktop& desktop,
                         const TTime_Source& time_source, QWidget* parent)
    : QWidget(parent), Data_Module(data_module), Prompts(prompts), Desktop(desktop), Time_Source(time_source)
{
    setObjectName(QStringLiteral("Form_Alarm"));
    setWindowTitle(Application_Title());
    setFont(Window_Font());
    // Designed right to left; the language pass mirrors it for English.
    setLayoutDirection(Qt::RightToLeft);
    bg.load(QStringLiteral(":/bg.png"));

    auto* regions = new QVBoxLayout(this);
    regions->setContentsMargins(0, 0, 0, 0);
    regions->setSpacing(0);
    Create_Parts();
    regions->addWidget(Clock_Bars->Top_Bar());
    regions->addWidget(Panel_Main, 1);
    regions->addWidget(Clock_Bars->Status_Bar());
    resize(Designed_Width, Designed_Height);

    Program_Folder = QCoreApplication::applicationDirPath();
    Dump_Folder = Program_Data_Folder();
    Form_DateConfig = new TForm_DateConfig(Time_Source, this);
    Jobs = new TClock_Job_Runner(this);
    Connect_Table_Handlers();
    Connect_Clock_Handlers();
    Connect_Folder_Handlers();
    Connect_Editor_Handlers();
    Connect_Sound_Handlers();
    Connect_List_Handlers();
    Connect_Export_Handlers();
    Connect_Print_Handlers();
    Connect_Keys();

    // The closed editor: only the list view is seen.
    Alarm_Editor->hide();
    Panel_View->raise();

    // The clock's start timer runs from the start, while the splash is still shown.
    Timer_Temp = new QTimer(this);
    Timer_Temp->setObjectName(QStringLiteral("Timer_Temp"));
    Timer_Temp->setInterval(Start_Timer_Interval);
    connect(Timer_Temp, &QTimer::timeout, this, &TForm_Alarm::Timer_TempTimer);
    Timer_Temp->start();
}

TForm_Alarm::~TForm_Alarm()
{
    // A job still running uses the window's USB driver: asked to stop, it ends within
    // the exchange under way.
    Jobs->Request_Stop();
    Jobs->Wait();
    try {
        Form_Destroy();
    } catch (...) {
        // Nobody is left to tell at this point; the address stays as it was stored.
    }
    // The one-second timer belongs to the application object but ticks for this window.
    delete Timer_Sound;
}

void TForm_Alarm::Form_Create()
{
    ComboBox_PanelNo->blockSignals(true);
    ComboBox_PanelNo->clear();
    for (int number = 1; number <= 255; ++number)
        ComboBox_PanelNo->addItem(QString::number(number));
    ComboBox_PanelNo->setCurrentIndex(0);
    ComboBox_PanelNo->blockSignals(false);

    Data_Root_Path = Default_Data_Root();
    const QStringList folders = List_Data_Folders(Data_Root_Path);
    ComboBox_Data->clear();
    ComboBox_Data->addItems(folders);
    if (folders.isEmpty())
        throw TDatabase_Error(Lang_Text(QStringLiteral(u"لا يوجد أي مجلد بيانات في \"%1\"."),
                                        QStringLiteral("There is no data folder in \"%1\"."))
                                  .arg(QDir::toNativeSeparators(Data_Root_Path)));
    Load_Settings(Data_Module, folders);
    ComboBox_Data->setCurrentIndex(ComboBox_Data->findText(Data_Folder_Name));

    Application_Version = Clock_Bars->Status_Bar()->Panel_Text(0);
    Is_Form_English = false;
    // The link's own messages would come from the worker; the window shows its outcome instead.
    USB_Quiet_Mode = true;

    try {
        db = std::make_unique<TRemarks>(Data_Module, Prompts, &Desktop);
        Sound_Delay = db->Get_Sound_Delay();
        Edit_Ip->setText(db->Get_IP());
    } catch (...) {
        // No store may outlive a connection that failed under it.
        db.reset();
        throw;
    }
    Files_Progress_Bar = std::make_unique<TWidget_Progress>(ProgressBar_files);
    Files_Progress_Label = std::make_unique<TWidget_Progress>(Label_ProgressFiles);
    db->Progress_bar = Files_Progress_Bar.get();
    db->Label_Progress = Files_Progress_Label.get();
    Form_Profile = new TForm_Profile(*db, Prompts, this);
    Form_CheckList = new TForm_CheckList(*DBGrid1, *db, Prompts, this);
    // A new delay re-filters the list, so that the end times it shows include it at once.
    Form_Config = new TForm_Config(*db, [this] { CheckBox_AllOutputClick(); }, this);
    connect(Form_Config->Button_Ok, &QPushButton::clicked, Form_Config,
            [this] { Run_Reporting_Errors([this] { Form_Config->Button_OkClick(); }); });
    const QVector<bool> shown = Grid_Column_Visibility(db->Read_GridColumns_State());
    for (int column = 0; column < shown.size(); ++column) {
        DBGrid1->setColumnHidden(column, !shown[column]);
        // The grid forgets the width of a column hidden since construction; a stored row
        // that shows one gives it its designed width.
        if (shown[column])
            DBGrid1->setColumnWidth(column, Grid_Columns()[column].Width);
    }

    Alarm_Editor->Fill_Choices();

    Apply_Language();
}

void TForm_Alarm::Form_Show()
{
    // A database that fails here is reported, and the window still opens: the operator
    // can then switch to another data folder.
    Run_Reporting_Errors([this] { Refresh_Alarm_Tables(); });
    Do_Search = true;
    Run_Reporting_Errors([this] { CheckBox1Click(); });
    Close_Editor();
    List_Filters->Show_Everything();
    Keep_Busy_State();
    if (!Data_Folder_Path.isEmpty()) {
        const QString profiles = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles"));
        // A failure is reported by the work that writes into the folder.
        if (!QDir(profiles).exists())
            QDir().mkpath(profiles);
    }
    Panel_Main->show();
    Form_Resize();
    Panel_Main->setFocus();
}

void TForm_Alarm::Form_Destroy()
{
    if (Destroy_Done)
        return;
    Destroy_Done = true;
    if (db) {
        const std::unique_ptr<TRemarks> store = std::move(db);
        store->Set_IP(Edit_Ip->text());
    }
}

void TForm_Alarm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is not shown anew: no refresh then.
    if (!event->spontaneous())
        Form_Show();
    // Once shown the window is an ordinary one that the operator moves and sizes; a
    // Qt window already is, so activation has nothing to undo.
}

void TForm_Alarm::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the program: a running job is asked to stop rather than
    // run on through the timeouts of a clock that may no longer answer.
    Jobs->Request_Stop();
    try {
        Form_Destroy();
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text);
    }
    QWidget::closeEvent(event);
}

void TForm_Alarm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void TForm_Alarm::paintEvent(QPaintEvent*)
{
    if (bg.isNull())
        return;
    QPainter painter(this);
    for (int left = 0; left < width(); left += bg.width()) {
        for (int top = 0; top < height(); top += bg.height())
            painter.drawPixmap(left, top, bg);
    }
}

void TForm_Alarm::Run_Reporting_Errors(const std::function<void()>& work)
{
    // Qt lets no exception through its event loop: the toolkit's error box is this one.
    try {
        work();
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
    } catch (const std::exception& error) {
        Prompts.Show_Message(TMessage_Kind::Error, QString::fromLocal8Bit(error.what()));
    }
}

void TForm_Alarm::Connect_Click(QPushButton* button, void (TForm_Alarm::*handler)())
{
    Connect_Signal(button, &QPushButton::clicked, handler);
}

// ---- Hooks ----

void TForm_Alarm::CheckBox_AllClick()
{
    // Ticking every day box would refresh the list once per box; hold the refresh back
    // and run it once at the end.
    Do_Search = false;
    List_Filters->Follow_All_Days();
    Do_Search = true;
    CheckBox1Click();
}

void TForm_Alarm::CheckBox_AllOutputClick()
{
    Do_Search = false;
    List_Filters->Follow_All_Outputs();
    Do_Search = true;
    CheckBox1Click();
}
