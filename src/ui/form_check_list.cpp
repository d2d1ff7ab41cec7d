/*
 * Fills a fixed-size dialog with the grid's column titles whenever the program shows it, and turns
 * each tick into a shown or hidden column and a stored state. An entry's row number doubles as the
 * grid's column number, so entries must stay in column order. Ticks are filled from the grid
 * itself; the store is only written here.
 */
#include "ui/form_check_list.h"

#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "store/database_error.h"
#include "store/grid_columns.h"
#include "store/remarks.h"

#include <QSignalBlocker>
#include <QListWidget>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Also sets the dialog's height: 19 entries would need 19 * 28 = 532 pixels plus the list's frame
// at top and bottom.
constexpr int Item_Height = 28;
constexpr int Client_Width = 220;
}  // namespace

TForm_CheckList::TForm_CheckList(QTableView& grid, TRemarks& store, TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Grid(grid), Store(store), Prompts(prompts)
{
    setObjectName(QStringLiteral("Form_CheckList"));
    setFont(Window_Font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ch = new QListWidget(this);
    ch->setObjectName(QStringLiteral("ch"));
    ch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(ch);
    // Every entry in view: the dialog is as tall as its entries.
    setFixedSize(Client_Width, Chooser_Column_Count * Item_Height + 2 * ch->frameWidth());
    // itemChanged rather than a click: the space bar ticks an entry as well.
    connect(ch, &QListWidget::itemChanged, this, &TForm_CheckList::chClick);
}

void TForm_CheckList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // they must neither recentre the dialog nor rebuild its entries.
    if (event->spontaneous())
        return;
    Centre_On_Screen(*this);
    FormShow();
}

void TForm_CheckList::FormShow()
{
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Filling the entries must not store anything.
    const QSignalBlocker blocker(ch);
    ch->clear();
    for (int column = 0; column < Chooser_Column_Count; ++column) {
        // Passing the list as parent appends the entry and gives the list ownership, so clear()
        // deletes it on the next showing.
        auto* item = new QListWidgetItem(Grid.model()->headerData(column, Qt::Horizontal).toString(), ch);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Grid.isColumnHidden(column) ? Qt::Unchecked : Qt::Checked);
        // The height alone: the entry takes the list's width.
        item->setSizeHint(QSize(0, Item_Height));
    }
}

void TForm_CheckList::chClick(QListWidgetItem* item)
{
    const int column = ch->row(item);
    if (column < 0)
        return;
    const bool shown = item->checkState() == Qt::Checked;
    // The grid changes first, so a failed save leaves the column as ticked and only the stored
    // state behind. The database error is caught here because Qt does not support exceptions
    // leaving a slot.
    Grid.setColumnHidden(column, !shown);
    try {
        Store.Save_GridColumn_State(column, shown);
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text);
    }
}
