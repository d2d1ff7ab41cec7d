// The splash: one tick of 100 ms, then ticks of 20 ms that fill the gauge by 2, and
// the window closes itself on the tick after the gauge is full.

#include "ui/form_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

class TTest_Form_Progress : public QObject
{
    Q_OBJECT

private slots:
    void fills_then_closes()
    {
        TForm_Progress splash;
        splash.show();
        QCOMPARE(splash.size(), QSize(708, 390 + 32));
        QCOMPARE(splash.Image1->size(), QSize(708, 390));
        QVERIFY(!splash.Image1->pixmap().isNull());
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.Timer1->interval(), 100);
        QCOMPARE(splash.Gauge1->value(), 0);

        splash.Timer1Timer();
        QCOMPARE(splash.Timer1->interval(), 20);
        QCOMPARE(splash.Gauge1->value(), 2);
        for (int tick = 2; tick <= 50; ++tick)
            splash.Timer1Timer();
        QCOMPARE(splash.Gauge1->value(), 100);
        QVERIFY(splash.isVisible());

        splash.Timer1Timer();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1->isActive());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TTest_Form_Progress)
#include "test_form_progress.moc"
