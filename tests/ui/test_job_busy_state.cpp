// One clock job at a time, whatever the window does meanwhile: a slow simulated clock
// keeps a programming run going while the operator switches the language, the table and
// the data folder, prepares sound files or presses programming again.

#include "window_fixture.h"

#include "support/fixtures.h"
#include "support/simulator_thread.h"
#include "core/program_values.h"
#include "device/clock_job_runner.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int Job_Timeout_Ms = 30000;

// Long enough that every step of a test happens while the run still goes: each of the
// run's five frames is answered this late.
TSimulator_Options Slow_Clock()
{
    TSimulator_Options options;
    options.Delay_Ms = 1000;
    return options;
}

// Two tables, three alarms on every weekday: a run of five frames.
struct TRunning_Fixture : TWindow_Fixture
{
    explicit TRunning_Fixture(const TSimulator_Options& options) : TWindow_Fixture(false), Clock(options)
    {
        First_Table = Add_Table(QStringLiteral("Term 1"));
        Second_Table = Add_Table(QStringLiteral("Term 2"));
        Add_Alarm(First_Table, QTime(7, 0));
        Add_Alarm(First_Table, QTime(8, 0));
        Add_Alarm(Second_Table, QTime(9, 0));
        Refresh();
        Window->Clock_Link.Port = Clock.Port();
        Window->Clock_Link.Read_Timeout_Ms = 5000;
        Side_Of(*Window).Edit_Ip->setText(QStringLiteral("127.0.0.1"));
    }

    bool Busy() const
    {
        return !Side_Of(*Window).Button_Programming->isEnabled() && !Side_Of(*Window).Button_SetTimeDate->isEnabled()
               && !Side_Of(*Window).Button_CreatingFiles->isEnabled();
    }
    // The busy state as the operator sees it: the three buttons wait, the data progress shows.
    void Verify_Busy(const QString& wait, const QString& progress_label) const
    {
        QVERIFY(Busy());
        for (const QPushButton* button : {Side_Of(*Window).Button_Programming, Side_Of(*Window).Button_SetTimeDate,
                                          Side_Of(*Window).Button_CreatingFiles})
            QCOMPARE(button->text(), wait);
        QVERIFY(List_Of(*Window).ProgressBar_Data->isVisibleTo(Window.get()));
        QVERIFY(List_Of(*Window).Label_ProgressData->isVisibleTo(Window.get()));
        QCOMPARE(List_Of(*Window).Label_ProgressData->text(), progress_label);
    }
    QString Sounds() const { return Root + QStringLiteral("Default/Profiles/Sounds"); }
    int Log_Lines_With(const QString& part) const
    {
        int count = 0;
        for (const QString& line : Clock.Log())
            count += line.contains(part) ? 1 : 0;
        return count;
    }

    TSimulator_Thread Clock;
    int First_Table = -1;
    int Second_Table = -1;
};

}  // namespace

class TTest_Job_Busy_State : public QObject
{
    Q_OBJECT

private slots:
    void language_switch_mid_run_keeps_one_run()
    {
        TRunning_Fixture fixture(Slow_Clock());
        TForm_Alarm& window = *fixture.Window;
        fixture.Click("Button_Programming");
        QVERIFY(fixture.Busy());
        // A file the run's preparation did not make: it stays unless the folder is rebuilt.
        const QString marker = fixture.Sounds() + QStringLiteral("/010/marker");
        Write_File(marker, "marker");

        fixture.Click("ButtonGroup_Language_Ar");
        fixture.Verify_Busy(QStringLiteral(u"يرجى الانتظار"), QStringLiteral(u"إرسال البيانات إلى الساعة"));
        // Pressed again: by the mouse the disabled button does nothing; called as its
        // handler the command is refused before anything is prepared.
        fixture.Click("Button_Programming");
        window.Button_ProgrammingClick();
        window.Button_SetTimeDateClick();
        QVERIFY(window.Jobs->Is_Running());
        fixture.Verify_Busy(QStringLiteral(u"يرجى الانتظار"), QStringLiteral(u"إرسال البيانات إلى الساعة"));

        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);
        const QString refused = QStringLiteral(u"لا تزال عملية مع الساعة قيد التنفيذ. انتظر حتى تنتهي ثم أعد المحاولة.");
        const QStringList messages = fixture.Prompts.Messages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.mid(0, 2), (QStringList{refused, refused}));
        // Begun in English, ended in Arabic: the end speaks the language of its moment.
        QVERIFY2(messages[2].startsWith(QStringLiteral(u"     تمت عملية البرمجة بنجاح لبيانات\rDefault\r")), qPrintable(messages[2]));
        QCOMPARE(Side_Of(window).Button_Programming->text(), QStringLiteral(u"برمجة الساعة"));
        QCOMPARE(Side_Of(window).Button_CreatingFiles->text(), QStringLiteral(u"تشكيل الملفات الصوتية"));
        QVERIFY(!List_Of(window).ProgressBar_Data->isVisibleTo(&window));
        // One session reached the clock, in order, and the prepared folder was made once.
        QCOMPARE(fixture.Log_Lines_With(QStringLiteral("inquiry ok")), 1);
        QCOMPARE(fixture.Log_Lines_With(QStringLiteral("confirmation ok")), 1);
        QCOMPARE(fixture.Log_Lines_With(QStringLiteral("out of order")), 0);
        QVERIFY(QFileInfo::exists(marker));
        QCOMPARE(fixture.Dialer.Asked(), QStringList{QStringLiteral("127.0.0.1")});
    }

    void folder_and_preparation_refused_mid_run()
    {
        TRunning_Fixture fixture(Slow_Clock());
        TForm_Alarm& window = *fixture.Window;
        Make_Data_Root(fixture.Root, {QStringLiteral("Other")});
        Side_Of(window).ComboBox_Data->clear();
        Side_Of(window).ComboBox_Data->addItems({QStringLiteral("Default"), QStringLiteral("Other")});
        Side_Of(window).ComboBox_Data->setCurrentIndex(0);
        fixture.Click("Button_Programming");
        const QString marker = fixture.Sounds() + QStringLiteral("/010/marker");
        Write_File(marker, "marker");
        const QString wait = QStringLiteral("Please, Wait ...");
        const QString progress = QStringLiteral("Send Data to Device");

        // A table change refreshes the list, never the busy state.
        const int second_table = Side_Of(window).ComboBox_Groups->findData(fixture.Second_Table);
        Side_Of(window).ComboBox_Groups->setCurrentIndex(second_table);
        emit Side_Of(window).ComboBox_Groups->activated(second_table);
        QCOMPARE(window.Group_ID, fixture.Second_Table);
        fixture.Verify_Busy(wait, progress);
        // Each of these would change the job's data folder under it; none asks a question.
        Side_Of(window).ComboBox_Data->setCurrentIndex(1);
        window.ComboBox_DataClick();
        QCOMPARE(Side_Of(window).ComboBox_Data->currentText(), QStringLiteral("Default"));
        window.Button_DataRenameClick();
        window.Button_DataDeleteClick();
        window.Button_DataImportClick();
        window.Button_CreatingFilesClick();
        window.Button_GenerateTextClick();
        QVERIFY(window.Jobs->Is_Running());
        fixture.Verify_Busy(wait, progress);
        const QString refused = QStringLiteral("A job with the clock is still running. Wait until it ends, then try again.");
        QCOMPARE(fixture.Prompts.Messages(), QStringList(6, refused));
        QCOMPARE(Data_Folder_Name, QStringLiteral("Default"));
        QVERIFY(QFileInfo::exists(marker));
        QVERIFY(fixture.Desktop.Opened.isEmpty());

        // The core refuses a second job whoever asks.
        TClock_Job_Input second;
        second.Address = QStringLiteral("127.0.0.1");
        second.Port = fixture.Clock.Port();
        second.Dialer = &fixture.Dialer;
        QVERIFY(!window.Jobs->Start(second));

        QTRY_VERIFY_WITH_TIMEOUT(!fixture.Busy(), Job_Timeout_Ms);
        QCOMPARE(fixture.Prompts.Messages().size(), 7);
        QVERIFY(fixture.Prompts.Messages().last().startsWith(QStringLiteral("Process done successfully to the data of : \rDefault\r")));
        QCOMPARE(fixture.Log_Lines_With(QStringLiteral("confirmation ok")), 1);
        QCOMPARE(fixture.Log_Lines_With(QStringLiteral("inquiry ok")), 1);
        // Free again: the folder switch goes through now.
        Side_Of(window).ComboBox_Data->setCurrentIndex(1);
        window.ComboBox_DataClick();
        QCOMPARE(Data_Folder_Name, QStringLiteral("Other"));
        QVERIFY(QFileInfo::exists(marker));
    }
};

QTEST_MAIN(TTest_Job_Busy_State)
#include "test_job_busy_state.moc"
