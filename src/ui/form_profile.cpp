/*
 * Lets the operator reorder the alarm tables and print a picture of the dialog. Each programmatic
 * showing reloads the list from the store, with the table's id kept as item data beside its name.
 * The arrow buttons and the mouse drag both end in Swap_Entries, which exchanges two rows and at
 * once sends the whole order to the store, so there is no separate confirming step. Mouse events
 * on the list are taken over by eventFilter, which tracks a press, a drag and a drop through
 * Press_Position, Pressed_Row and Dragging.
 */
#include "ui/form_profile.h"

#include "ui/printer_icon.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "store/database_error.h"
#include "store/remarks.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>

#include <memory>

namespace {
// Pixels. The list starts at 352 - 16 - 289 = 47 from the left, which leaves a 47-pixel strip for
// the arrows. Changing one value shifts the others' room: the print button ends at 16 + 361 + 12 +
// 54 = 443 of the 458 available.
constexpr int Client_Width = 352;
constexpr int Client_Height = 458;
constexpr int List_Width = 289;
constexpr int List_Height = 361;
constexpr int Row_Height = 16;
constexpr int Arrow_Width = 35;
constexpr int Arrow_Height = 54;
constexpr int Print_Size = 54;
constexpr int Margin = 16;

QToolButton* Flat_Button(QWidget* parent, const char* name, const QIcon& icon, const QRect& place)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setGeometry(place);
    return button;
}
}  // namespace

TForm_Profile::TForm_Profile(TRemarks& store, TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Store(store), Prompts(prompts)
{
    setObjectName(QStringLiteral("Form_Profile"));
    setFont(Window_Font());
    // Set for both languages. It affects how the controls draw their contents, while the
    // coordinates given to setGeometry are not mirrored.
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Client_Width, Client_Height);

    // Placed by coordinates as designed, the list at the right, the arrows beside it.
    const int list_left = Client_Width - Margin - List_Width;
    Lst = new QListWidget(this);
    Lst->setObjectName(QStringLiteral("Lst"));
    Lst->setGeometry(list_left, Margin, List_Width, List_Height);
    Lst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lst->setUniformItemSizes(true);
    // A scrolling list receives its mouse events on the viewport, so a filter on Lst itself would
    // not see them.
    Lst->viewport()->installEventFilter(this);

    // Centres the arrows in the strip left of the list: (47 - 35) / 2 = 6.
    const int arrows_left = (list_left - Arrow_Width) / 2;
    const int list_middle = Margin + List_Height / 2;
    // The two arrows stand 3 pixels above and below the list's middle at 16 + 180 = 196: Up spans
    // 139 to 193 and Down starts at 199.
    SpeedButton_Up = Flat_Button(this, "SpeedButton_Up", style()->standardIcon(QStyle::SP_ArrowUp),
                                 QRect(arrows_left, list_middle - Arrow_Height - 3, Arrow_Width, Arrow_Height));
    SpeedButton_Down = Flat_Button(this, "SpeedButton_Down", style()->standardIcon(QStyle::SP_ArrowDown),
                                   QRect(arrows_left, list_middle + 3, Arrow_Width, Arrow_Height));
    SpeedButton1 = Flat_Button(this, "SpeedButton1", Printer_Icon(),
                               QRect(list_left + (List_Width - Print_Size) / 2, Margin + List_Height + 12, Print_Size,
                                     Print_Size));
    connect(SpeedButton_Up, &QToolButton::clicked, this, &TForm_Profile::SpeedButton_UpClick);
    connect(SpeedButton_Down, &QToolButton::clicked, this, &TForm_Profile::SpeedButton_DownClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_Profile::SpeedButton1Click);
}

void TForm_Profile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; reloading and centring then would disturb a dialog already in use.
    if (event->spontaneous())
        return;
    Centre_On_Screen(*this);
    // Qt lets no exception through its event loop: a database that fails here is told
    // and the dialog shows an empty list.
    try {
        FormShow();
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
    }
}

void TForm_Profile::FormShow()
{
    // Words first: a list that cannot be read still leaves a dialog in the right language.
    setWindowTitle(Lang_Text(QStringLiteral(u"ترتيب جداول التنبيهات"), QStringLiteral("Sorting Alarm Tables")));
    // The layout stays as designed in both languages; the picture buttons say in words
    // what they do.
    SpeedButton_Up->setToolTip(Lang_Text(u"نقل الجدول المحدد إلى الأعلى", "Move the selected table up"));
    SpeedButton_Down->setToolTip(Lang_Text(u"نقل الجدول المحدد إلى الأسفل", "Move the selected table down"));
    SpeedButton1->setToolTip(Lang_Text(u"طباعة القائمة", "Print the list"));
    const TRemarks::TProfile_List list = Store.Fill_Profile_List(false);
    Lst->clear();
    for (const TList_Entry& entry : list.Entries) {
        auto* item = new QListWidgetItem(entry.Text, Lst);
        // The id travels with the text, since Store_Order reads the new order from these values
        // and names alone would not identify a table.
        item->setData(Qt::UserRole, entry.Id);
        item->setSizeHint(QSize(List_Width - 4, Row_Height));
    }
    Lst->setCurrentRow(list.Selected);
}

int TForm_Profile::Selected_Row() const
{
    // The list makes its first entry current when it takes the focus, without selecting it.
    const QListWidgetItem* item = Lst->currentItem();
    // Gives -1 when nothing is selected; the callers rely on that to do nothing.
    return item && item->isSelected() ? Lst->row(item) : -1;
}

void TForm_Profile::SpeedButton_UpClick()
{
    const int row = Selected_Row();
    // Rules out the top row and the -1 of an empty selection in one test.
    if (row > 0)
        Swap_Entries(row, row - 1);
}

void TForm_Profile::SpeedButton_DownClick()
{
    const int row = Selected_Row();
    if (row >= 0 && row < Lst->count() - 1)
        Swap_Entries(row, row + 1);
}

// Exchanges two rows and leaves those between them alone: dragging A onto D in A, B, C, D gives D,
// B, C, A. The items stay where they are and trade text and id, which must move together or a name
// would stand for another table.
void TForm_Profile::Swap_Entries(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= Lst->count() || to >= Lst->count())
        return;
    QListWidgetItem* moved = Lst->item(from);
    QListWidgetItem* other = Lst->item(to);
    const QString text = moved->text();
    const QVariant id = moved->data(Qt::UserRole);
    moved->setText(other->text());
    moved->setData(Qt::UserRole, other->data(Qt::UserRole));
    other->setText(text);
    other->setData(Qt::UserRole, id);
    // The selection follows the moved table, so repeated clicks on an arrow carry the same one
    // further.
    Lst->setCurrentRow(to);
    Store_Order();
}

void TForm_Profile::Store_Order()
{
    // Ids from top to bottom, the complete list each time: rows holding 7, 3 and 5 are sent as 7,
    // 3, 5.
    QVector<int> ids;
    for (int i = 0; i < Lst->count(); ++i)
        ids << Lst->item(i)->data(Qt::UserRole).toInt();
    try {
        Store.Update_Profile_Order(ids);
    } catch (const TDatabase_Error& error) {
        Prompts.Show_Message(TMessage_Kind::Error, error.Text, error.Details);
    }
}

// Returning true keeps the event from the list, false lets the list handle it as usual.
bool TForm_Profile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Lst->viewport())
        return QDialog::eventFilter(watched, event);
    // The list's own mouse handling would move the selection along with the pointer;
    // here a press selects, and a drag ends in a swap.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        LstMouseDown(mouse);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on empty space leaves Pressed_Row at -1, so no drag can start from it.
        if (!(mouse->buttons() & Qt::LeftButton) || Pressed_Row < 0)
            return false;
        const QPoint position = mouse->position().toPoint();
        // A small tremble during a click must not become a swap. The distance adds both
        // directions, so 6 right and 4 down count as 10. Once set, Dragging stays on until the
        // release, even if the pointer returns.
        if (!Dragging && (position - Press_Position).manhattanLength() >= QApplication::startDragDistance())
            Dragging = true;
        if (Dragging)
            Lst->viewport()->setCursor(LstDragOver() && Lst->itemAt(position) ? Qt::DragMoveCursor
                                                                                : Qt::ForbiddenCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (Dragging && LstDragOver())
            LstDragDrop(mouse->position().toPoint());
        // Cleared after a plain click and a fruitless drop too, so the next movement starts from a
        // clean state.
        Pressed_Row = -1;
        Dragging = false;
        Lst->viewport()->unsetCursor();
        return true;
    }
    default:
        return false;
    }
}

void TForm_Profile::LstMouseDown(const QMouseEvent* event)
{
    Press_Position = event->position().toPoint();
    Dragging = false;
    QListWidgetItem* item = Lst->itemAt(Press_Position);
    Pressed_Row = item ? Lst->row(item) : -1;
    // A press on empty space leaves the earlier selection standing.
    if (item)
        Lst->setCurrentRow(Pressed_Row);
}

bool TForm_Profile::LstDragOver() const
{
    return Selected_Row() >= 0;
}

void TForm_Profile::LstDragDrop(const QPoint& position)
{
    // Null when the pointer is released below the last row or outside the list; nothing is moved
    // then.
    QListWidgetItem* target = Lst->itemAt(position);
    if (!target)
        return;
    // The press has selected the dragged row, so the selection is the source. Dropping a row on
    // itself gives equal indexes, and Swap_Entries returns without storing.
    Swap_Entries(Selected_Row(), Lst->row(target));
}

void TForm_Profile::SpeedButton1Click()
{
    // Captures the whole dialog as drawn, buttons included, before a printer is involved.
    const QPixmap picture = grab();
    // Owns the fallback printer for the rest of the function. Declared before the painter, it is
    // destroyed after it, as a painter must not outlive its device.
    std::unique_ptr<QPrinter> default_printer;
    QPrinter* printer = Printer;
    if (!printer) {
        default_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = default_printer.get();
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        Prompts.Show_Message(TMessage_Kind::Error, Lang_Text(QStringLiteral(u"تعذرت الطباعة على الطابعة الافتراضية"),
                                                             QStringLiteral("Cannot print on the default printer")));
        return;
    }
    const QRect page = painter.viewport();
    QSize size = picture.size();
    // The largest size that fits the page without distortion: a 352 x 458 picture on a 4800 x 6800
    // page becomes 4800 x 6245, placed at the top left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}
