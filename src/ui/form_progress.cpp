/*
 * Builds a frameless splash card with a gauge beneath it and lets one timer drive both the gauge
 * and the closing. The constructor prepares the picture, the gauge and a stopped timer; showing
 * the window centres it and starts the timer. From then on the timer's ticks advance the gauge,
 * and the tick that finds it full ends the dialog as accepted.
 */
#include "ui/form_progress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int Image_Width = 708;
constexpr int Image_Height = 390;
constexpr int Gauge_Height = 32;
}  // namespace

TForm_Progress::TForm_Progress(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_Progress"));
    setModal(true);
    // The picture's white surroundings are not part of it: the window shows only the card.
    setAttribute(Qt::WA_TranslucentBackground);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Image_Width, Image_Height);
    QPixmap picture(QStringLiteral(":/splash.png"));
    if (!picture.isNull()) {
        // ARGB32 stores a pixel as one QRgb without premultiplied alpha, which the cast and the
        // colour test below rely on.
        QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The mask ignores alpha, so pure white at any opacity becomes transparent, inside
                // the card as well; a near-white such as FEFEFE stays.
                if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                    line[x] = qRgba(255, 255, 255, 0);
            }
        }
        picture = QPixmap::fromImage(image);
    }
    Image1->setPixmap(picture);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setGeometry(0, Image_Height, Image_Width, Gauge_Height);
    const QColor bar = palette().color(QPalette::Active, QPalette::Highlight);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid #c8d3e0; }"
                                         "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                         " stop:0 %1, stop:1 %2); }")
                              .arg(bar.darker(130).name(), bar.lighter(130).name()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TForm_Progress::Timer1Timer);

    resize(Image_Width, Image_Height + Gauge_Height);
}

void TForm_Progress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    resize(Image1->width(), Image1->height() + Gauge1->height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Replaces the constructor's 5000 ms before the timer ever runs, so the first tick comes after
    // 100 ms.
    Timer1->setInterval(100);
    Timer1->start();
}

void TForm_Progress::Timer1Timer()
{
    // From the first tick on the pace is 20 ms. Fifty ticks of 2 take the gauge from 0 to 100, and
    // the 51st closes the window, so a full gauge is visible for one interval: 100 + 50 * 20 =
    // 1100 ms.
    Timer1->setInterval(20);
    if (Gauge1->value() < 100) {
        Gauge1->setValue(Gauge1->value() + 2);
        return;
    }
    Timer1->stop();
    accept();
}
