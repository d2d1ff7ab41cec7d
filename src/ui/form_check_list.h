#pragma once
// The column chooser of the alarm list: one check box per column the operator may show
// or hide (columns 0 .. 18). A click applies at once and is stored, so the dialog has
// no OK or Cancel.

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QTableView;
class TPrompts;
class TRemarks;

class TForm_CheckList : public QDialog
{
    Q_OBJECT
public:
    TForm_CheckList(QTableView& grid, TRemarks& store, TPrompts& prompts, QWidget* parent = nullptr);

    QListWidget* ch = nullptr;

    // Lists the columns with their current titles, ticked when shown.
    void FormShow();
    // Shows or hides the item's column as its tick says, and stores that.
    void chClick(QListWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableView& Grid;
    TRemarks& Store;
    TPrompts& Prompts;
};
