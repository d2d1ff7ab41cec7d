#pragma once
// The main window: the top bar with the day-and-time display and the language
// buttons, the list view with its side bar, the alarm editor, and the status bar.
// It owns the store object for its whole life. It is composed of parts that make and
// lay out their own controls: TClock_Bars (clock_bars.h), TSide_Panel (side_panel.h)
// with TAlarm_List_Filters (alarm_list_filters.h), TAlarm_List_Panel
// (alarm_list_panel.h) and TAlarm_Editor (alarm_editor.h). The window's handlers are
// the seams between them; they live in files by concern: form_alarm.cpp (life cycle),
// form_alarm_layout.cpp (composition and the layout pass), form_alarm_clock.cpp,
// form_alarm_busy.cpp and form_alarm_language.cpp; the alarm-table buttons in
// form_alarm_tables.cpp, and the clock's commands in form_alarm_sound_files.cpp,
// form_alarm_wireless.cpp and form_alarm_jobs.cpp; the keys of the daily actions in
// form_alarm_keys.cpp.

#include "ui/alarm_editor.h"
#include "ui/alarm_list_filters.h"
#include "ui/alarm_list_panel.h"
#include "ui/clock_bars.h"
#include "ui/side_panel.h"
#include "reports/week_timetable.h"
#include "store/remarks.h"
#include "schedule/clock_changes.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QPushButton;
class QTimer;

class TClock_Dialer;
class TClock_Job_Runner;
class TDesktop;
class TForm_DataModule;
class TForm_CheckList;
class TForm_Config;
class TForm_DayView;
class TForm_History;
class TForm_Location;
class TForm_DateConfig;
class TForm_Profile;
class TFtdi_Driver;
class TPanel;
class TProgress_Indicator;
class TPrompts;
class TTime_Source;
class TWidget_Progress;
struct TClock_Job_Input;
struct TClock_Job_Outcome;
enum class TJob_Kind : std::uint8_t;

// Where the clock's wireless link connects and how long it waits. The product's values
// are the defaults; tests point the port at a simulated clock and shorten the waits.
struct TClock_Link_Settings
{
    quint16 Port = 5566;
    int Connect_Timeout_Ms = 3000;
    int Read_Timeout_Ms = 2000;
    // What dials the clock's address; null means the network's own. Tests hand in one
    // that never leaves the machine.
    const TClock_Dialer* Dialer = nullptr;
};

// The window's handlers reach the side panel's and the list panel's controls by the
// controls' own names: those parts hand them over as they are composed. The alarm editor
// and the list's filters keep theirs, and are reached through their own methods and signals.
class TForm_Alarm : public QWidget,
                    private TSide_Panel_Controls,
                    private TAlarm_List_Controls
{
    Q_OBJECT
public:
    TForm_Alarm(TForm_DataModule& data_module, TPrompts& prompts, TDesktop& desktop, const TTime_Source& time_source,
                QWidget* parent = nullptr);
    ~TForm_Alarm() override;

    // ---- Fields ----
    QString Application_Version;
    std::int32_t Group_ID = -1;
    // The one-second clock, created by the start timer once a whole second is near.
    QTimer* Timer_Sound = nullptr;
    bool Is_In_Edit_Mode = false;
    bool Replace_File = false;
    bool Do_Search = false;
    bool Send_Succeded = false;
    bool Is_Form_English = false;
    std::unique_ptr<TRemarks> db;
    // Data frames of the image being sent plus the three frames around them.
    int Frame_Total = 3;
    TClock_Link_Settings Clock_Link;
    // Starts every clock job and refuses a second one while one runs.
    TClock_Job_Runner* Jobs = nullptr;
    // The program's own folder, where a bundled audio editor is looked for.
    QString Program_Folder;
    // The folder whose Profiles receives the image's text dump: Program_Data_Folder(), the
    // program's own folder or, for an installed program, the user's data location.
    QString Dump_Folder;

    // ---- Dialogs, created with the window ----
    TForm_Profile* Form_Profile = nullptr;
    TForm_DateConfig* Form_DateConfig = nullptr;
    TForm_CheckList* Form_CheckList = nullptr;
    TForm_Config* Form_Config = nullptr;
    TForm_Location* Form_Location = nullptr;
    TForm_DayView* Form_DayView = nullptr;
    TForm_History* Form_History = nullptr;

    // ---- Life cycle ----
    // Lists the data folders, reads Config.ini, connects and creates the store, then
    // applies the language. Throws TDatabase_Error; the window then has no store.
    void Form_Create();
    // The window's full refresh; runs whenever the window is shown.
    void Form_Show();
    // Stores the clock's address and frees the store; runs once, on close or destruction.
    void Form_Destroy();
    // The layout pass: places what the layouts do not.
    void Form_Resize();

    // ---- Busy state ----
    void Before_Programming();
    void After_Programming();
    // A refresh leaves the busy state only when no clock job runs; while one runs the
    // state is shown again in the current language, its progress kept.
    void Keep_Busy_State();

    // ---- Clock ----
    void Timer_TempTimer();
    void Clock_Tick();
    void Update_Time_Display();

    // ---- Language ----
    void Apply_Language();
    void Set_Arabic_Captions();
    void Set_English_Captions();
    void ButtonGroup_LanguageItems0Click();
    void ButtonGroup_LanguageItems1Click();

    // ---- Hooks that later work fills ----
    // Fills ComboBox_Groups with the alarm tables and selects the active one.
    void Refresh_Alarm_Tables();
    // The list refresh.
    void CheckBox1Click();
    // Colours today's weekday column of the list.
    void Highlight_Today_Column();
    void CheckBox_AllClick();
    void CheckBox_AllOutputClick();

    // ---- Alarm editor (form_alarm_editor_rules.cpp) ----
    void Button_AddClick();
    void Button_EditClick();
    void Button_OkClick();
    void Button_CancelClick();
    void Clear_Editor();
    void Load_Alarm_To_Editor();
    void Open_Editor();
    void Close_Editor();

    // ---- Sound preview (form_alarm_sound.cpp) ----
    void Button_BrowseClick();
    // Milliseconds, 0 on failure (after telling the operator); the file stays open in
    // the editor's player.
    int Get_Sound_Length(const QString& path);
    void Play_Sound(const QString& path);
    void N_PlayClick();
    void N_StopClick();
    void SpeedButton1Click();
    // Before a stored sound is replaced or deleted: the list's player lets go of it when
    // it holds that file. Errors are ignored.
    void Release_Sound_File(const QString& path);

    // ---- Alarm list (form_alarm_list.cpp) ----
    void PopupMenu_MainPopup();
    void N_PriorityClick();
    void N_DisplayOffClick();
    void Button_DeleteClick();
    void Button_DeleteAllClick();
    // Opens the column chooser.
    void SpeedButton2Click();

    // ---- Export of the list (form_alarm_export.cpp) ----
    // The web page for Word: the export query's first 22 columns under the window's caption.
    void SpeedButton_WordClick();
    // The workbook: the export query's first 17 columns, opened unsaved.
    void SpeedButton5Click();
    // Asks for a file name, writes the page to it with ".doc" appended, and opens it with
    // the system's program for ".doc". A count below 1 or above the columns: all of them.
    void Export_To_Html(const QString& title, const QString& footer, const TQuery& query, int column_count);
    // Writes the workbook to a fresh temporary file and opens it with the system's
    // spreadsheet program; nothing when the result is closed or empty.
    void Export_To_Excel(const TQuery& query, int column_count);

    // ---- The printed week (form_alarm_print.cpp) ----
    // Opens the print preview of the selected table's week.
    void SpeedButton_PrintClick();
    // The timetables of the table `table_id` (-1: every table), for `week` when given.
    QVector<TWeek_Timetable> Week_Timetables(int table_id, std::optional<QDate> week);

    // ---- Data folders (form_alarm_folders.cpp) ----
    void ComboBox_DataClick();
    void Button_DataImportClick();
    void Button_DataExportClick();
    void Button_DataRenameClick();
    void Button_DataDeleteClick();
    // Backup of the current data folder into one .zip, and its restore as a new data
    // folder that then becomes current (form_alarm_backup.cpp).
    void Button_DataBackupClick();
    void Button_DataRestoreClick();
    // A folder copy of at least this many files shows its progress in a window of its own.
    int Copy_Progress_From_Files = 200;

    // ---- Alarm tables ----
    void Button_NewGroupClick();
    void Button_EditGroupClick();
    void Button_DeleteGroupClick();
    void Button_SortGroupClick();

    // ---- The clock ----
    void Button_CreatingFilesClick();
    void Button_GenerateTextClick();
    void BitBtn_ConnectClick();
    void Button_ProgrammingClick();
    void Button_SetTimeDateClick();
    // The end of every clock job, on this thread: the job's outcome becomes Device_Message
    // here, is shown, and is emptied.
    void On_Teminate_Thread(const TClock_Job_Outcome& outcome);
    // Opens the settings dialog.
    void Button2Click();
    void Button_LocationClick();
    void Button_DayViewClick();
    // The record of clock jobs, on its jobs page.
    void Button_HistoryClick();
    // A click on the status bar's clock state: what changed, by weekday.
    void StatusBar_MainClick(int panel);
    // Compares the tables with the clock's last programmed image now and shows the
    // outcome in the status bar (the window's changes ask for it through the timer, once
    // for many changes).
    void Refresh_Clock_State();
    void ComboBox_PanelNoChange(int index);
    // USB jobs go through this driver instead of the window's own libftdi1 driver; not owned.
    void Use_Usb_Driver(TFtdi_Driver* driver);

    // ---- The parts the window is built from ----
    // The top bar with the day-and-time display, and the status bar.
    TClock_Bars* Clock_Bars = nullptr;
    // The data folder, the alarm table with the list's filters, and the programming.
    TSide_Panel* Side_Panel = nullptr;
    // The list's filters and tools, in the side panel's alarm table panel.
    TAlarm_List_Filters* List_Filters = nullptr;
    // The grid with its menu, the progress strip and the alarm buttons.
    TAlarm_List_Panel* Alarm_List = nullptr;
    // Over the list while an alarm is added or changed.
    TAlarm_Editor* Alarm_Editor = nullptr;

    // What changed since the clock was programmed from this data folder, as last compared.
    TClock_Changes Clock_State;
    // What Clock_State was worked out from: the database's changes, the record and the
    // sound folders' stamps.
    QString Clock_State_Stamp;
    // Runs Refresh_Clock_State once after a burst of changes.
    QTimer* Clock_State_Timer = nullptr;

    // The start timer; gone once the one-second clock runs.
    QTimer* Timer_Temp = nullptr;
    QPixmap bg;

signals:
    // A failed rename or delete of the current data folder ends the program; the window
    // closes itself right after this.
    void Program_Ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Creates the parts in the designed places and takes over their controls.
    void Create_Parts();

    void Set_Captions(bool arabic);
    // Both language buttons: stores the choice and brings the window into it.
    void Switch_Language(bool arabic);
    // Moves every child of the coordinate-placed containers to its mirror position.
    void Mirror_Placed_Children();

    void Connect_Table_Handlers();
    void Connect_Editor_Handlers();
    void Connect_Sound_Handlers();
    void Connect_List_Handlers();
    void Connect_Export_Handlers();
    void Connect_Print_Handlers();
    // The keys of the daily actions (form_alarm_keys.cpp), and their buttons' tooltips
    // that name them.
    void Connect_Keys();
    void Set_Key_Tips(bool arabic);
    // Opens an exported file; when no program opens it, says where it was written.
    void Open_Exported_File(const QString& path);
    // Label_SearchResult: the number of alarms the list shows.
    void Show_Files_Count();
    // The pop-up menu's flag entries: the current alarm stays selected when still listed.
    void Toggle_Lesson_Flag(TLesson_Flag flag);
    void Connect_Clock_Handlers();
    void Connect_Folder_Handlers();
    // Saves Config.ini (unless the caller already did), reconnects to the current data
    // folder and refreshes the window.
    void Switch_Over(bool save_settings = true);
    // Reconnects the store to the current data folder's database and tidies its Songs.
    void Reopen_Store();
    // Lists the data folders again and selects `name` (the first when it is not listed).
    void Refill_Data_Folders(const QString& name);
    // A rename or delete failed: tells the operator, shows All_Data and ends the program.
    void End_After_Folder_Failure(const QString& text, const QString& remains);
    // Runs a folder copy with a progress window when the tree is large.
    void Copy_With_Progress(const QString& counted_tree, const std::function<void(TProgress_Indicator*)>& copy);
    // The same for a backup or restore, under the window title `title`, from `files` files on.
    void Run_With_Progress(int files, const QString& title, const std::function<void(TProgress_Indicator*)>& work);
    // Asks for the name of a new data folder (imported or restored), proposing `name`; false,
    // after telling the operator when the name is taken, when there is nothing to do.
    bool Ask_New_Folder_Name(QString& name);
    // Whether `name` may name a data folder; a refusal the operator would not guess is said.
    bool Accept_Folder_Name(const QString& name);
    // Makes the new data folder `name` current and switches over to it.
    void Switch_To_New_Folder(const QString& name);
    // Runs a handler's work; a database or file error reaches the operator as a message.
    void Run_Reporting_Errors(const std::function<void()>& work);
    void Connect_Click(QPushButton* button, void (TForm_Alarm::*handler)());
    // A part's signal runs a handler of the window, a database or file error told.
    template <class Part, class Signal>
    void Connect_Signal(Part* part, Signal signal, void (TForm_Alarm::*handler)())
    {
        connect(part, signal, this, [this, handler] { Run_Reporting_Errors([this, handler] { (this->*handler)(); }); });
    }
    // With no alarm table: tells the operator to create one and shows where; false then.
    bool Has_Alarm_Table();
    // Selects the entry of ComboBox_Groups that carries this table id.
    void Select_Group_Entry(int profile_id);
    // Shows the operator the table box, for a choice that needs a table.
    void Drop_Down_Groups();
    // Key filter of Edit_Ip; true when the key is consumed.
    bool Edit_IpKeyPress(const QKeyEvent* event);
    // Writes the image's text dump; the path written, or empty text after telling why not.
    QString Write_Data_Text(const QByteArray& image);
    // Everything a clock job reads, taken here on the window thread.
    TClock_Job_Input Job_Input(TJob_Kind kind);
    void Start_Job(const TClock_Job_Input& input);
    // Before a clock command does anything: refused (with the reason shown) while a job
    // runs, or when the wireless link's address is not an address.
    bool May_Start_Job();
    // Work that must not change the data folder under a running job: true, after telling
    // the operator, when it is refused.
    bool Refused_While_Job_Runs();
    // The date dialog has closed: the date and time are sent when the operator said OK.
    void Date_Dialog_Closed();
    void Connect_Clock_State_Handlers();
    // Asks for Refresh_Clock_State after the window's present work.
    void Refresh_Clock_State_Later();
    // The clock state in the status bar, in the current language.
    void Show_Clock_State();
    void Open_History(int page);
    // Records the job that ended; the operator's sentence when the record could not be
    // written, else empty.
    QString Record_Job(const TClock_Job_Outcome& outcome, const QString& shown_text);

    // The window's own containers: the main area holds the list view (side panel and
    // list) and, over it, the editor.
    TPanel* Panel_Main = nullptr;
    QWidget* Panel_View = nullptr;

    TForm_DataModule& Data_Module;
    TPrompts& Prompts;
    TDesktop& Desktop;
    const TTime_Source& Time_Source;
    std::unique_ptr<TWidget_Progress> Files_Progress_Bar;
    std::unique_ptr<TWidget_Progress> Files_Progress_Label;
    TFtdi_Driver* Usb_Driver = nullptr;
    std::unique_ptr<TFtdi_Driver> Own_Usb_Driver;
    bool Destroy_Done = false;
    // The running job's input, for the record at its end.
    std::unique_ptr<TClock_Job_Input> Running_Job;
    // The data folder that was current before the last switch, to go back to when the
    // chosen one's database does not open; empty when it is gone.
    QString Previous_Folder_Name;
};
