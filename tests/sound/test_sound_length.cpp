// Play lengths of the sounds an alarm can carry.

#include "sound/sound_length.h"
#include "support/fixtures.h"
#include "support/store_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

class TTest_Sound_Length : public QObject
{
    Q_OBJECT

private slots:
    void Length_In_Milliseconds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        // The MP3 has no length header, so its packets are counted; encoders pad a few frames.
        QTest::newRow("mp3 without length header") << "tone_1500ms.mp3" << 1500 << 1600;
        QTest::newRow("wma") << "tone_2000ms.wma" << 2000 << 2100;
    }

    void Length_In_Milliseconds()
    {
        QFETCH(QString, file);
        QFETCH(int, least);
        QFETCH(int, most);
        const int length = Measure_Sound_Length_Ms(TStore_Fixture::Fixture_File(file));
        QVERIFY2(length >= least && length <= most, qPrintable(QString::number(length)));
    }

    void Unreadable_Files_Measure_Zero()
    {
        QTemporaryDir dir;
        Write_File(dir.filePath(QStringLiteral("text.mp3")), "this is not a sound");
        QCOMPARE(Measure_Sound_Length_Ms(dir.filePath(QStringLiteral("text.mp3"))), 0);
        QCOMPARE(Measure_Sound_Length_Ms(dir.filePath(QStringLiteral("missing.wma"))), 0);
        QCOMPARE(Measure_Sound_Length_Ms(QString()), 0);
    }
};

QTEST_GUILESS_MAIN(TTest_Sound_Length)
#include "test_sound_length.moc"
