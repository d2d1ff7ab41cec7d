#pragma once
// The main window's two bars: the top one with the day-and-time display, the count of
// listed alarms and the language buttons, and the status bar below everything, which
// repeats the time. Their controls are placed by coordinates, so the bars also carry
// their part of the window's layout pass.

#include <QObject>

class QButtonGroup;
class QLabel;
class QPushButton;
class QWidget;
class TPanel;
class TStatus_Bar;

class TClock_Bars : public QObject
{
    Q_OBJECT
public:
    // Creates both bars as children of `window`, which places them in its own layout.
    explicit TClock_Bars(QWidget* window);

    TPanel* Top_Bar() const { return Panel_Top; }
    TStatus_Bar* Status_Bar() const { return StatusBar_Main; }
    // Hidden while the alarm editor is open: the language does not change under it.
    QWidget* Language_Buttons() const { return ButtonGroup_Language; }
    QPushButton* Language_Button(bool arabic) const { return arabic ? ButtonGroup_Language_Ar : ButtonGroup_Language_En; }

    // The current day and time, on the top bar and in the status bar's last panel.
    void Show_Time(const QString& text);
    // The count of listed alarms, above the list's edge next to the side bar.
    void Show_Files_Count(const QString& text, int side_bar_width);

    void Set_Captions(bool arabic, const QString& version);
    // The bars' part of the layout pass; the count keeps clear of the side bar.
    void Place(int side_bar_width);
    // Centred, unless it would run into the count of listed alarms.
    void Place_Label_Time();
    // Moves the top bar's controls to their mirror positions.
    void Mirror();

signals:
    void Arabic_Clicked();
    void English_Clicked();

private:
    void Place_Label_SearchResult(int side_bar_width);

    TPanel* Panel_Top = nullptr;
    QWidget* ButtonGroup_Language = nullptr;
    QButtonGroup* Language_Group = nullptr;
    QPushButton* ButtonGroup_Language_Ar = nullptr;
    QPushButton* ButtonGroup_Language_En = nullptr;
    QLabel* Label_Time = nullptr;
    QLabel* Label_SearchResult = nullptr;
    TStatus_Bar* StatusBar_Main = nullptr;
};
