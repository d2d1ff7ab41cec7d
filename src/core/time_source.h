#pragma once
// The clock display, the date-time frame and the wait for a whole second read the
// time through this, so they can be tested with a fixed time.

#include <QDateTime>

class TTime_Source
{
public:
    virtual ~TTime_Source() = default;
    virtual QDateTime Now() const = 0;
};

class TSystem_Time_Source : public TTime_Source
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
