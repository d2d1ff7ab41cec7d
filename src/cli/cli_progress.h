#pragma once
// Progress of long store work on the command line: each new position on a line of its
// own on stderr, where the window would move its bar.

#include "core/progress_indicator.h"

#include <QTextStream>

class TCli_Progress : public TProgress_Indicator
{
public:
    explicit TCli_Progress(QTextStream& err) : Err(err) {}

    void Set_Position(int percent) override
    {
        // A bar shows no change when the rounded position repeats; neither do we.
        if (percent == Last)
            return;
        Last = percent;
        Err << percent << "%\n";
        Err.flush();
    }
    void Set_Caption(const QString& text) override
    {
        Err << text << '\n';
        Err.flush();
    }

private:
    QTextStream& Err;
    int Last = -1;
};
