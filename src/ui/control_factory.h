#pragma once
// One-line construction of named controls: every control carries its name as
// objectName, so tests and later code find it by that name.

#include "ui/time_section_click.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

#include <initializer_list>

inline QPushButton* Make_Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

inline QCheckBox* Make_Check_Box(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

inline QLabel* Make_Label(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A drop-down list: the operator picks an entry and cannot type. Qt measures its entries
// once, at the first showing; a part whose entries change words measures its boxes
// again (Remeasure_Combo_Boxes in window_placement.h).
inline QComboBox* Make_Combo_Box(QWidget* parent, const char* name, const QStringList& items = {})
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->addItems(items);
    return box;
}

inline QLineEdit* Make_Edit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A time picker. Its sections always read left to right, in both languages; a click
// picks the section to type into.
inline QTimeEdit* Make_Time_Edit(QWidget* parent, const char* name, const QString& format)
{
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Times read left to right in both languages. The box orders its sections when the
    // format is set, so the direction must come first: set later, a box made inside the
    // right-to-left window would keep showing 08:01 as 01:08.
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setDisplayFormat(format);
    edit->setTime(QTime(0, 0));
    Select_Section_On_Click(edit);
    return edit;
}

// A date box that reads year first, left to right, in both languages, with a calendar.
inline QDateEdit* Make_Date_Box(QWidget* parent, const char* name)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    // Left to right before the format: a box that is right to left when its format is set
    // (as it is when created in an Arabic window) turns the sections round, dd-MM-yyyy.
    box->setLayoutDirection(Qt::LeftToRight);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Select_Section_On_Click(box);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
    return box;
}

inline QGroupBox* Make_Group_Box(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A flat picture button.
inline QToolButton* Make_Speed_Button(QWidget* parent, const char* name, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

// The Tab key visits `controls` in this order, wherever they were created. Only their
// places relative to each other change; the rest of the window's order stays. A
// right-to-left window mirrors its rows, so the same chain reads from the right there.
inline void Chain_Tab_Order(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
