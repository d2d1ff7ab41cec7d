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

    // A stretch without any frame (zeros, here a hole in a sparse file) is not sound: a
    // short one inside a sound is passed over, a long one ends the sound where it starts,
    // and a file that is nothing else is no sound at all.
    void Stretches_Without_Frames_data()
    {
        QTest::addColumn<QList<qint64>>("parts");  // > 0: the fixture; < 0: that many zero bytes
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        const qint64 mib = qint64(1) << 20;
        QTest::newRow("sound, 1 MiB of zeros, sound") << QList<qint64>{1, -mib, 1} << 3000 << 3300;
        QTest::newRow("sound, then 300 MiB of zeros") << QList<qint64>{1, -300 * mib} << 1500 << 1650;
        QTest::newRow("300 MiB of zeros") << QList<qint64>{-300 * mib} << 0 << 0;
    }

    void Stretches_Without_Frames()
    {
        QFETCH(QList<qint64>, parts);
        QFETCH(int, least);
        QFETCH(int, most);
        QTemporaryDir dir;
        QFile sound(TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")));
        QVERIFY(sound.open(QIODevice::ReadOnly));
        const QByteArray tone = sound.readAll();
        QFile file(dir.filePath(QStringLiteral("gaps.mp3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const qint64 part : parts) {
            if (part > 0)
                QCOMPARE(file.write(tone), tone.size());
            else
                QVERIFY(file.seek(file.pos() - part) && file.resize(file.pos()));
        }
        file.close();
        const int length = Measure_Sound_Length_Ms(file.fileName());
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
