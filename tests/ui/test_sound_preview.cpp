// Sound preview on the main window: choosing and measuring a sound in the editor,
// playing and pausing the list's alarm, the outside audio editor, and letting go of a
// sound that is about to be replaced or deleted.

#include "window_fixture.h"

#include "support/fixtures.h"
#include "support/sound_fixtures.h"
#include "support/store_fixture.h"
#include "sound/sound_length.h"
#include "ui/media_player_bar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

const QString Unsupported_Arabic = QStringLiteral(u"صيغة الملف غير مدعومة ...لا يمكن تشغيله داخلياً من خلال البرنامج");
const QString Unsupported_English = QStringLiteral("File type not supported.");
const QString Cannot_Play_Arabic = QStringLiteral(u"لا يمكن تشغيل الملف ... قد تكون صيغة الملف غير مدعومة");
const QString Cannot_Play_English = QStringLiteral("File can not be played ... file extension not supported");

QString Tone()
{
    return TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
}

// A copy of the test tone under another name.
QString Copy_Tone(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::copy(Tone(), path);
    return path;
}

// The editor opened to add an alarm, as the operator opens it.
void Open_Editor(TWindow_Fixture& fixture)
{
    fixture.Add_Table(QStringLiteral("Term 1"));
    fixture.Refresh();
    fixture.Click("Button_Add");
}

// One alarm in the list, with the test tone as its stored sound; returns that sound.
QString List_One_Alarm(TWindow_Fixture& fixture)
{
    fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term 1")), QTime(7, 0));
    fixture.Refresh();
    return fixture.Window->db->Sound_File();
}

void Double_Click_First_Row(QTableView* grid)
{
    int column = 0;
    while (grid->isColumnHidden(column))
        ++column;
    const QRect cell = grid->visualRect(grid->model()->index(0, column));
    // What a mouse sends for a double click; QTest's own double click sends only the
    // second press, which a view takes for a first one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class TTest_Sound_Preview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Use_Null_Audio_Sink(); }

    void Cancel_In_The_File_Dialog_Changes_Nothing()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        Open_Editor(fixture);
        Editor_Of(window).Edit_FileName->setText(QStringLiteral("/sounds/old.mp3"));
        Editor_Of(window).Edit_Description->setText(QStringLiteral("old"));
        window.Alarm_Editor->Set_Sound_Duration(2600);
        window.Replace_File = false;
        fixture.Prompts.Answer_Path(QString());

        fixture.Click("Button_Browse");

        QCOMPARE(Editor_Of(window).Edit_FileName->text(), QStringLiteral("/sounds/old.mp3"));
        QCOMPARE(Editor_Of(window).Edit_Description->text(), QStringLiteral("old"));
        QCOMPARE(window.Alarm_Editor->Sound_Duration(), 2600);
        QVERIFY(!window.Replace_File);
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QCOMPARE(fixture.Prompts.Asked[0].Kind, TScripted_Prompts::TKind::Open_File);
    }

    void Chosen_Sound_Fills_The_Editor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("extension in capitals") << "Bell.MP3" << "Bell";
        QTest::newRow("extension inside the name as well") << "a.mp3.b.mp3" << "a.b";
        QTest::newRow("other points stay") << "Adhan.Fajr.wma" << "Adhan.Fajr";
    }

    void Chosen_Sound_Fills_The_Editor()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Open_Editor(fixture);
        const QString path = Copy_Tone(fixture.Dir, name);
        fixture.Prompts.Answer_Path(path);

        fixture.Click("Button_Browse");

        QVERIFY(window.Replace_File);
        QCOMPARE(Editor_Of(window).Edit_FileName->text(), path);
        QCOMPARE(window.Alarm_Editor->Sound_Duration(), Measure_Sound_Length_Ms(Tone()));
        QCOMPARE(Editor_Of(window).Label_Audio_Duration->text(), QStringLiteral("00:00:02"));
        QCOMPARE(Editor_Of(window).Edit_Description->text(), description);
        QVERIFY(Editor_Of(window).Edit_Description->hasFocus());
        // The measured file stays loaded, so the editor's own buttons play it.
        QCOMPARE(Editor_Of(window).MediaPlayer_AddEdit->File_Name(), path);
        QVERIFY(fixture.Find<QToolButton>("MediaPlayer_AddEdit_Play")->isEnabled());
        QCOMPARE(fixture.Prompts.Messages(), QStringList());
    }

    // The clock takes MP3 and WMA files by their names; a name typed past the dialog's
    // filter is refused and the editor keeps what it had.
    void Files_Not_Named_As_Sounds_Are_Refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a real sound named .txt") << "Bell.txt";
        QTest::newRow("no extension") << "Bell";
    }

    void Files_Not_Named_As_Sounds_Are_Refused()
    {
        QFETCH(QString, name);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        Open_Editor(fixture);
        Editor_Of(window).Edit_Description->setText(QStringLiteral("old"));
        window.Alarm_Editor->Set_Sound_Duration(2600);
        window.Replace_File = false;
        fixture.Prompts.Answer_Path(Copy_Tone(fixture.Dir, name));

        fixture.Click("Button_Browse");

        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("The file \"%1\" is not an MP3 or WMA sound file.").arg(name)});
        QVERIFY(Editor_Of(window).Edit_FileName->text().isEmpty());
        QCOMPARE(Editor_Of(window).Edit_Description->text(), QStringLiteral("old"));
        QCOMPARE(window.Alarm_Editor->Sound_Duration(), 2600);
        QVERIFY(!window.Replace_File);
    }

    void Unreadable_Sound_Measures_Zero_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("message");
        QTest::newRow("Arabic") << true << Unsupported_Arabic;
        QTest::newRow("English") << false << Unsupported_English;
    }

    // The operator is told, and may still store the alarm with a length of 0.
    void Unreadable_Sound_Measures_Zero()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, message);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        Open_Editor(fixture);
        window.Alarm_Editor->Set_Sound_Duration(2600);
        const QString path = fixture.Dir.filePath(QStringLiteral("noise.mp3"));
        Write_File(path, "this is not a sound");
        fixture.Prompts.Answer_Path(path);

        fixture.Click("Button_Browse");

        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(window.Alarm_Editor->Sound_Duration(), 0);
        QVERIFY(window.Replace_File);
        QCOMPARE(Editor_Of(window).Edit_FileName->text(), path);
        QCOMPARE(Editor_Of(window).Edit_Description->text(), QStringLiteral("noise"));
        QCOMPARE(Editor_Of(window).MediaPlayer_AddEdit->Mode(), TPlayer_Mode::Not_Open);
    }

    // The sound opens and measures well, and fails only when the editor's Play button plays it.
    void Editor_Play_Button_Reports_A_Sound_That_Cannot_Play()
    {
        TWindow_Fixture fixture(false);
        Open_Editor(fixture);
        const QString path = fixture.Dir.filePath(QStringLiteral("silence.mp3"));
        QVERIFY(Write_Undecodable_Sound(path));
        fixture.Prompts.Answer_Path(path);
        fixture.Click("Button_Browse");
        QCOMPARE(fixture.Window->Alarm_Editor->Sound_Duration(), 500);
        QCOMPARE(fixture.Prompts.Messages(), QStringList());

        fixture.Click("MediaPlayer_AddEdit_Play");

        QTRY_COMPARE_WITH_TIMEOUT(fixture.Prompts.Messages(), QStringList{Cannot_Play_English}, 20000);
    }

    void Missing_Stored_Sound_Cannot_Play_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("double_click");
        QTest::addColumn<QString>("message");
        QTest::newRow("double-click, Arabic") << true << true << Cannot_Play_Arabic;
        QTest::newRow("Play in the pop-up menu, English") << false << false << Cannot_Play_English;
    }

    void Missing_Stored_Sound_Cannot_Play()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, double_click);
        QFETCH(QString, message);
        TWindow_Fixture fixture(arabic);
        TForm_Alarm& window = *fixture.Window;
        const QString stored = List_One_Alarm(fixture);
        QVERIFY(QFile::remove(stored));

        if (double_click)
            Double_Click_First_Row(List_Of(window).DBGrid1);
        else
            List_Of(window).N_Play->trigger();

        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(List_Of(window).MediaPlayer_Play->Mode(), TPlayer_Mode::Not_Open);
    }

    // Plays for real, at real speed, into the null sink. The media framework starts its
    // pipeline on threads of its own: on a loaded machine the first position can take
    // longer than QTRY's default five seconds to arrive, so the waits are longer. Now and
    // then (two CI runs in ten, never on a quiet machine) a new pipeline does not start at
    // all; the operator double-clicks again, and so does the test, once.
    void Pause_And_Resume_The_Listed_Sound()
    {
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const QString stored = List_One_Alarm(fixture);
        TMedia_Player_Bar& player = *List_Of(window).MediaPlayer_Play;

        Double_Click_First_Row(List_Of(window).DBGrid1);
        QCOMPARE(player.File_Name(), stored);
        QCOMPARE(player.Mode(), TPlayer_Mode::Playing);
        if (!QTest::qWaitFor([&player] { return player.Position_Ms() > 0; }, 10000)) {
            qWarning("the first pipeline did not start in 10 s; double-clicking again");
            Double_Click_First_Row(List_Of(window).DBGrid1);
            QCOMPARE(player.Mode(), TPlayer_Mode::Playing);
        }
        QTRY_VERIFY_WITH_TIMEOUT(player.Position_Ms() > 0, 20000);

        List_Of(window).N_Stop->trigger();
        QCOMPARE(player.Mode(), TPlayer_Mode::Paused);
        const qint64 paused_at = player.Position_Ms();

        List_Of(window).N_Stop->trigger();
        QCOMPARE(player.Mode(), TPlayer_Mode::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(player.Position_Ms() > paused_at, 20000);
        // The sound plays to its end and the file stays held.
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), TPlayer_Mode::Stopped, 20000);
        QCOMPARE(player.File_Name(), stored);

        List_Of(window).N_Stop->trigger();
        QCOMPARE(player.Mode(), TPlayer_Mode::Stopped);
        QCOMPARE(fixture.Prompts.Messages(), QStringList());
    }

    void Audio_Editor_data()
    {
        QTest::addColumn<bool>("beside_the_program");
        QTest::addColumn<bool>("on_the_path");
        QTest::addColumn<QString>("started");
        QTest::newRow("beside the program, before the PATH") << true << true << "program/Audacity/audacity";
        QTest::newRow("on the PATH only") << false << true << "bin/audacity";
        QTest::newRow("nowhere: nothing, no message") << false << false << "";
    }

    void Audio_Editor()
    {
        QFETCH(bool, beside_the_program);
        QFETCH(bool, on_the_path);
        QFETCH(QString, started);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        Open_Editor(fixture);
        const QString program = fixture.Dir.filePath(QStringLiteral("program/Audacity/audacity"));
        const QString on_path = fixture.Dir.filePath(QStringLiteral("bin/audacity"));
        for (const auto& [wanted, path] : {std::pair{beside_the_program, program}, std::pair{on_the_path, on_path}}) {
            if (!wanted)
                continue;
            Write_File(path, "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        window.Program_Folder = fixture.Dir.filePath(QStringLiteral("program"));
        QDir().mkpath(fixture.Dir.filePath(QStringLiteral("bin")));
        const QByteArray old_path = qgetenv("PATH");
        qputenv("PATH", fixture.Dir.filePath(QStringLiteral("bin")).toLocal8Bit());

        fixture.Click("SpeedButton1");
        qputenv("PATH", old_path);

        // The recording desktop writes the program and its (no) arguments.
        QCOMPARE(fixture.Desktop.Started,
                 started.isEmpty() ? QStringList() : QStringList{fixture.Dir.filePath(started) + QLatin1Char(' ')});
        QCOMPARE(fixture.Prompts.Asked.size(), 0);
    }

    void Release_Lets_Go_Of_The_Same_File_Only_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<bool>("released");
        QTest::newRow("the same path") << "bell.mp3" << true;
        QTest::newRow("another spelling of it") << "sub/../bell.mp3" << true;
        QTest::newRow("a link to it") << "link.mp3" << true;
        QTest::newRow("another file") << "other.mp3" << false;
    }

    void Release_Lets_Go_Of_The_Same_File_Only()
    {
        QFETCH(QString, spelling);
        QFETCH(bool, released);
        TWindow_Fixture fixture(false);
        TForm_Alarm& window = *fixture.Window;
        const QString held = Copy_Tone(fixture.Dir, QStringLiteral("bell.mp3"));
        Copy_Tone(fixture.Dir, QStringLiteral("other.mp3"));
        QDir(fixture.Dir.path()).mkdir(QStringLiteral("sub"));
        QFile::link(held, fixture.Dir.filePath(QStringLiteral("link.mp3")));
        QVERIFY(List_Of(window).MediaPlayer_Play->Open(held));

        window.Release_Sound_File(fixture.Dir.filePath(spelling));

        QCOMPARE(List_Of(window).MediaPlayer_Play->Mode(), released ? TPlayer_Mode::Not_Open : TPlayer_Mode::Stopped);
    }
};

QTEST_MAIN(TTest_Sound_Preview)
#include "test_sound_preview.moc"
