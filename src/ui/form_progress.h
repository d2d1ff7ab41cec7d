#pragma once
// The splash window: the program's picture above a gauge that fills in about 1.1 s,
// then the window closes itself. Shown modally before the message loop starts.

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

class TForm_Progress : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Progress(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
};
