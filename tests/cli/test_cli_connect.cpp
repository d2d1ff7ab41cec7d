// jaras-cli's "connect": the connection test against a simulated clock and a closed port
// in both languages, the stored address as the default (never replaced by the fallback),
// and a port that is not one.

#include "cli_data_root.h"
#include "support/simulator_thread.h"

#include <QtTest>

namespace {

// Kept without the final newline, which the tests add themselves, so a missing or doubled line end
// in the output fails the comparison.
const QString Success_En = QStringLiteral("Connection done successfully");
const QString Success_Ar = QStringLiteral(u"نجحت عملية الاتصال مع المنتج");
// The command line has no address box to reset: it names the address tried, nothing more.
const QString Fail_En = QStringLiteral("Connection failed. Make sure of the right IP\nThe address tried was 127.0.0.1.");
const QString Fail_Ar = QStringLiteral(u"لم تنجح عملية الاتصال. تأكد من صحة عنوان الآيبي\nجرت محاولة الاتصال بالعنوان 127.0.0.1.");

}  // namespace

// Exit statuses told apart here: 0 for a clock reached, 1 for an attempt that failed, 2 for a
// command line that was refused.
class TTest_Cli_Connect : public QObject
{
    Q_OBJECT

private slots:
    void Reports_The_Outcome_data()
    {
        // Exactly one of out and err holds text in a row, and both are compared, so a message on
        // the wrong stream fails.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("clock_listens");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QTest::newRow("clock answers, English") << "en" << true << 0 << Success_En + '\n' << "";
        QTest::newRow("clock answers, Arabic") << "ar" << true << 0 << Success_Ar + '\n' << "";
        QTest::newRow("port closed, English") << "en" << false << 1 << "" << Fail_En + '\n';
        QTest::newRow("port closed, Arabic") << "ar" << false << 1 << "" << Fail_Ar + '\n';
    }

    void Reports_The_Outcome()
    {
        QFETCH(QString, lang);
        QFETCH(bool, clock_listens);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // The simulator runs in the closed-port rows too; what differs there is the port handed to
        // the command.
        TSimulator_Thread clock{TSimulator_Options()};
        const quint16 port = clock_listens ? clock.Port() : Closed_Port();
        // Port 0 would be refused as a wrong option with status 2, and the row would then fail for
        // a reason that has nothing to do with connecting.
        QVERIFY(port != 0);

        // With --ip no data folder is needed.
        const TCli_Result result = Run_Command_Line({QStringLiteral("--lang"), lang, QStringLiteral("connect"),
                                                     QStringLiteral("--ip"), QStringLiteral("127.0.0.1"),
                                                     QStringLiteral("--port"), QString::number(port)});
        QCOMPARE(result.Status, status);
        QCOMPARE(result.Out, out);
        QCOMPARE(result.Err, err);
    }

    void Takes_The_Stored_Address_And_Leaves_It()
    {
        TCli_Data_Root data;
        data.Rows(QStringLiteral("update config set config_value = '127.0.0.1' where id = 21"));
        TSimulator_Thread clock{TSimulator_Options()};
        // No --ip is passed, so the address has to come from the data folder, where row 21 of
        // config was just set.
        const auto connect_to = [&data](quint16 port) {
            return data.Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("connect"), QStringLiteral("--port"),
                             QString::number(port)});
        };

        // The attempt that succeeds and the one that fails share one folder, so the value read at
        // the end has been through both outcomes.
        const TCli_Result reached = connect_to(clock.Port());
        QCOMPARE(reached.Status, 0);
        QCOMPARE(reached.Out, Success_En + '\n');

        // A failed attempt falls back to the clock's access point, which must not be stored.
        const TCli_Result failed = connect_to(Closed_Port());
        QCOMPARE(failed.Status, 1);
        QCOMPARE(failed.Err, Fail_En + '\n');
        QCOMPARE(data.Value(QStringLiteral("select config_value from config where id = 21")), QStringLiteral("127.0.0.1"));
    }

    void Refuses_A_Port_That_Is_Not_One_data()
    {
        // A list and not one string, because the rows differ in form: two words, one word with
        // "=", or the option alone.
        QTest::addColumn<QStringList>("port_args");
        QTest::newRow("zero") << QStringList{QStringLiteral("--port"), QStringLiteral("0")};
        QTest::newRow("above 65535") << QStringList{QStringLiteral("--port"), QStringLiteral("65536")};
        QTest::newRow("negative") << QStringList{QStringLiteral("--port"), QStringLiteral("-1")};
        // The leading digits do not make it a port: the whole word has to be a number.
        QTest::newRow("not a number") << QStringList{QStringLiteral("--port=55x")};
        QTest::newRow("empty") << QStringList{QStringLiteral("--port=")};
        QTest::newRow("no value") << QStringList{QStringLiteral("--port")};
    }

    void Refuses_A_Port_That_Is_Not_One()
    {
        QFETCH(QStringList, port_args);

        // The port words go last, so that in the "no value" row nothing follows --port that could
        // be taken as its value.
        const TCli_Result result = Run_Command_Line(
            QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("connect"), QStringLiteral("--ip"),
                        QStringLiteral("127.0.0.1")}
            + port_args);
        // Status 2 shows the port was refused as a usage error; a connection tried and failed
        // would give 1.
        QCOMPARE(result.Status, 2);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(QStringLiteral("--port")), qPrintable(result.Err));
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Connect)
#include "test_cli_connect.moc"
