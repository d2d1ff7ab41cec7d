#pragma once
// The record of clock jobs and what changed since the clock was last programmed from this
// data folder, in one dialog of two pages: the changes grouped by weekday (opened by a
// click on the status bar) and the jobs, newest first, with their outcome texts (opened by
// the History button). Either page copies as text.

#include "device/clock_record.h"
#include "schedule/clock_changes.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

class TForm_History : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_History(QWidget* parent = nullptr);

    enum TPage { Changes_Page = 0, Jobs_Page = 1 };
    // Fills both pages in the current language and shows `page`.
    void FormShow(const TClock_Changes& changes, const TJob_History& history, const QString& history_path, TPage page);
    // The page shown, as plain text: what Button_Copy puts on the clipboard.
    QString Page_Text() const;

    QTabWidget* TabWidget_History = nullptr;
    QPlainTextEdit* Memo_Changes = nullptr;
    QLabel* Label_History_Note = nullptr;
    QTreeWidget* List_Jobs = nullptr;
    QPushButton* Button_Copy = nullptr;
    QPushButton* Button_Close = nullptr;

private:
    void Set_Captions();
    void Fill_Jobs(const TJob_History& history, const QString& history_path);
};
