#pragma once
// How a clock job that has ended goes into the data folder's record, for the window and
// jaras-cli alike: the job as the operator saw it end, and for a successful programming
// run the image it sent with what is needed to compare it with the tables later.

#include "device/clock_record.h"

#include <QDateTime>

// Records `input`'s job, which ended with `outcome` shown as `shown_text`, at `when`.
// The job's own outcome never changes by it: the caller tells the operator
// the problem when the record could not be written.
TRecord_Write Record_Clock_Job(const QString& data_folder_path, const TClock_Job_Input& input,
                               const TClock_Job_Outcome& outcome, const QString& shown_text, const QDateTime& when);

// "127.0.0.1:5566" or "USB 3": where the job went (an empty address is the clock's own
// access point, which the link dials then).
QString Job_Address_Text(const TClock_Job_Input& input);
