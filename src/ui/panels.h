#pragma once
// Panels of the main window: a plain panel whose owner places its children, and the
// collapsible category panels of the side bar with the scrolling group that holds them.

#include <QFrame>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

// A panel without a layout: its owner places the children by coordinates.
// `On_Resize` lets the owner make a child follow the panel's size.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TPanel(const QString& name, QWidget* parent = nullptr);
    std::function<void()> On_Resize;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Moves every child control of a panel placed by coordinates to its mirror position:
// the language pass turns the window around without a layout to do it.
void Mirror_Placed_Children(QWidget* container);
// Half of a non-negative difference, an exact half rounded to the even neighbour
// (5 -> 2, 7 -> 4), the rounding used for every half in the program.
int Half_Rounded_To_Even(int difference);
// The top that centres a control in a container of this height.
inline int Centred_Top(int container_height, const QWidget* control)
{
    return (container_height - control->height()) / 2;
}

// A panel with a caption bar; a click on the caption collapses or expands it.
// Expanded, it is as tall as its controls need, so the side bar's panels fit a
// laptop's screen together whatever the fonts and the language.
class TCategory_Panel : public QWidget
{
    Q_OBJECT
public:
    TCategory_Panel(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void Set_Caption(const QString& caption);
    bool Collapsed() const { return Is_Collapsed; }
    void Set_Collapsed(bool collapsed);
    // The area below the caption bar; give it a layout and the panel's controls.
    QWidget* Body() const { return Body_Widget; }

private:
    QToolButton* Header = nullptr;
    QWidget* Body_Widget = nullptr;
    bool Is_Collapsed = false;
};

// The side bar's column of category panels, scrolling vertically when they do not fit.
class TCategory_Panel_Group : public QScrollArea
{
    Q_OBJECT
public:
    explicit TCategory_Panel_Group(const QString& name, QWidget* parent = nullptr);
    void Add_Panel(TCategory_Panel* panel);

private:
    QVBoxLayout* Column = nullptr;
};
