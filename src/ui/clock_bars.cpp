// The top bar and the status bar. Captions are the designed Arabic ones; the language
// pass replaces them.

#include "ui/clock_bars.h"

#include "ui/control_factory.h"
#include "ui/panels.h"
#include "ui/status_bar.h"
#include "ui/ui_fonts.h"
#include "core/program_values.h"
#include "core/texts.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace {
constexpr int Top_Bar_Height = 47;
constexpr int Designed_Width = 1356;
constexpr int Language_Buttons_Margin = 10;
constexpr int Label_Time_Left_End = 10;
constexpr int Label_Time_Gap = 30;
constexpr int Clock_Panel_Width = 150;
constexpr int Version_Panel_Width = 150;
}  // namespace

// Only builds the controls. Those on the top bar are in no layout there, so they have no settled
// position until Place runs; the bar's own width comes from the window's layout. Signals and bars
// live as long as `window`, their parent.
TClock_Bars::TClock_Bars(QWidget* window) : QObject(window)
{
    Panel_Top = new TPanel(QStringLiteral("Panel_Top"), window);
    Panel_Top->setFixedHeight(Top_Bar_Height);

    ButtonGroup_Language = new QWidget(Panel_Top);
    ButtonGroup_Language->setObjectName(QStringLiteral("ButtonGroup_Language"));
    auto* language_row = new QHBoxLayout(ButtonGroup_Language);
    language_row->setContentsMargins(0, 0, 0, 0);
    language_row->setSpacing(2);
    Language_Group = new QButtonGroup(ButtonGroup_Language);
    Language_Group->setExclusive(true);
    ButtonGroup_Language_Ar = Make_Button(ButtonGroup_Language, "ButtonGroup_Language_Ar", QStringLiteral("Ar"));
    ButtonGroup_Language_En = Make_Button(ButtonGroup_Language, "ButtonGroup_Language_En", QStringLiteral("En"));
    // The ids follow the list order: Arabic is 0, English 1.
    int id = 0;
    for (QPushButton* button : {ButtonGroup_Language_Ar, ButtonGroup_Language_En}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 28);
        // Switching language with the mouse leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        Language_Group->addButton(button, id++);
        language_row->addWidget(button);
    }
    ButtonGroup_Language_Ar->setChecked(true);
    // No layout sizes this holder, and Place reads its width: 40 + 2 + 40 = 82 pixels.
    ButtonGroup_Language->adjustSize();
    // Signal to signal: a click is only passed on. setChecked() does not emit clicked, so checking
    // a button from code starts no language change.
    connect(ButtonGroup_Language_Ar, &QPushButton::clicked, this, &TClock_Bars::Arabic_Clicked);
    connect(ButtonGroup_Language_En, &QPushButton::clicked, this, &TClock_Bars::English_Clicked);

    Label_Time = Make_Label(Panel_Top, "Label_Time", QStringLiteral(u"الساعة"));
    // Without Traditional Arabic, Noto Sans Arabic rather than the closer Noto Naskh:
    // Naskh's small Arabic colon sits oddly between the digits of the time.
    Label_Time->setFont(
        Arabic_Capable_Font({QStringLiteral("Traditional Arabic"), QStringLiteral("Noto Sans Arabic")}, 35, true));
    Label_Time->setStyleSheet(QStringLiteral("color: #2460A2; background: transparent;"));
    Label_Time->setAlignment(Qt::AlignCenter);
    Label_Time->adjustSize();

    Label_SearchResult = Make_Label(Panel_Top, "Label_SearchResult", QString());
    Label_SearchResult->setStyleSheet(QStringLiteral("background: transparent;"));
    Label_SearchResult->adjustSize();

    StatusBar_Main = new TStatus_Bar(QStringLiteral("StatusBar_Main"), window);
    // Panels are addressed later by the order they are added: 0 version, 1 name, 2 time.
    // TForm_Alarm::Form_Create reads this first text back as the application version.
    StatusBar_Main->Add_Panel(Version_Panel_Width, QStringLiteral("Version 2.1.0"));
    StatusBar_Main->Add_Panel(Designed_Width - Version_Panel_Width - Clock_Panel_Width, QStringLiteral(u"جرس"));
    StatusBar_Main->Add_Panel(Clock_Panel_Width, QStringLiteral(u"الساعة"), Qt::LeftToRight);
}

// The display is resized but keeps its left end; centring it again is left to Place_Label_Time.
void TClock_Bars::Show_Time(const QString& text)
{
    Label_Time->setText(text);
    Label_Time->adjustSize();
    StatusBar_Main->Set_Panel_Text(2, text);
}

void TClock_Bars::Show_Files_Count(const QString& text, int side_bar_width)
{
    Label_SearchResult->setText(text);
    // A longer count moves the label's left end, and the clock display may have to make room.
    Place_Label_SearchResult(side_bar_width);
    Place_Label_Time();
}

// Checking one button unchecks the other through the exclusive group. The time and the count are
// not captions and keep their text.
void TClock_Bars::Set_Captions(bool arabic, const QString& version)
{
    (arabic ? ButtonGroup_Language_Ar : ButtonGroup_Language_En)->setChecked(true);
    StatusBar_Main->Set_Panel_Text(0, version);
    StatusBar_Main->Set_Panel_Text(1, Lang_Text(arabic, u"جرس", "Jaras"));
}

// Needs the bars' final widths. The count is placed before the time, because the time gives way to
// it.
void TClock_Bars::Place(int side_bar_width)
{
    ButtonGroup_Language->move(Panel_Top->width() - ButtonGroup_Language->width() - Language_Buttons_Margin,
                               Centred_Top(Panel_Top->height(), ButtonGroup_Language));
    Place_Label_SearchResult(side_bar_width);
    Place_Label_Time();

    StatusBar_Main->Set_Panel_Width(0, Version_Panel_Width);
    StatusBar_Main->Set_Panel_Width(2, Clock_Panel_Width);
    // Comes last, as the middle panel takes what the outer two leave: 1356 - 150 - 150 = 1056.
    StatusBar_Main->Set_Panel_Width(1, StatusBar_Main->width() - StatusBar_Main->Panel_Width(0)
                                           - StatusBar_Main->Panel_Width(2));
}

// The side follows Is_Arabic, which must already hold the new language. With a bar of 1000, a side
// bar of 200 and a count 100 wide, left is 700 in Arabic, ending where the side bar starts, and
// 200 in English.
void TClock_Bars::Place_Label_SearchResult(int side_bar_width)
{
    Label_SearchResult->adjustSize();
    // The count stands above the list's edge next to the side bar.
    const int left = Is_Arabic ? Panel_Top->width() - side_bar_width - Label_SearchResult->width() : side_bar_width;
    Label_SearchResult->move(left, Centred_Top(Panel_Top->height(), Label_SearchResult));
}

// Reads the count's position and width, so the count must be placed first. Merely touching it
// counts as a collision: in Arabic, a display 300 wide on a bar of 1000 spans 350 to 650 and moves
// to the left end once the count starts at 650 or less.
void TClock_Bars::Place_Label_Time()
{
    Label_Time->adjustSize();
    const int top_width = Panel_Top->width();
    int left = (top_width - Label_Time->width()) / 2;
    if (Is_Arabic) {
        if (left + Label_Time->width() >= Label_SearchResult->x())
            left = Label_Time_Left_End;
    } else if (Label_SearchResult->x() + Label_SearchResult->width() >= left) {
        // The gap is measured without the buttons' own margin of 10, so 30 - 10 = 20 pixels stay
        // clear between the display and the buttons.
        left = top_width - Label_Time->width() - ButtonGroup_Language->width() - Label_Time_Gap;
    }
    // The display font is taller than the bar; its middle, where the glyphs are, stays seen.
    Label_Time->move(left, Centred_Top(Panel_Top->height(), Label_Time));
}

// Works from the positions the controls have now, so it belongs after Place, which sets them
// afresh.
void TClock_Bars::Mirror()
{
    Mirror_Placed_Children(Panel_Top);
}
