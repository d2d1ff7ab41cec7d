#pragma once
// A captioned group of exclusive radio buttons with an item index, as the windows'
// "radio group" controls need: items by text, one selected, a click signal.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadio_Group : public QGroupBox
{
    Q_OBJECT
public:
    // `columns` items side by side per row.
    TRadio_Group(const QString& name, const QString& caption, const QStringList& items, int columns = 1,
                 QWidget* parent = nullptr);

    QStringList Items() const;
    // Renames the items in place; the selection is kept.
    void Set_Item_Texts(const QStringList& texts);
    int Item_Index() const;
    // -1 clears the selection. Fires Clicked when the selection changes, as a click would.
    void Set_Item_Index(int index);
    QRadioButton* Item(int index) const;

signals:
    void Clicked();

private:
    QButtonGroup* Buttons = nullptr;
    QList<QRadioButton*> Radio_Buttons;
};
