// Construction of the main window's top bar, list view, side bar, list menu and
// status bar. Captions are the designed Arabic ones; the language pass replaces them.

#include "form_alarm.h"

#include "alarm_list_model.h"
#include "control_factory.h"
#include "media_player_bar.h"
#include "panels.h"
#include "radio_group.h"
#include "status_bar.h"
#include "ui_fonts.h"
#include "store/data_module.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Used twice, as the fixed height of Panel_Top and as the top edge of Panel_Main in
// Create_Main_Area, so changing it moves both together. Panel_Main's starting height follows from
// it: 665 - 47 - 22 = 596.
constexpr int Top_Bar_Height = 47;
// Create_Main_Area also subtracts this from the width of Panel_View to size the list side, 1356 -
// 302 = 1054, so the fixed width of Panel_Right and that sum must keep using the same constant.
constexpr int Side_Bar_Width = 302;
// Holds two bands placed by coordinates: the progress strip from 0 to 16 and the button row from
// 28 to 28 + 41 = 69, which leaves 12 pixels below. Raising any of those heights needs a check
// against this 81.
constexpr int Buttons_Container_Height = 81;
constexpr int Progress_Strip_Height = 16;
constexpr int Progress_Labels_Width = 179;
constexpr int Button_Row_Width = 407;
constexpr int Button_Row_Height = 41;
constexpr int Button_Row_Top = 28;
// The side bar's panels are packed tightly: all three stay open on a 768-pixel screen.
constexpr int Side_Margin = 4;
constexpr int Side_Spacing = 4;
constexpr int Small_Button_Width = 28;
constexpr int Narrowest_Column = 20;

// Giving the owner to the constructor installs the layout on that widget. A widget can have just
// one layout, so call this once per owner and nest further rows with addLayout.
QVBoxLayout* Column_Layout(QWidget* owner, int margin, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return column;
}

// The side bar is narrow: a row's buttons share its width instead of asking for
// their full caption widths, which would widen the bar beyond its 302 pixels.
void Share_Row_Width(QPushButton* button)
{
    // With the Ignored policy the layout disregards the caption's width, both as a wish and as a
    // minimum, so the stretch factors given to addWidget decide each button's share. A caption too
    // long for its share is cut rather than widening the row.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setMinimumHeight(26);
}

// The row has no owner yet. The caller has to pass it to another layout with addLayout, which
// takes ownership and starts positioning the row's widgets.
QHBoxLayout* Row_Layout(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}
}  // namespace

// The language switch and the two labels are children of Panel_Top without a layout around them.
// This method gives them a size through adjustSize but no position, so the fixed panel height does
// not arrange them by itself.
void TForm_Alarm::Create_Top_Bar()
{
    Panel_Top = new TPanel(QStringLiteral("Panel_Top"), this);
    Panel_Top->setFixedHeight(Top_Bar_Height);

    ButtonGroup_Language = new QWidget(Panel_Top);
    ButtonGroup_Language->setObjectName(QStringLiteral("ButtonGroup_Language"));
    auto* language_row = new QHBoxLayout(ButtonGroup_Language);
    language_row->setContentsMargins(0, 0, 0, 0);
    language_row->setSpacing(2);
    Language_Buttons = new QButtonGroup(ButtonGroup_Language);
    // Checking one language button unchecks the other, and a click on the checked one leaves it
    // checked, so one language stays marked.
    Language_Buttons->setExclusive(true);
    ButtonGroup_Language_Ar = Make_Button(ButtonGroup_Language, "ButtonGroup_Language_Ar", QStringLiteral("Ar"));
    ButtonGroup_Language_En = Make_Button(ButtonGroup_Language, "ButtonGroup_Language_En", QStringLiteral("En"));
    int id = 0;
    for (QPushButton* button : {ButtonGroup_Language_Ar, ButtonGroup_Language_En}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 28);
        // A click on a language button leaves the keyboard focus in the control that had it.
        button->setFocusPolicy(Qt::NoFocus);
        // The ids follow the order of the list above: 0 for Arabic and 1 for English, matching the
        // Items0 and Items1 click handlers. Reordering the list changes the ids and the order in
        // the row.
        Language_Buttons->addButton(button, id++);
        language_row->addWidget(button);
    }
    // Marks Arabic without running its handler, because setChecked does not emit clicked. The mark
    // agrees with the Arabic captions the controls are built with.
    ButtonGroup_Language_Ar->setChecked(true);
    // Has to follow the loop, since the size comes from the finished row: 40 + 2 + 40 = 82 pixels
    // wide and 28 high.
    ButtonGroup_Language->adjustSize();
    connect(ButtonGroup_Language_Ar, &QPushButton::clicked, this, &TForm_Alarm::ButtonGroup_LanguageItems0Click);
    connect(ButtonGroup_Language_En, &QPushButton::clicked, this, &TForm_Alarm::ButtonGroup_LanguageItems1Click);

    Label_Time = Make_Label(Panel_Top, "Label_Time", QStringLiteral(u"الساعة"));
    // Without Traditional Arabic, Noto Sans Arabic rather than the closer Noto Naskh:
    // Naskh's small Arabic colon sits oddly between the digits of the time.
    Label_Time->setFont(
        Arabic_Capable_Font({QStringLiteral("Traditional Arabic"), QStringLiteral("Noto Sans Arabic")}, 35, true));
    Label_Time->setStyleSheet(QStringLiteral("color: #2460A2; background: transparent;"));
    Label_Time->setAlignment(Qt::AlignCenter);
    // Measured after the font is set. At this size, a measurement taken with the default font
    // would leave the label too small for its text.
    Label_Time->adjustSize();

    Label_SearchResult = Make_Label(Panel_Top, "Label_SearchResult", QString());
    Label_SearchResult->setStyleSheet(QStringLiteral("background: transparent;"));
    Label_SearchResult->adjustSize();
}

// Builds the side bar, the list area and the editor first and sets geometry last, because the
// closing lines use Panel4, Panel_Buttons_Container, Panel1 and Panel_Buttons, which exist only
// after Create_List_Area has run.
void TForm_Alarm::Create_Main_Area()
{
    Panel_Main = new TPanel(QStringLiteral("Panel_Main"), this);
    // Hidden until the first showing, but keeping its place so that the window's
    // geometry is the designed one when the language is applied at creation.
    QSizePolicy policy = Panel_Main->sizePolicy();
    // sizePolicy() returns a copy, so the changed policy takes effect only when it is set back on
    // the panel.
    policy.setRetainSizeWhenHidden(true);
    Panel_Main->setSizePolicy(policy);

    // The side bar and the list share this one widget inside Panel_Main so that they can be
    // swapped for the editor together: Open_Editor hides Panel_View, and Close_Editor shows and
    // raises it again.
    Panel_View = new QWidget(Panel_Main);
    Panel_View->setObjectName(QStringLiteral("Panel_View"));
    // No layout of Panel_Main holds Panel_View, so this callback is what keeps it filling the
    // panel when the window changes size. It reads the member when it runs, so Panel_View must
    // stay valid as long as Panel_Main can be resized.
    Panel_Main->On_Resize = [this] { Panel_View->setGeometry(Panel_Main->rect()); };
    auto* view_row = new QHBoxLayout(Panel_View);
    view_row->setContentsMargins(0, 0, 0, 0);
    view_row->setSpacing(0);

    // Designed right to left: the first item of a row stands at the right.
    Panel_Right = new QWidget(Panel_View);
    Panel_Right->setObjectName(QStringLiteral("Panel_Right"));
    Panel_Right->setFixedWidth(Side_Bar_Width);
    Create_Side_Panel(Panel_Right);
    view_row->addWidget(Panel_Right);

    Panel4 = new QWidget(Panel_View);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Create_List_Area(Panel4);
    // The stretch of 1 gives the list whatever width the fixed side bar leaves.
    view_row->addWidget(Panel4, 1);

    Create_Editor();
    // The designed geometry, which Qt's layouts give only once the window is shown: the
    // language is applied, and the window mirrored, before that.
    Panel_Main->setGeometry(0, Top_Bar_Height, 1356, 665 - Top_Bar_Height - 22);
    // Repeats by hand what the resize callback does, since Qt holds back the resize event of a
    // widget that has not been shown yet. The lines below already read Panel_View's size.
    Panel_View->setGeometry(Panel_Main->rect());
    // Left edge 0 because the side bar stands at the right. With the numbers above, Panel4 becomes
    // 1054 wide and 596 high, and the button container starts at 596 - 81 = 515.
    Panel4->setGeometry(0, 0, Panel_View->width() - Side_Bar_Width, Panel_View->height());
    Panel_Buttons_Container->setGeometry(0, Panel4->height() - Buttons_Container_Height, Panel4->width(),
                                         Buttons_Container_Height);
    Panel1->setGeometry(0, 0, Panel_Buttons_Container->width(), Progress_Strip_Height);
    // Centres the row at its designed width: (1054 - 407) / 2 gives 323 after integer division.
    Panel_Buttons->move((Panel_Buttons_Container->width() - Button_Row_Width) / 2, Button_Row_Top);
    // An explicitly hidden child stays hidden when its window is shown, so Panel_Main needs its
    // own call to become visible.
    Panel_Main->hide();
}

// Each category is built in the same order: create the panel, fill its Body() through a column
// layout, then hand it to CategoryPanelGroup1 with Add_Panel. A new control belongs in the Body()
// and in one of its rows, otherwise the column will not place it.
void TForm_Alarm::Create_Side_Panel(QWidget* parent)
{
    auto* side = Column_Layout(parent, 0, 0);
    CategoryPanelGroup1 = new TCategory_Panel_Group(QStringLiteral("CategoryPanelGroup1"), parent);
    side->addWidget(CategoryPanelGroup1);

    // Data folder
    CategoryPanel1 = new TCategory_Panel(QStringLiteral("CategoryPanel1"), QStringLiteral(u"مجلد البيانات"));
    auto* data_column = Column_Layout(CategoryPanel1->Body(), Side_Margin, Side_Spacing);
    ComboBox_Data = Make_Combo_Box(CategoryPanel1->Body(), "ComboBox_Data");
    data_column->addWidget(ComboBox_Data);
    auto* data_buttons = Row_Layout(3);
    Button_DataImport = Make_Button(CategoryPanel1->Body(), "Button_DataImport", QStringLiteral(u"استيراد"));
    Button_DataExport = Make_Button(CategoryPanel1->Body(), "Button_DataExport", QStringLiteral(u"تصدير"));
    Button_DataRename = Make_Button(CategoryPanel1->Body(), "Button_DataRename", QStringLiteral(u"إعادة تسمية"));
    Button_DataDelete = Make_Button(CategoryPanel1->Body(), "Button_DataDelete", QStringLiteral(u"حذف"));
    // "Rename" is the longest caption in both languages.
    for (QPushButton* button : {Button_DataImport, Button_DataExport, Button_DataRename, Button_DataDelete}) {
        Share_Row_Width(button);
        // The stretches add up to 4 + 4 + 5 + 4 = 17. If 285 pixels are free, the rename button
        // gets about 84 and each of the others about 67.
        data_buttons->addWidget(button, button == Button_DataRename ? 5 : 4);
    }
    data_column->addLayout(data_buttons);
    CategoryPanelGroup1->Add_Panel(CategoryPanel1);

    // Alarm table with the list filters
    CategoryPanel2 = new TCategory_Panel(QStringLiteral("CategoryPanel2"), QStringLiteral(u"جدول التنبيهات"));
    QWidget* table_body = CategoryPanel2->Body();
    auto* table_column = Column_Layout(table_body, Side_Margin, Side_Spacing);
    // Button_AddClick reads this box's count: while it is empty, the operator is asked to create
    // an alarm table first, and the editor stays closed if none is made.
    ComboBox_Groups = Make_Combo_Box(table_body, "ComboBox_Groups");
    table_column->addWidget(ComboBox_Groups);
    auto* table_buttons = Row_Layout(3);
    Button_NewGroup = Make_Button(table_body, "Button_NewGroup", QStringLiteral(u"جدول تنبيهات جديد"));
    Button_EditGroup = Make_Button(table_body, "Button_EditGroup", QStringLiteral(u"تعديل"));
    Button_DeleteGroup = Make_Button(table_body, "Button_DeleteGroup", QStringLiteral(u"حذف"));
    Button_SortGroup = Make_Button(table_body, "Button_SortGroup", QStringLiteral("::"));
    Button_SortGroup->setFixedWidth(Small_Button_Width);
    for (QPushButton* button : {Button_NewGroup, Button_EditGroup, Button_DeleteGroup})
        Share_Row_Width(button);
    // Shares of 6, 3 and 3 divide what remains after the fixed sort button. Of 240 free pixels,
    // the new-table button gets 120 and the other two 60 each.
    table_buttons->addWidget(Button_NewGroup, 6);
    table_buttons->addWidget(Button_EditGroup, 3);
    table_buttons->addWidget(Button_DeleteGroup, 3);
    table_buttons->addWidget(Button_SortGroup);
    table_column->addLayout(table_buttons);

    // Two columns, the weekdays in one and the outputs and lesson flags in the other:
    // in one column the filters alone would push the programming buttons off a
    // laptop's screen.
    GroupBox1 = Make_Group_Box(table_body, "GroupBox1", QStringLiteral(u" عرض حسب "));
    auto* filters = new QGridLayout(GroupBox1);
    filters->setContentsMargins(6, 2, 6, 2);
    filters->setVerticalSpacing(0);
    filters->setHorizontalSpacing(6);
    CheckBox_All = Make_Check_Box(GroupBox1, "CheckBox_All", QStringLiteral(u"كل أيام الأسبوع"));
    filters->addWidget(CheckBox_All, 0, 0);
    const QStringList day_names = {QStringLiteral(u"السبت"),    QStringLiteral(u"الأحد"),
                                   QStringLiteral(u"الاثنين"),  QStringLiteral(u"الثلاثاء"),
                                   QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس"),
                                   QStringLiteral(u"الجمعة")};
    // Holds the addresses of the member pointers so that the loop can fill the members themselves.
    // Its order must match day_names: index 0 is Saturday and goes to CheckBox1, index 6 is Friday
    // and goes to CheckBox7.
    QCheckBox** day_boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7};
    for (int day = 0; day < 7; ++day) {
        // Kept in a local because constData() points into it, so it has to outlive the call that
        // reads the name. Day 0 gives "CheckBox1".
        const QByteArray name = "CheckBox" + QByteArray::number(day + 1);
        *day_boxes[day] = Make_Check_Box(GroupBox1, name.constData(), day_names[day]);
        // Row 0 holds the whole-week box, so the days take rows 1 to 7.
        filters->addWidget(*day_boxes[day], day + 1, 0);
    }
    CheckBox_AllOutput = Make_Check_Box(GroupBox1, "CheckBox_AllOutput", QStringLiteral(u"المخارج"));
    filters->addWidget(CheckBox_AllOutput, 0, 1);
    auto* output_row = Row_Layout(6);
    // These output boxes differ from the weekday boxes by the underscore alone: CheckBox_1 is
    // output 1, while CheckBox1 is Saturday. Mixing them up still compiles, as both are QCheckBox
    // pointers.
    QCheckBox** output_boxes[] = {&CheckBox_1, &CheckBox_2, &CheckBox_3, &CheckBox_4,
                                  &CheckBox_5, &CheckBox_6, &CheckBox_7, &CheckBox_8};
    for (int output = 0; output < 8; ++output) {
        const QByteArray name = "CheckBox_" + QByteArray::number(output + 1);
        *output_boxes[output] = Make_Check_Box(GroupBox1, name.constData(), QString::number(output + 1));
        // The clock has two outputs; the boxes of outputs 3 to 8 exist for the filter only.
        (*output_boxes[output])->setVisible(output < 2);
        output_row->addWidget(*output_boxes[output]);
    }
    output_row->addStretch(1);
    filters->addLayout(output_row, 1, 1);
    CheckBox_Is_AlarmLesson_Filter
        = Make_Check_Box(GroupBox1, "CheckBox_Is_AlarmLesson_Filter", QStringLiteral(u"الحصص فقط"));
    CheckBox_Has_Priority_Filter
        = Make_Check_Box(GroupBox1, "CheckBox_Has_Priority_Filter", QStringLiteral(u"أولوية في الظهور"));
    CheckBox_DisplayOff_Filter = Make_Check_Box(GroupBox1, "CheckBox_DisplayOff_Filter", QStringLiteral(u"إطفاء الشاشة"));
    // Rows 0 and 1 of this column are taken by the outputs caption box and the row of output
    // numbers, so the three flags land in rows 2 to 4, beside the weekdays.
    int row = 2;
    for (QCheckBox* box : {CheckBox_Is_AlarmLesson_Filter, CheckBox_Has_Priority_Filter, CheckBox_DisplayOff_Filter})
        filters->addWidget(box, row++, 1);

    // The list's tools stand in a strip beside the filters rather than in a row of
    // their own below them, which the side bar has no height for.
    auto* filters_and_tools = Row_Layout(4);
    filters_and_tools->addWidget(GroupBox1, 1);
    auto* list_tools = new QVBoxLayout;
    list_tools->setSpacing(2);
    SpeedButton2 = Make_Speed_Button(table_body, "SpeedButton2", style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton_Word
        = Make_Speed_Button(table_body, "SpeedButton_Word", style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton5 = Make_Speed_Button(table_body, "SpeedButton5", style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Leaves one text line free above the first tool, about the height of the group box's title,
    // so the strip starts level with the filters.
    list_tools->addSpacing(GroupBox1->fontMetrics().height());
    list_tools->addWidget(SpeedButton2);
    list_tools->addStretch(1);
    list_tools->addWidget(SpeedButton_Word);
    list_tools->addWidget(SpeedButton5);
    filters_and_tools->addLayout(list_tools);
    table_column->addLayout(filters_and_tools);
    CategoryPanelGroup1->Add_Panel(CategoryPanel2);

    // Programming
    CategoryPanel3 = new TCategory_Panel(QStringLiteral("CategoryPanel3"), QStringLiteral(u"البرمجة"));
    QWidget* programming_body = CategoryPanel3->Body();
    auto* programming_column = Column_Layout(programming_body, Side_Margin, Side_Spacing);
    Button_SetTimeDate = Make_Button(programming_body, "Button_SetTimeDate", QStringLiteral(u"ضبط الوقت والتاريخ"));
    Button_CreatingFiles = Make_Button(programming_body, "Button_CreatingFiles", QStringLiteral(u"تشكيل الملفات الصوتية"));
    // The place for prayer times and the day it gives sit beside the two buttons above
    // the programming one: no extra row, so the programming type stays on a laptop's screen.
    Button_Location = Make_Button(programming_body, "Button_Location", QStringLiteral(u"الموقع"));
    Button_DayView = Make_Button(programming_body, "Button_DayView", QStringLiteral(u"عرض اليوم"));
    auto* time_row = Row_Layout(3);
    time_row->addWidget(Button_SetTimeDate, 2);
    time_row->addWidget(Button_Location, 1);
    programming_column->addLayout(time_row);
    auto* files_row = Row_Layout(3);
    files_row->addWidget(Button_CreatingFiles, 2);
    files_row->addWidget(Button_DayView, 1);
    programming_column->addLayout(files_row);
    auto* programming_row = Row_Layout(3);
    Button_Programming = Make_Button(programming_body, "Button_Programming", QStringLiteral(u"برمجة الساعة"));
    Button2 = Make_Button(programming_body, "Button2", QStringLiteral("::"));
    Button2->setFixedWidth(Small_Button_Width);
    programming_row->addWidget(Button_Programming, 1);
    programming_row->addWidget(Button2);
    programming_column->addLayout(programming_row);
    for (QPushButton* button : {Button_SetTimeDate, Button_CreatingFiles, Button_Programming, Button2, Button_Location, Button_DayView})
        button->setMinimumHeight(30);

    auto* address_row = Row_Layout(3);
    Edit_Ip = Make_Edit(programming_body, "Edit_Ip");
    Edit_Ip->setAlignment(Qt::AlignCenter);
    // An address reads from left to right in both languages. A direction set on the widget itself
    // is kept when the window's direction changes around it.
    Edit_Ip->setLayoutDirection(Qt::LeftToRight);
    BitBtn_Connect = Make_Button(programming_body, "BitBtn_Connect", QStringLiteral("IP"));
    BitBtn_Connect->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    Image_WiFi = Make_Label(programming_body, "Image_WiFi", QString());
    Image_WiFi->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(22, 22));
    // A hidden widget takes no room in a layout, so the address field spreads over the icon's
    // place until the icon is shown.
    Image_WiFi->hide();
    address_row->addWidget(Edit_Ip, 1);
    address_row->addWidget(BitBtn_Connect);
    address_row->addWidget(Image_WiFi);
    programming_column->addLayout(address_row);

    RadioGroup_Type = new TRadio_Group(QStringLiteral("RadioGroup_Type"), QStringLiteral(u"نوع البرمجة"),
                                       {QStringLiteral(u"ساعة واحدة"), QStringLiteral(u"مجموعة ساعات"),
                                        QStringLiteral(u"لا سلكي")},
                                       1, programming_body);
    RadioGroup_Type->Set_Item_Index(2);
    // The group and the button below it keep their places in the column while hidden but use no
    // height, so showing either one makes the programming panel taller.
    RadioGroup_Type->hide();
    programming_column->addWidget(RadioGroup_Type);
    Button_GenerateText = Make_Button(programming_body, "Button_GenerateText", QStringLiteral(u"توليد الملف البرمجي"));
    Button_GenerateText->hide();
    programming_column->addWidget(Button_GenerateText);

    // Placed by coordinates: the language pass sets its left edge.
    ComboBox_PanelNo = Make_Combo_Box(programming_body, "ComboBox_PanelNo");
    ComboBox_PanelNo->setGeometry(50, 150, 80, 24);
    ComboBox_PanelNo->hide();
    CategoryPanelGroup1->Add_Panel(CategoryPanel3);
}

void TForm_Alarm::Create_List_Area(QWidget* parent)
{
    auto* list_column = Column_Layout(parent, 0, 0);

    DBGrid1 = new QTableView(parent);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Grid_Model = new TAlarm_List_Model(Data_Module.Query_Time, DBGrid1);
    // Must come before the column settings and the selectionModel() connection below: the columns
    // come from the model, and setModel gives the view a new selection model, which would leave an
    // earlier connection on the old one.
    DBGrid1->setModel(Grid_Model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the grid emit customContextMenuRequested, the signal that opens PopupMenu_Main in
    // Create_Popup_Menu. With the default policy that menu would not appear.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // The header's own minimum is the font's widest glyph, which in an Arabic font is wider
    // than the designed day and output columns.
    DBGrid1->horizontalHeader()->setMinimumSectionSize(Narrowest_Column);
    const QVector<TGrid_Column>& columns = Grid_Columns();
    for (int i = 0; i < columns.size(); ++i) {
        // The index serves both Grid_Columns() and the model, so both must list the columns in the
        // same order. The width is set for columns that start hidden too, and Qt restores it when
        // they are shown.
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
            [this](const QModelIndex& current) {
                // The current index is invalid when the grid has no current row, and the query is
                // then left alone. The row comparison ends the echo between the two directions:
                // after a click on row 5 the query moves to 5, and follow_query finds the grid
                // already there.
                if (current.isValid() && current.row() != Data_Module.Query_Time.Rec_No())
                    Data_Module.Query_Time.Move_To(current.row());
            });
    auto follow_query = [this] {
        const int row = Data_Module.Query_Time.Rec_No();
        // A negative record number means there is no row to follow. Equal rows need no work, which
        // also keeps the operator's current column.
        if (row < 0 || DBGrid1->currentIndex().row() == row)
            return;
        // Not selectRow(): it takes the column at the viewport's leading edge, which a
        // mirrored grid wider than its viewport misses, and then selects nothing.
        int column = DBGrid1->currentIndex().column();
        // The current column is kept if it can be seen. Without a current index the column is -1,
        // and the search then starts at 0 and stops at the first shown column: with 0 and 1 hidden
        // it gives 2. The bound keeps it within the model even if no column is shown.
        if (column < 0 || DBGrid1->isColumnHidden(column)) {
            column = 0;
            while (column < Grid_Model->columnCount() - 1 && DBGrid1->isColumnHidden(column))
                ++column;
        }
        // Moving the current index alone would not mark the row, so the flags clear the old
        // selection and select the whole new row. The row-change handler above then finds the
        // query on the same row and does nothing.
        DBGrid1->selectionModel()->setCurrentIndex(Grid_Model->index(row, column),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    connect(&Data_Module.Query_Time, &TQuery::Current_Changed, this, follow_query);
    // A model reset clears the view's current index, so the query's row has to be marked again.
    // Connected after setModel, this slot runs once the view has handled the reset itself.
    connect(Grid_Model, &QAbstractItemModel::modelReset, this, follow_query);
    list_column->addWidget(DBGrid1, 1);

    Panel_Buttons_Container = new TPanel(QStringLiteral("Panel_Buttons_Container"), parent);
    Panel_Buttons_Container->setFixedHeight(Buttons_Container_Height);
    list_column->addWidget(Panel_Buttons_Container);

    Panel1 = new QWidget(Panel_Buttons_Container);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Panel1 is not in a layout of the container, so its width has to be carried over on each
    // resize. The button row and the player are not moved here.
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
    // One pixel above and below leaves the bars 14 of the strip's 16 pixels.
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
    // The bars take the width the labels leave, 1054 - 179 = 875 at the designed size.
    strip->addWidget(bars_place, 1);
    // The element type is written out because the list mixes labels and progress bars, from which
    // the compiler cannot deduce one common pointer type.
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
    // Close_Editor returns the keyboard focus to this button when the main panel is visible, so it
    // should stay able to take focus.
    Button_Add = Make_Button(Panel_Buttons, "Button_Add", QStringLiteral(u"تنبيه جديد"));
    Button_Edit = Make_Button(Panel_Buttons, "Button_Edit", QStringLiteral(u"تعديل تنبيه"));
    Button_Delete = Make_Button(Panel_Buttons, "Button_Delete", QStringLiteral(u"حذف تنبيه"));
    Button_DeleteAll = Make_Button(Panel_Buttons, "Button_DeleteAll", QStringLiteral(u"حذف التنبيهات المعروضة"));
    Button_DeleteAll->setToolTip(QStringLiteral(u"حذف جميع الملفات دفعة واحدة"));
    for (QPushButton* button : {Button_Add, Button_Edit, Button_Delete, Button_DeleteAll})
        button_row->addWidget(button);

    MediaPlayer_Play = new TMedia_Player_Bar(QStringLiteral("MediaPlayer_Play"), Panel_Buttons_Container);
    // Stands beside the button row: it ends at 8 + 85 = 93, well before the row's designed left
    // edge of 323, and covers 34 to 64 of the container's 81 pixels.
    MediaPlayer_Play->setGeometry(8, Button_Row_Top + 6, 85, 30);
    MediaPlayer_Play->hide();
}

// Needs DBGrid1, so it must run after Create_List_Area. The actions are kept in members, and this
// method attaches no handlers to them.
void TForm_Alarm::Create_Popup_Menu()
{
    PopupMenu_Main = new QMenu(this);
    PopupMenu_Main->setObjectName(QStringLiteral("PopupMenu_Main"));
    N_Priority = PopupMenu_Main->addAction(QStringLiteral(u"أولوية في الظهور"));
    N_Priority->setObjectName(QStringLiteral("N_Priority"));
    N_DisplayOff = PopupMenu_Main->addAction(QStringLiteral(u"إطفاء الشاشة"));
    N_DisplayOff->setObjectName(QStringLiteral("N_DisplayOff"));
    N2 = PopupMenu_Main->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N_Play = PopupMenu_Main->addAction(QStringLiteral(u"تشغيل الملف"));
    N_Play->setObjectName(QStringLiteral("N_Play"));
    N_Stop = PopupMenu_Main->addAction(QStringLiteral(u"إيقاف تشغيل الملف"));
    N_Stop->setObjectName(QStringLiteral("N_Stop"));
    // For a scrolling view such as the grid, the signal's position is relative to the viewport, so
    // it is the viewport that maps it to the screen. Mapping from the grid itself would shift the
    // menu by the header's height.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { PopupMenu_Main->popup(DBGrid1->viewport()->mapToGlobal(position)); });
}

void TForm_Alarm::Create_Status_Bar()
{
    StatusBar_Main = new TStatus_Bar(QStringLiteral("StatusBar_Main"), this);
    StatusBar_Main->Add_Panel(150, QStringLiteral("Version 2.1.0"));
    // The middle panel takes the designed width less the two outer panels: 150 + 1056 + 150 =
    // 1356. Changing an outer width means changing the 300 here as well.
    StatusBar_Main->Add_Panel(1356 - 300, QStringLiteral(u"جرس"));
    StatusBar_Main->Add_Panel(150, QStringLiteral(u"الساعة"), Qt::LeftToRight);
}
