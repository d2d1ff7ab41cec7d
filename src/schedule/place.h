#pragma once
// The school's place on earth and the way its prayer times are reckoned. The clock
// computes its own prayer times; the program needs them only to show when a
// prayer-relative alarm will ring, so a folder without a place simply shows such
// alarms as relative.

#include "store/place_value.h"

#include <QString>
#include <QStringList>

// The name of each method the library fills in (English, as the library documents
// them; the Arabic below is ours).
QString Method_Name(int method, bool arabic);

// "21.4225 39.8262 UTC+3 DST off, method 6 (Umm Al-Qurra, Saudi Arabia), Asr Shafii"
QString Place_Text(const TPlace& place, bool arabic);
