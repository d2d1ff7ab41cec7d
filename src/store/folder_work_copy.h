#pragma once
// Folder copies that appear whole or not at all: each is built under a hidden work name
// beside its final place and renamed there only when every file was copied and written
// out. Shared by the import and the export of data folders.

#include "core/desktop.h"

#include <QString>

// Creates a new, empty, hidden folder `prefix` + six random characters in `parent`; its
// path, or empty text with the system's error number in `error`.
QString Make_Hidden_Work_Folder(const QString& parent, const QString& prefix, int& error);

// The outcome as the operator should read it: a path inside the work copy `work_path` is
// shown where the finished copy would have been, `final_path`.
TCopy_Outcome Shown_At(TCopy_Outcome outcome, const QString& work_path, const QString& final_path);

// Removes a work folder with everything in it when it goes out of scope, unless the work
// was moved into place (Release).
class TWork_Folder
{
public:
    explicit TWork_Folder(QString path) : Path(std::move(path)) {}
    ~TWork_Folder();
    TWork_Folder(const TWork_Folder&) = delete;
    TWork_Folder& operator=(const TWork_Folder&) = delete;
    void Release() { Path.clear(); }

private:
    QString Path;
};
