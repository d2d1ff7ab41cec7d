// The layout pass: the controls that no Qt layout places. It keeps the top bar, the
// button row and the alarm editor in place when the window is resized or mirrored.

#include "form_alarm.h"

#include "panels.h"
#include "status_bar.h"
#include "core/program_values.h"

#include <QLabel>

namespace {
constexpr int Language_Buttons_Margin = 10;
constexpr int Label_Time_Left_End = 10;
constexpr int Label_Time_Gap = 30;
constexpr int Clock_Panel_Width = 150;
constexpr int Version_Panel_Width = 150;

// Half of a non-negative difference, an exact half rounded to the even neighbour
// (5 -> 2, 7 -> 4), the rounding used for every half in the program.
int Half_Rounded_To_Even(int difference)
{
    const int half = difference / 2;
    if (difference % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1;
}

int Centred_Top(int container_height, const QWidget* control)
{
    return (container_height - control->height()) / 2;
}
}  // namespace

void TForm_Alarm::Form_Resize()
{
    // The designed width holds the captions in Tahoma; in another font, or in English,
    // the row widens until they are read whole.
    Panel_Buttons->resize(qMax(Panel_Buttons->minimumWidth(), Panel_Buttons->sizeHint().width()),
                          Panel_Buttons->height());
    if (Panel_Buttons->width() < Panel_Buttons_Container->width())
        Panel_Buttons->move(Half_Rounded_To_Even(Panel_Buttons_Container->width() - Panel_Buttons->width()),
                            Panel_Buttons->y());
    // An editor that does not fit keeps its place in that direction.
    if (Panel_AddEdit->width() < Panel_Main->width())
        Panel_AddEdit->move(Half_Rounded_To_Even(Panel_Main->width() - Panel_AddEdit->width()), Panel_AddEdit->y());
    if (Panel_AddEdit->height() < Panel_Main->height())
        Panel_AddEdit->move(Panel_AddEdit->x(), Half_Rounded_To_Even(Panel_Main->height() - Panel_AddEdit->height()));

    ButtonGroup_Language->move(Panel_Top->width() - ButtonGroup_Language->width() - Language_Buttons_Margin,
                               Centred_Top(Panel_Top->height(), ButtonGroup_Language));
    Place_Label_SearchResult();
    Place_Label_Time();

    StatusBar_Main->Set_Panel_Width(0, Version_Panel_Width);
    StatusBar_Main->Set_Panel_Width(2, Clock_Panel_Width);
    StatusBar_Main->Set_Panel_Width(1, StatusBar_Main->width() - StatusBar_Main->Panel_Width(0)
                                           - StatusBar_Main->Panel_Width(2));
    update();
}

void TForm_Alarm::Place_Label_SearchResult()
{
    Label_SearchResult->adjustSize();
    // The count stands above the list's edge next to the side bar.
    const int left = Is_Arabic ? Panel_Top->width() - Panel_Right->width() - Label_SearchResult->width()
                               : Panel_Right->width();
    Label_SearchResult->move(left, Centred_Top(Panel_Top->height(), Label_SearchResult));
}

void TForm_Alarm::Place_Label_Time()
{
    Label_Time->adjustSize();
    const int top_width = Panel_Top->width();
    int left = (top_width - Label_Time->width()) / 2;
    if (Is_Arabic) {
        if (left + Label_Time->width() >= Label_SearchResult->x())
            left = Label_Time_Left_End;
    } else if (Label_SearchResult->x() + Label_SearchResult->width() >= left) {
        left = top_width - Label_Time->width() - ButtonGroup_Language->width() - Label_Time_Gap;
    }
    // The display font is taller than the bar; its middle, where the glyphs are, stays seen.
    Label_Time->move(left, Centred_Top(Panel_Top->height(), Label_Time));
}

void TForm_Alarm::Mirror_Placed_Children()
{
    for (QWidget* container : {static_cast<QWidget*>(Panel_Top), static_cast<QWidget*>(Panel_Main),
                               static_cast<QWidget*>(Panel_Buttons_Container)}) {
        for (QObject* child : container->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow())
                control->move(container->width() - control->x() - control->width(), control->y());
        }
    }
}
