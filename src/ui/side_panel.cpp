// The side bar's construction. Captions are the designed Arabic ones; the language pass
// replaces them.

#include "ui/side_panel.h"

#include "ui/control_factory.h"
#include "ui/panels.h"
#include "ui/radio_group.h"
#include "core/texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int Side_Bar_Width = 302;
// The side bar's panels are packed tightly: all three stay open on a 768-pixel screen.
constexpr int Side_Margin = 4;
constexpr int Side_Spacing = 4;
constexpr int Small_Button_Width = 28;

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
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setMinimumHeight(26);
}

QHBoxLayout* Row_Layout(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}
}  // namespace

TSide_Panel::TSide_Panel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Right"));
    setFixedWidth(Side_Bar_Width);
    auto* side = Column_Layout(this, 0, 0);
    CategoryPanelGroup1 = new TCategory_Panel_Group(QStringLiteral("CategoryPanelGroup1"), this);
    side->addWidget(CategoryPanelGroup1);
    Create_Data_Folder_Panel();
    Create_Alarm_Table_Panel();
    Create_Programming_Panel();
    Set_Tab_Order();
}

void TSide_Panel::Set_Tab_Order()
{
    // Each panel from top to bottom, each row from its first control. The filters between
    // the table's buttons and the programming keep their own order.
    Chain_Tab_Order({ComboBox_Data, Button_DataImport, Button_DataExport, Button_DataRename, Button_DataDelete,
                     Button_DataBackup, Button_DataRestore, ComboBox_Groups, Button_NewGroup, Button_EditGroup, Button_DeleteGroup, Button_SortGroup});
    // The programming panel's first two rows are made column by column (the wide buttons
    // first), so creation order alone would visit them out of their rows.
    Chain_Tab_Order({Button_SetTimeDate, Button_Location, Button_CreatingFiles, Button_DayView, Button_Programming,
                     Button_History, Button2, Edit_Ip, BitBtn_Connect});
}

void TSide_Panel::Create_Data_Folder_Panel()
{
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
        data_buttons->addWidget(button, button == Button_DataRename ? 5 : 4);
    }
    data_column->addLayout(data_buttons);
    // The whole folder in one archive and back: a row of their own under the four above.
    auto* archive_buttons = Row_Layout(3);
    Button_DataBackup = Make_Button(CategoryPanel1->Body(), "Button_DataBackup", QStringLiteral(u"نسخ احتياطي…"));
    Button_DataRestore = Make_Button(CategoryPanel1->Body(), "Button_DataRestore", QStringLiteral(u"استعادة…"));
    for (QPushButton* button : {Button_DataBackup, Button_DataRestore}) {
        Share_Row_Width(button);
        archive_buttons->addWidget(button, 1);
    }
    data_column->addLayout(archive_buttons);
    CategoryPanelGroup1->Add_Panel(CategoryPanel1);
}

void TSide_Panel::Create_Alarm_Table_Panel()
{
    CategoryPanel2 = new TCategory_Panel(QStringLiteral("CategoryPanel2"), QStringLiteral(u"جدول التنبيهات"));
    QWidget* table_body = CategoryPanel2->Body();
    auto* table_column = Column_Layout(table_body, Side_Margin, Side_Spacing);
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
    table_buttons->addWidget(Button_NewGroup, 6);
    table_buttons->addWidget(Button_EditGroup, 3);
    table_buttons->addWidget(Button_DeleteGroup, 3);
    table_buttons->addWidget(Button_SortGroup);
    table_column->addLayout(table_buttons);

    Filters = new TAlarm_List_Filters(table_body);
    table_column->addWidget(Filters);
    CategoryPanelGroup1->Add_Panel(CategoryPanel2);
}

void TSide_Panel::Create_Programming_Panel()
{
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
    // Beside the programming button, on its row: whether the clock is up to date is the
    // question asked right before programming it.
    Button_History = Make_Button(programming_body, "Button_History", QStringLiteral(u"السجل"));
    programming_row->addWidget(Button_Programming, 2);
    programming_row->addWidget(Button_History, 1);
    programming_row->addWidget(Button2);
    programming_column->addLayout(programming_row);
    for (QPushButton* button : {Button_SetTimeDate, Button_CreatingFiles, Button_Programming, Button2, Button_Location,
                                Button_DayView, Button_History})
        button->setMinimumHeight(30);

    auto* address_row = Row_Layout(3);
    Edit_Ip = Make_Edit(programming_body, "Edit_Ip");
    Edit_Ip->setAlignment(Qt::AlignCenter);
    Edit_Ip->setLayoutDirection(Qt::LeftToRight);
    // A paste (by key, menu or drag) that holds anything but digits and points is refused
    // whole and the box keeps its text: an address with a stray character would only be
    // refused later, when the clock is dialled.
    Edit_Ip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit_Ip));
    BitBtn_Connect = Make_Button(programming_body, "BitBtn_Connect", QStringLiteral("IP"));
    BitBtn_Connect->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    Image_WiFi = Make_Label(programming_body, "Image_WiFi", QString());
    Image_WiFi->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(22, 22));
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

void TSide_Panel::Set_Captions(bool arabic)
{
    CategoryPanel1->Set_Caption(Lang_Text(arabic, u"مجلد البيانات", "Data Folder"));
    Button_DataImport->setText(Lang_Text(arabic, u"استيراد", "Import"));
    Button_DataExport->setText(Lang_Text(arabic, u"تصدير", "Export"));
    Button_DataRename->setText(Lang_Text(arabic, u"إعادة تسمية", "Rename"));
    Button_DataDelete->setText(Lang_Text(arabic, u"حذف", "Delete"));
    Button_DataBackup->setText(Lang_Text(arabic, u"نسخ احتياطي…", "Backup…"));
    Button_DataRestore->setText(Lang_Text(arabic, u"استعادة…", "Restore…"));

    CategoryPanel2->Set_Caption(Lang_Text(arabic, u"جدول التنبيهات", "Alarm Table"));
    Button_NewGroup->setText(Lang_Text(arabic, u"جدول تنبيهات جديد", "New Alarm Table"));
    Button_EditGroup->setText(Lang_Text(arabic, u"تعديل", "Edit"));
    Button_DeleteGroup->setText(Lang_Text(arabic, u"حذف", "Delete"));
    Filters->Set_Captions(arabic);

    CategoryPanel3->Set_Caption(Lang_Text(arabic, u"البرمجة", "Programming"));
    Button_SetTimeDate->setText(Lang_Text(arabic, u"ضبط الوقت والتاريخ", "Adjust Date and Time"));
    Button_CreatingFiles->setText(Lang_Text(arabic, u"تشكيل الملفات الصوتية", "Creating Sound Files"));
    Button_Programming->setText(Lang_Text(arabic, u"برمجة الساعة", "Programming device"));
    Button_Location->setText(Lang_Text(arabic, u"الموقع", "Location"));
    Button_DayView->setText(Lang_Text(arabic, u"عرض اليوم", "Day view"));
    Button_History->setText(Lang_Text(arabic, u"السجل", "History"));
    RadioGroup_Type->setTitle(Lang_Text(arabic, u"نوع البرمجة", "Programming Type"));
    RadioGroup_Type->Set_Item_Texts(arabic ? QStringList{QStringLiteral(u"ساعة واحدة"), QStringLiteral(u"مجموعة ساعات"),
                                                         QStringLiteral(u"لا سلكي")}
                                           : QStringList{QStringLiteral("One Device"), QStringLiteral("Many Devices"),
                                                         QStringLiteral("Wireless")});
    Button_GenerateText->setText(Lang_Text(arabic, u"توليد الملف البرمجي", "Generating Programming File"));
    // The hidden device number box is placed by hand.
    ComboBox_PanelNo->move(arabic ? 50 : 150, ComboBox_PanelNo->y());
}
