#pragma once
// Hands a window's progress bar or caption label to the store as a progress indicator.
// Each change is painted at once: the work runs on the window thread and no events
// are processed until it ends.

#include "core/progress_indicator.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

class TWidget_Progress : public TProgress_Indicator
{
public:
    explicit TWidget_Progress(QProgressBar* bar) : Bar(bar) {}
    explicit TWidget_Progress(QLabel* label) : Label(label) {}

    void Set_Position(int percent) override
    {
        if (Bar) {
            Bar->setValue(percent);
            Bar->repaint();
        }
    }
    void Set_Caption(const QString& text) override
    {
        if (Label) {
            Label->setText(text);
            Label->repaint();
        } else if (Bar) {
            Bar->setFormat(text);
            Bar->repaint();
        }
    }

private:
    QPointer<QProgressBar> Bar;
    QPointer<QLabel> Label;
};
