// The alarm list's construction, captions and placing. Captions are the designed Arabic
// ones; the language pass replaces them.

#include "ui/alarm_list_panel.h"

#include "ui/alarm_list_model.h"
#include "ui/control_factory.h"
#include "ui/media_player_bar.h"
#include "ui/panels.h"
#include "ui/window_captions.h"
#include "core/texts.h"
#include "store/grid_columns.h"
#include "store/query.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int Buttons_Container_Height = 81;
constexpr int Progress_Strip_Height = 16;
constexpr int Progress_Labels_Width = 179;
constexpr int Button_Row_Width = 407;
constexpr int Button_Row_Height = 41;
constexpr int Button_Row_Top = 28;
constexpr int Narrowest_Column = 20;
}  // namespace

TAlarm_List_Panel::TAlarm_List_Panel(TQuery& list_query, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel4"));
    auto* list_column = new QVBoxLayout(this);
    list_column->setContentsMargins(0, 0, 0, 0);
    list_column->setSpacing(0);
    Create_Grid(list_query);
    list_column->addWidget(DBGrid1, 1);
    Create_Buttons_Strip();
    list_column->addWidget(Panel_Buttons_Container);
    Create_Popup_Menu();
}

void TAlarm_List_Panel::Create_Grid(TQuery& list_query)
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Grid_Model = new TAlarm_List_Model(list_query, DBGrid1);
    DBGrid1->setModel(Grid_Model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's rows are chosen whole, so Tab has no cell to move to: it leaves the grid
    // for the buttons under it, as it leaves any other control.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // The header's own minimum is the font's widest glyph, which in an Arabic font is wider
    // than the designed day and output columns.
    DBGrid1->horizontalHeader()->setMinimumSectionSize(Narrowest_Column);
    const QVector<TGrid_Column>& columns = Grid_Columns();
    for (int i = 0; i < columns.size(); ++i) {
        DBGrid1->setColumnWidth(i, columns[i].Width);
        DBGrid1->setColumnHidden(i, !columns[i].Shown_At_Start);
    }
    // The operator acts on the current alarm from buttons and menus that take the focus
    // away from the grid: its row must stay marked as brightly as while the grid has it.
    QPalette grid_palette = DBGrid1->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        grid_palette.setColor(QPalette::Inactive, role, grid_palette.color(QPalette::Active, role));
    DBGrid1->setPalette(grid_palette);
    // The grid's cursor is the list query's current row, both ways.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [&list_query](const QModelIndex& current) {
                if (current.isValid() && current.row() != list_query.Rec_No())
                    list_query.Move_To(current.row());
            });
    auto follow_query = [this, &list_query] {
        const int row = list_query.Rec_No();
        if (row < 0 || DBGrid1->currentIndex().row() == row)
            return;
        // Not selectRow(): it takes the column at the viewport's leading edge, which a
        // mirrored grid wider than its viewport misses, and then selects nothing.
        int column = DBGrid1->currentIndex().column();
        if (column < 0 || DBGrid1->isColumnHidden(column)) {
            column = 0;
            while (column < Grid_Model->columnCount() - 1 && DBGrid1->isColumnHidden(column))
                ++column;
        }
        DBGrid1->selectionModel()->setCurrentIndex(Grid_Model->index(row, column),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    connect(&list_query, &TQuery::Current_Changed, this, follow_query);
    connect(Grid_Model, &QAbstractItemModel::modelReset, this, follow_query);
}

void TAlarm_List_Panel::Create_Buttons_Strip()
{
    Panel_Buttons_Container = new TPanel(QStringLiteral("Panel_Buttons_Container"), this);
    Panel_Buttons_Container->setFixedHeight(Buttons_Container_Height);

    Panel1 = new QWidget(Panel_Buttons_Container);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel_Buttons_Container->On_Resize
        = [this] { Panel1->setGeometry(0, 0, Panel_Buttons_Container->width(), Progress_Strip_Height); };
    auto* strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(Progress_Labels_Width);
    // Each pair shares one place: the labels in Panel2, the bars in the rest of the strip.
    auto* labels = new QGridLayout(Panel2);
    labels->setContentsMargins(4, 0, 4, 0);
    Label_ProgressFiles = Make_Label(Panel2, "Label_ProgressFiles", QStringLiteral(u"توليد الملفات الصوتية"));
    Label_ProgressData = Make_Label(Panel2, "Label_ProgressData", QStringLiteral(u"إرسال البيانات إلى الساعة :"));
    labels->addWidget(Label_ProgressFiles, 0, 0);
    labels->addWidget(Label_ProgressData, 0, 0);
    strip->addWidget(Panel2);
    auto* bars_place = new QWidget(Panel1);
    bars_place->setObjectName(QStringLiteral("Panel1_Bars"));
    auto* bars = new QGridLayout(bars_place);
    bars->setContentsMargins(0, 1, 0, 1);
    ProgressBar_files = new QProgressBar(bars_place);
    ProgressBar_files->setObjectName(QStringLiteral("ProgressBar_files"));
    ProgressBar_Data = new QProgressBar(bars_place);
    ProgressBar_Data->setObjectName(QStringLiteral("ProgressBar_Data"));
    for (QProgressBar* bar : {ProgressBar_files, ProgressBar_Data}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bars->addWidget(bar, 0, 0);
    }
    strip->addWidget(bars_place, 1);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label_ProgressFiles, ProgressBar_files,
                                                           Label_ProgressData, ProgressBar_Data})
        hidden->hide();

    Panel_Buttons = new QWidget(Panel_Buttons_Container);
    Panel_Buttons->setObjectName(QStringLiteral("Panel_Buttons"));
    Panel_Buttons->setGeometry(0, Button_Row_Top, Button_Row_Width, Button_Row_Height);
    // Never narrower than designed; the layout pass widens it for captions that need more.
    Panel_Buttons->setMinimumWidth(Button_Row_Width);
    auto* button_row = new QHBoxLayout(Panel_Buttons);
    button_row->setContentsMargins(0, 4, 0, 4);
    button_row->setSpacing(3);
    Button_Add = Make_Button(Panel_Buttons, "Button_Add", QStringLiteral(u"تنبيه جديد"));
    Button_Edit = Make_Button(Panel_Buttons, "Button_Edit", QStringLiteral(u"تعديل تنبيه"));
    Button_Delete = Make_Button(Panel_Buttons, "Button_Delete", QStringLiteral(u"حذف تنبيه"));
    Button_DeleteAll = Make_Button(Panel_Buttons, "Button_DeleteAll", QStringLiteral(u"حذف التنبيهات المعروضة"));
    Button_DeleteAll->setToolTip(QStringLiteral(u"حذف جميع الملفات دفعة واحدة"));
    for (QPushButton* button : {Button_Add, Button_Edit, Button_Delete, Button_DeleteAll})
        button_row->addWidget(button);
    Chain_Tab_Order({DBGrid1, Button_Add, Button_Edit, Button_Delete, Button_DeleteAll});

    MediaPlayer_Play = new TMedia_Player_Bar(QStringLiteral("MediaPlayer_Play"), Panel_Buttons_Container);
    MediaPlayer_Play->setGeometry(8, Button_Row_Top + 6, 85, 30);
    MediaPlayer_Play->hide();
}

void TAlarm_List_Panel::Create_Popup_Menu()
{
    PopupMenu_Main = new QMenu(this);
    PopupMenu_Main->setObjectName(QStringLiteral("PopupMenu_Main"));
    N_Priority = PopupMenu_Main->addAction(QStringLiteral(u"أولوية في الظهور"));
    N_Priority->setObjectName(QStringLiteral("N_Priority"));
    N_DisplayOff = PopupMenu_Main->addAction(Display_Off_Caption(true));
    N_DisplayOff->setObjectName(QStringLiteral("N_DisplayOff"));
    N2 = PopupMenu_Main->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N_Play = PopupMenu_Main->addAction(QStringLiteral(u"تشغيل الملف"));
    N_Play->setObjectName(QStringLiteral("N_Play"));
    N_Stop = PopupMenu_Main->addAction(QStringLiteral(u"إيقاف تشغيل الملف"));
    N_Stop->setObjectName(QStringLiteral("N_Stop"));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { PopupMenu_Main->popup(DBGrid1->viewport()->mapToGlobal(position)); });
}

void TAlarm_List_Panel::Set_Captions(bool arabic)
{
    // Menus are windows of their own and do not follow the window's reading order.
    PopupMenu_Main->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    Label_ProgressFiles->setText(Lang_Text(arabic, u"توليد الملفات الصوتية", "Generate Sound Files"));
    Label_ProgressData->setText(Lang_Text(arabic, u"إرسال البيانات إلى الساعة", "Send Data to Device"));
    Button_Add->setText(Lang_Text(arabic, u"تنبيه جديد", "New Alarm"));
    Button_Edit->setText(Lang_Text(arabic, u"تعديل تنبيه", "Edit Alarm"));
    Button_Delete->setText(Lang_Text(arabic, u"حذف تنبيه", "Delete Alarm"));
    Button_DeleteAll->setText(Lang_Text(arabic, u"حذف التنبيهات المعروضة", "Delete Viewed Alarms"));
    N_Play->setText(Lang_Text(arabic, u"تشغيل الملف", "Play"));
    N_Stop->setText(Lang_Text(arabic, u"إيقاف / متابعة", "Pause / Resume"));
    N_Priority->setText(Lang_Text(arabic, u"الأولوية في الظهور", "Has Priority"));
    N_DisplayOff->setText(Display_Off_Caption(arabic));
    Grid_Model->Set_Titles(arabic);
}

void TAlarm_List_Panel::Set_Designed_Geometry(const QRect& area)
{
    setGeometry(area);
    Panel_Buttons_Container->setGeometry(0, height() - Buttons_Container_Height, width(), Buttons_Container_Height);
    Panel1->setGeometry(0, 0, Panel_Buttons_Container->width(), Progress_Strip_Height);
    Panel_Buttons->move((Panel_Buttons_Container->width() - Button_Row_Width) / 2, Button_Row_Top);
}

void TAlarm_List_Panel::Place_Button_Row()
{
    // The designed width holds the captions in Tahoma; in another font, or in English,
    // the row widens until they are read whole.
    Panel_Buttons->resize(qMax(Panel_Buttons->minimumWidth(), Panel_Buttons->sizeHint().width()),
                          Panel_Buttons->height());
    if (Panel_Buttons->width() < Panel_Buttons_Container->width())
        Panel_Buttons->move(Half_Rounded_To_Even(Panel_Buttons_Container->width() - Panel_Buttons->width()),
                            Panel_Buttons->y());
}

void TAlarm_List_Panel::Mirror()
{
    Mirror_Placed_Children(Panel_Buttons_Container);
}
