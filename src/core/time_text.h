#pragma once
// Times as the operator's system shows them.

#include <QString>
#include <QTime>

// The user's long time format without its time-zone part: a wall-clock time, where a
// zone name would only be noise.
QString Long_Time_Format();
QString Long_Time_Text(const QTime& time);
