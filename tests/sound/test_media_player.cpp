// The preview player: which files it takes, what it holds, and how it tells of a file
// that fails only once it plays.

#include "sound/media_player.h"
#include "sound/sound_length.h"
#include "support/fixtures.h"
#include "support/sound_fixtures.h"
#include "support/store_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TTest_Media_Player : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Use_Null_Audio_Sink(); }

    void Open_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::newRow("mp3") << TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")) << true;
        QTest::newRow("wma") << TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma")) << true;
        QTest::newRow("missing file") << QStringLiteral("missing.mp3") << false;
        QTest::newRow("text named mp3") << QStringLiteral("text.mp3") << false;
        QTest::newRow("a folder") << QStringLiteral("folder.mp3") << false;
        QTest::newRow("empty path") << QString() << false;
    }

    // Refusal is decided at Open, so the window can say so at once.
    void Open()
    {
        QFETCH(QString, file);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        Write_File(dir.filePath(QStringLiteral("text.mp3")), "this is not a sound");
        QDir(dir.path()).mkdir(QStringLiteral("folder.mp3"));
        const QString path = file.isEmpty() || QFileInfo(file).isAbsolute() ? file : dir.filePath(file);

        TMedia_Player player;
        QCOMPARE(player.Open(path), opened);
        QCOMPARE(player.Mode(), opened ? TPlayer_Mode::Stopped : TPlayer_Mode::Not_Open);
        QCOMPARE(player.File_Name(), opened ? path : QString());
        QCOMPARE(player.Length_Ms(), opened ? qint64(Measure_Sound_Length_Ms(path)) : qint64(0));
        if (opened)
            QVERIFY(player.Length_Ms() > 0);
        QCOMPARE(player.Play(), opened);
        player.Stop();
    }

    void Opening_Closes_The_File_Held()
    {
        const QString tone = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const QString wma = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
        TMedia_Player player;
        QVERIFY(player.Open(tone));
        QVERIFY(player.Open(wma));
        QCOMPARE(player.File_Name(), wma);
        QCOMPARE(player.Length_Ms(), qint64(Measure_Sound_Length_Ms(wma)));
        // A failed open still let go of the file held before it.
        QVERIFY(!player.Open(tone + QStringLiteral(".missing")));
        QCOMPARE(player.Mode(), TPlayer_Mode::Not_Open);
        QCOMPARE(player.File_Name(), QString());
        QCOMPARE(player.Length_Ms(), qint64(0));
        QVERIFY(!player.Play());
    }

    // Pause, resume and stop belong to one mode each; anywhere else they change nothing.
    void Commands_Out_Of_Their_Mode_Do_Nothing()
    {
        TMedia_Player player;
        player.Pause();
        player.Resume();
        player.Stop();
        player.Close();
        QCOMPARE(player.Mode(), TPlayer_Mode::Not_Open);
        QVERIFY(player.Open(TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"))));
        player.Pause();
        QCOMPARE(player.Mode(), TPlayer_Mode::Stopped);
        player.Resume();
        QCOMPARE(player.Mode(), TPlayer_Mode::Stopped);
        player.Close();
        QCOMPARE(player.Mode(), TPlayer_Mode::Not_Open);
        QCOMPARE(player.File_Name(), QString());
    }

    // A file libavformat reads can still be one the player cannot decode: it tells once
    // it is asked to play, and a second Play fails at once.
    void A_File_That_Fails_In_Play_Is_Reported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("silence.mp3"));
        QVERIFY(Write_Undecodable_Sound(path));
        TMedia_Player player;
        QSignalSpy failed(&player, &TMedia_Player::Play_Failed);
        QVERIFY(player.Open(path));
        QCOMPARE(player.Length_Ms(), qint64(500));
        QVERIFY(player.Play());
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QVERIFY(!player.Play());
        QCOMPARE(player.File_Name(), path);
        QCOMPARE(failed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TTest_Media_Player)
#include "test_media_player.moc"
