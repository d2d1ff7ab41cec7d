/*
 * Lists the rings of one chosen date, for one table or for all of them. FormShow has to run first:
 * it sets the headers, loads Source and Place, and fills the table list. Refresh then does the
 * work for each change of date or table: it reckons the prayer times, decodes the weekday's
 * section of the compiled image, completes the rings from labels and prayer times, filters them
 * and fills the grid. Source is kept between refreshes and compiled again only when the weekday
 * changes.
 */
#include "ui/form_day_view.h"

#include "ui/control_factory.h"
#include "ui/time_section_click.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "schedule/day_view.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLayout>
#include <QHash>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// Stands in an item's data where a table order would be, so it must differ from every real order.
constexpr int All_Tables = -1;
// Both the first width and the least one Fit_Width_To_Columns asks for, unless the screen is too
// narrow.
constexpr int Default_Width = 900;

// Fitting the columns to their contents lays out the text of every cell, twice on an
// opening (the rows, then the dialog's width), and a full day of the largest folder has
// thousands of cells that repeat a few hundred texts: each text is laid out once. A
// cell's size depends on its text alone here (one font, no icons, no check marks).
class TMeasured_Once_Delegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The available width is part of the key, so a size worked out for one width is never
        // handed out for another.
        const auto key = std::make_pair(option.rect.width(), text);
        const auto known = Sizes.constFind(key);
        if (known != Sizes.cend())
            return *known;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        Sizes.insert(key, size);
        return size;
    }

    // The sizes measured in another font or style no longer hold.
    void Forget() { Sizes.clear(); }

private:
    // Mutable because Qt declares sizeHint const, yet the cache is filled there. It grows until
    // Forget, which FormShow calls on every opening.
    mutable QHash<std::pair<int, QString>, QSize> Sizes;
};

}  // namespace

// The store is kept by reference and must outlive the dialog. The grid has no columns until
// Set_Captions runs.
TForm_DayView::TForm_DayView(TRemarks& store, QWidget* parent) : QDialog(parent, Qt::Dialog), Store(store)
{
    setObjectName(QStringLiteral("Form_DayView"));
    setModal(true);
    setFont(Window_Font());
    auto* column = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    DateEdit_Day = Make_Date_Box(this, "DateEdit_Day");
    ComboBox_Table = Make_Combo_Box(this, "ComboBox_Table");
    ComboBox_Table->setMinimumWidth(180);
    choices->addWidget(DateEdit_Day);
    choices->addWidget(ComboBox_Table);
    choices->addStretch(1);
    column->addLayout(choices);
    Label_Prayers = Make_Label(this, "Label_Prayers", QString());
    Label_Note = Make_Label(this, "Label_Note", QString());
    Label_Note->setWordWrap(true);
    column->addWidget(Label_Prayers);
    column->addWidget(Label_Note);
    Grid_Day = new QTableWidget(this);
    Grid_Day->setObjectName(QStringLiteral("Grid_Day"));
    Grid_Day->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Day->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Day->verticalHeader()->hide();
    Grid_Day->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    Grid_Day->setItemDelegate(new TMeasured_Once_Delegate(Grid_Day));
    column->addWidget(Grid_Day, 1);
    resize(Default_Width, 480);

    // Either choice rebuilds the whole grid. FormShow blocks both signals while it fills the
    // boxes.
    connect(DateEdit_Day, &QDateEdit::dateChanged, this, [this] { Refresh(); });
    connect(ComboBox_Table, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

void TForm_DayView::Set_Captions()
{
    setWindowTitle(Lang_Text(u"ما ستقرعه الساعة في يوم", u"What the clock will ring on a day"));
    // Must match the number and order of the cells in Refresh. It comes before the labels because
    // those are applied only to columns that exist.
    Grid_Day->setColumnCount(11);
    Grid_Day->setHorizontalHeaderLabels(
        {Lang_Text(u"البداية", u"Start"), Lang_Text(u"النهاية", u"End"), Lang_Text(u"الجدول", u"Table"),
         Lang_Text(u"الوصف", u"Description"), Lang_Text(u"النوع", u"Type"), Lang_Text(u"رقم الملف", u"File"),
         Lang_Text(u"المخارج", u"Outputs"), Lang_Text(u"منفذ التحكم", u"Control port"),
         Lang_Text(u"المدة", u"Duration"), Lang_Text(u"نهاية الحصة", u"Lesson end"), Lang_Text(u"تعارض", u"Conflict")});
}

void TForm_DayView::FormShow(QDate date, int active_profile_id)
{
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // The cast holds because the constructor installs this delegate.
    static_cast<TMeasured_Once_Delegate*>(Grid_Day->itemDelegate())->Forget();
    Set_Captions();
    // Read afresh on each opening, and before the table list, whose names come from it.
    Source = Store.Day_View_Source(Sound_Delay, Image_Day_Index(date));
    Place = Store.Get_Place();
    // Clearing, filling and dating the boxes would otherwise run Refresh several times on half-set
    // choices; the single call below replaces them. The blocks last until the function returns.
    const QSignalBlocker date_quiet(DateEdit_Day), table_quiet(ComboBox_Table);
    ComboBox_Table->clear();
    QList<int> orders = Source.Labels.Table_Names.keys();
    std::sort(orders.begin(), orders.end());
    for (int order : orders)
        ComboBox_Table->addItem(Source.Labels.Table_Names.value(order), order);
    ComboBox_Table->addItem(Lang_Text(u"كل الجداول", u"All tables"), All_Tables);
    // Goes from profile id to table order to list position. An unknown id becomes All_Tables,
    // which is found only because its item was added just before.
    const int active = ComboBox_Table->findData(Source.Labels.Table_Order_By_Id.value(active_profile_id, All_Tables));
    // findData gives -1 when nothing matches; the first item is taken then.
    ComboBox_Table->setCurrentIndex(std::max(active, 0));
    DateEdit_Day->setDate(date);
    // Comes before the width is fitted, since the columns are measured from the filled rows.
    Refresh();
    Remeasure_Combo_Boxes(*this);
    Fit_Width_To_Columns();
}

// A large screen shows every column at once; a small one keeps the sideways scroll bar.
void TForm_DayView::Fit_Width_To_Columns()
{
    // The last column stretches: its own width is measured with the stretch off.
    QHeaderView* header = Grid_Day->horizontalHeader();
    // With the stretch on, the header's length would be the width of the view, not of the
    // contents.
    header->setStretchLastSection(false);
    Grid_Day->resizeColumnsToContents();
    const int columns_width = header->length();
    header->setStretchLastSection(true);
    // Measured from the layout, not the widgets' geometry: the dialog is not laid out yet.
    const QMargins margins = layout()->contentsMargins();
    // The vertical scroll bar is counted even when hidden, so its appearance does not push the
    // last column out of sight.
    const int beside_grid = margins.left() + margins.right() + 2 * Grid_Day->frameWidth()
                          + Grid_Day->verticalScrollBar()->sizeHint().width();
    // With columns of 1000 and 60 beside them, 1060 is wanted. A screen 1100 wide allows 1100 * 95
    // / 100 = 1045, so 1045 is used.
    int wanted = std::max(Default_Width, columns_width + beside_grid);
    // The parent's screen is preferred, as the dialog may not have been placed on its own yet.
    const QScreen* shown_on = parentWidget() ? parentWidget()->screen() : screen();
    if (shown_on)
        wanted = std::min(wanted, shown_on->availableGeometry().width() * 95 / 100);
    resize(wanted, height());
}

void TForm_DayView::Refresh()
{
    const QDate date = DateEdit_Day->date();
    // Stays empty without a place, and the rings are then built without prayer times.
    std::optional<TPrayer_Times> prayers;
    if (Place)
        prayers = Prayer_Times_For(*Place, date);
    if (prayers && prayers->Valid) {
        QStringList times;
        for (int anchor = 0; anchor < Prayer_Count; ++anchor)
            times << Prayer_Name(anchor, Is_Arabic) + QLatin1Char(' ') + prayers->Time(anchor).toString(QStringLiteral("HH:mm"));
        Label_Prayers->setText(times.join(QStringLiteral("   ")));
        Label_Note->setText(
            Lang_Text(u"الأوقات النسبية (~) تقريبية: الساعة تحسب أوقات الصلاة بنفسها.",
                      u"Relative times (~) are approximate: the clock reckons its own prayer times.")
            + (prayers->Any_Extreme()
                   ? Lang_Text(u" بعض أوقات هذا اليوم أُخذت من قاعدة خطوط العرض العالية.",
                               u" Some times of this day come from the high-latitude rule.")
                   : QString()));
    } else if (Place && !Is_Reckoned_Date(date)) {
        // Times far from the model's years would look as good as any others.
        Label_Prayers->setText(Unreckoned_Date_Text(Is_Arabic)
                               + Lang_Text(u": الأوقات النسبية غير محسوبة لهذا التاريخ", u": relative times are not resolved for this date"));
        Label_Note->clear();
    } else {
        Label_Prayers->setText(Lang_Text(u"لم يُحدَّد موقع المدرسة: الأوقات النسبية غير محسوبة",
                                         u"No location set: relative times are not resolved"));
        Label_Note->clear();
    }

    // Each weekday is its own section: another weekday is compiled when it is chosen.
    if (Source.Day_Index != Image_Day_Index(date))
        Source = Store.Day_View_Source(Sound_Delay, Image_Day_Index(date));
    // Decoded anew each time because the filter below erases from the list. Two Mondays share one
    // section but can differ in prayer times.
    std::vector<TRing> rings = Decode_Day_Section(Source.Image.Alarm_Array, Source.Counts, Source.Day_Index);
    // Given the whole day's rings ahead of the filter, so what it works out from them does not
    // depend on the table chosen.
    Build_Day_View(rings, Source.Labels, prayers);
    const int table = ComboBox_Table->currentData().toInt();
    std::erase_if(rings, [table](const TRing& ring) { return table != All_Tables && ring.Table_Order != table; });
    Grid_Day->setRowCount(int(rings.size()));
    for (int row = 0; row < int(rings.size()); ++row) {
        const TRing& ring = rings[size_t(row)];
        // Same order as the headers in Set_Captions. A control port of 0 is shown as an empty
        // cell.
        const QStringList cells{Ring_Start_Text(ring, Is_Arabic),
                                Ring_End_Text(ring),
                                ring.Table_Name,
                                ring.Description,
                                Alarm_Type_Text(ring.Alarm_Type, Is_Arabic),
                                QString::number(ring.File_Number),
                                Outputs_Text(ring.Outputs),
                                ring.Control_Port ? QString::number(ring.Control_Port) : QString(),
                                Seconds_Text(ring.Duration_Seconds),
                                Lesson_Text(ring, Is_Arabic),
                                ring.Conflict ? QStringLiteral("*") : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            // The grid takes ownership of each item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell of the row is tinted, so a conflict shows even when its last column is
            // scrolled out of view.
            if (ring.Conflict)
                item->setBackground(QColor(255, 214, 214));
            Grid_Day->setItem(row, column, item);
        }
    }
    // Done after filling, as widths follow the texts; the delegate's cache keeps repeated texts
    // cheap.
    Grid_Day->resizeColumnsToContents();
}
