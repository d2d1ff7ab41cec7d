// The window's composition from its parts, and the layout pass: the controls that no Qt
// layout places. It keeps the top bar, the button row and the alarm editor in place when
// the window is resized or mirrored.

#include "ui/form_alarm.h"

#include "ui/panels.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int Top_Bar_Height = 47;
constexpr int Status_Bar_Height = 22;
constexpr int Designed_Width = 1356;
constexpr int Designed_Height = 665;
}  // namespace

void TForm_Alarm::Create_Parts()
{
    Clock_Bars = new TClock_Bars(this);
    connect(Clock_Bars, &TClock_Bars::Arabic_Clicked, this, &TForm_Alarm::ButtonGroup_LanguageItems0Click);
    connect(Clock_Bars, &TClock_Bars::English_Clicked, this, &TForm_Alarm::ButtonGroup_LanguageItems1Click);

    Panel_Main = new TPanel(QStringLiteral("Panel_Main"), this);
    // Hidden until the first showing, but keeping its place so that the window's
    // geometry is the designed one when the language is applied at creation.
    QSizePolicy policy = Panel_Main->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    Panel_Main->setSizePolicy(policy);

    Panel_View = new QWidget(Panel_Main);
    Panel_View->setObjectName(QStringLiteral("Panel_View"));
    Panel_Main->On_Resize = [this] { Panel_View->setGeometry(Panel_Main->rect()); };
    auto* view_row = new QHBoxLayout(Panel_View);
    view_row->setContentsMargins(0, 0, 0, 0);
    view_row->setSpacing(0);

    // Designed right to left: the first item of a row stands at the right.
    Side_Panel = new TSide_Panel(Panel_View);
    List_Filters = Side_Panel->List_Filters();
    view_row->addWidget(Side_Panel);
    Alarm_List = new TAlarm_List_Panel(Data_Module.Query_Time, Panel_View);
    view_row->addWidget(Alarm_List, 1);
    Alarm_Editor = new TAlarm_Editor(Panel_Main);

    // The designed geometry, which Qt's layouts give only once the window is shown: the
    // language is applied, and the window mirrored, before that.
    Panel_Main->setGeometry(0, Top_Bar_Height, Designed_Width, Designed_Height - Top_Bar_Height - Status_Bar_Height);
    Panel_View->setGeometry(Panel_Main->rect());
    Alarm_List->Set_Designed_Geometry(
        QRect(0, 0, Panel_View->width() - Side_Panel->width(), Panel_View->height()));
    Panel_Main->hide();

    static_cast<TSide_Panel_Controls&>(*this) = Side_Panel->Controls();
    static_cast<TAlarm_List_Controls&>(*this) = Alarm_List->Controls();
}

void TForm_Alarm::Form_Resize()
{
    Alarm_List->Place_Button_Row();
    // An editor that does not fit keeps its place in that direction.
    if (Alarm_Editor->width() < Panel_Main->width())
        Alarm_Editor->move(Half_Rounded_To_Even(Panel_Main->width() - Alarm_Editor->width()), Alarm_Editor->y());
    if (Alarm_Editor->height() < Panel_Main->height())
        Alarm_Editor->move(Alarm_Editor->x(), Half_Rounded_To_Even(Panel_Main->height() - Alarm_Editor->height()));
    Clock_Bars->Place(Side_Panel->width());
    update();
}

void TForm_Alarm::Mirror_Placed_Children()
{
    Clock_Bars->Mirror();
    ::Mirror_Placed_Children(Panel_Main);
    Alarm_List->Mirror();
}
