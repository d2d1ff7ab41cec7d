#pragma once
// What the operator reads of the changes since the clock was programmed: one line for the
// window's status bar, and the rings grouped by weekday for jaras-cli's "diff" and the
// window's dialog, as text or as tab-separated values.

#include "schedule/clock_changes.h"

#include <QString>
#include <QStringList>

// "The clock has these tables (programmed 2026-12-14 08:03)", "Changed since the clock
// was programmed on 2026-12-14 08:03: 3 rings added, 1 changed" or "Not yet programmed
// from this data folder", with the clock's address and data folder of that run when they
// are not `address` and `folder`.
QString Clock_State_Text(const TClock_Changes& changes, bool arabic, const QString& address = QString(),
                         const QString& folder = QString());

// The report: when and where the clock was programmed, each weekday with changes and its
// rings ("+" added, "-" removed, "~" changed with the old and the new of each field), the
// sound files to copy again, and the state line; or why there is nothing to compare with.
QStringList Clock_Changes_Lines(const TClock_Changes& changes, bool arabic);

// One line per changed ring: day, change (added, removed, changed), start, end, table,
// description, type, outputs, lesson, then the changed fields as "field: old -> new".
// Ends with lines "sound<TAB>changed<TAB>description" and "sounds<TAB>prepared-again".
QStringList Clock_Changes_Tsv(const TClock_Changes& changes, bool arabic);

// The sentence that asks for the prepared folder to be copied to the flash memory again.
QString Copy_Sounds_Text(bool arabic);
