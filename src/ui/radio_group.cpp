/*
 * Lays out a captioned set of radio buttons whose group ids equal their positions in the list, so
 * an id read from the group is also the item index. User clicks and Set_Item_Index both pass
 * through the group's toggle signal, which is the one source of Clicked.
 */
#include "ui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadio_Group::TRadio_Group(const QString& name, const QString& caption, const QStringList& items, int columns,
                           QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    Buttons = new QButtonGroup(this);
    Buttons->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(name + QStringLiteral("_Item%1").arg(i));
        Buttons->addButton(button, i);
        Radio_Buttons << button;
        // Fills row by row: with 2 columns, item 3 lands in row 1, column 1. `columns` must be at
        // least 1.
        grid->addWidget(button, i / columns, i % columns);
    }
    // Moving the selection toggles two buttons, one off and one on; passing on only the checked
    // one gives a single Clicked per change.
    connect(Buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Clicked();
    });
}

QStringList TRadio_Group::Items() const
{
    QStringList texts;
    for (const QRadioButton* button : Radio_Buttons)
        texts << button->text();
    return texts;
}

void TRadio_Group::Set_Item_Texts(const QStringList& texts)
{
    for (int i = 0; i < Radio_Buttons.size() && i < texts.size(); ++i)
        Radio_Buttons[i]->setText(texts[i]);
}

int TRadio_Group::Item_Index() const
{
    // -1 when nothing is selected.
    return Buttons->checkedId();
}

void TRadio_Group::Set_Item_Index(int index)
{
    if (index >= 0 && index < Radio_Buttons.size()) {
        Radio_Buttons[index]->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = Buttons->checkedButton()) {
        // An exclusive group refuses to uncheck its last button.
        Buttons->setExclusive(false);
        checked->setChecked(false);
        Buttons->setExclusive(true);
    }
}

QRadioButton* TRadio_Group::Item(int index) const
{
    // Null for an index out of range.
    return Radio_Buttons.value(index);
}
