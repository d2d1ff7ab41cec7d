#pragma once
// The product's dialogs open centred on the screen, and at the size their words need.

#include <QGuiApplication>
#include <QComboBox>
#include <QLayout>
#include <QScreen>
#include <QWidget>

inline void Centre_On_Screen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

// Every drop-down of `part` measured again for the words it holds now, and the layouts
// of `part` placed for those widths at once, hidden or not. Qt measures a box's entries
// at its first showing only, and a box first shown in English would cut the longer
// Arabic entries after a switch; a hidden widget's layouts would wait for its showing.
inline void Remeasure_Combo_Boxes(QWidget& part)
{
    part.ensurePolished();
    for (QComboBox* box : part.findChildren<QComboBox*>()) {
        // Qt forgets both measured widths when the contents length changes under
        // AdjustToContents; the box keeps its own policy, so that Qt does not resize it
        // by itself a moment later, outside its layout.
        const QComboBox::SizeAdjustPolicy policy = box->sizeAdjustPolicy();
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const int length = box->minimumContentsLength();
        box->setMinimumContentsLength(length + 1);
        box->setMinimumContentsLength(length);
        box->setSizeAdjustPolicy(policy);
    }
    // Outer layouts first, so that each inner one is placed in its final room.
    for (QWidget* widget : QList<QWidget*>{&part} + part.findChildren<QWidget*>()) {
        if (widget->layout())
            widget->layout()->activate();
    }
}

// A dialog of fixed size made as large as its controls ask for with the words of the
// language in force, and never smaller than designed: a width fixed for one language
// cuts the longer words of the other.
inline void Fit_Fixed_Dialog(QWidget& dialog, QSize designed)
{
    Remeasure_Combo_Boxes(dialog);
    QLayout* layout = dialog.layout();
    layout->invalidate();
    layout->activate();
    dialog.setFixedSize(layout->totalSizeHint().expandedTo(designed));
}
