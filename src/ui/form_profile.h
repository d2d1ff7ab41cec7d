#pragma once
// The ordering dialog of the alarm tables: the tables in their order, moved one place
// with the arrow buttons or swapped by dragging one entry onto another. Every change
// is stored at once, so the dialog has no OK or Cancel. Its picture can be printed.

#include <QDialog>
#include <QPoint>

class QListWidget;
class QMouseEvent;
class QPrinter;
class QToolButton;
class TPrompts;
class TRemarks;

class TForm_Profile : public QDialog
{
    Q_OBJECT
public:
    TForm_Profile(TRemarks& store, TPrompts& prompts, QWidget* parent = nullptr);

    QListWidget* Lst = nullptr;
    QToolButton* SpeedButton_Up = nullptr;
    QToolButton* SpeedButton_Down = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    void FormShow();
    void SpeedButton_UpClick();
    void SpeedButton_DownClick();
    // Prints the dialog's picture, scaled to fit the page.
    void SpeedButton1Click();
    // Entries `from` and `to` exchange places (those between them stay), the selection
    // follows the entry from `from`, and the order is stored. Nothing happens unless
    // both are entries and they differ.
    void Swap_Entries(int from, int to);
    // Prints on `printer` (not owned) instead of the default printer; null goes back to it.
    void Set_Printer(QPrinter* printer) { Printer = printer; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LstMouseDown(const QMouseEvent* event);
    // Whether the list takes the dragged entry: only while an entry is selected.
    bool LstDragOver() const;
    void LstDragDrop(const QPoint& position);
    void Store_Order();
    // The selected entry's row; -1 when none is selected.
    int Selected_Row() const;

    TRemarks& Store;
    TPrompts& Prompts;
    QPrinter* Printer = nullptr;
    // The pressed entry and where, and whether the pointer has left the drag threshold.
    int Pressed_Row = -1;
    QPoint Press_Position;
    bool Dragging = false;
};
