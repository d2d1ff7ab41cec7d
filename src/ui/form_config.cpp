#include "ui/form_config.h"

#include "ui/control_factory.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/remarks.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int Client_Width = 300;
constexpr int Client_Height = 104;
constexpr int Largest_Delay = 10;
}  // namespace

TForm_Config::TForm_Config(TRemarks& store, std::function<void()> list_refresh, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Store(store), List_Refresh(std::move(list_refresh))
{
    setObjectName(QStringLiteral("Form_Config"));
    setModal(true);
    setFont(Window_Font());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Client_Width, Client_Height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(14);

    auto* delay_row = new QHBoxLayout;
    delay_row->setSpacing(8);
    Label_Sound = Make_Label(this, "Label_Sound", QString());
    QStringList seconds;
    for (int second = 1; second <= Largest_Delay; ++second)
        seconds << QString::number(second);
    ComboBox_SoundDuration = Make_Combo_Box(this, "ComboBox_SoundDuration", seconds);
    ComboBox_SoundDuration->setMinimumWidth(80);
    Label_Sound->setBuddy(ComboBox_SoundDuration);
    delay_row->addWidget(Label_Sound);
    delay_row->addWidget(ComboBox_SoundDuration);
    delay_row->addStretch(1);
    column->addLayout(delay_row);

    auto* button_row = new QHBoxLayout;
    Button_Ok = Make_Button(this, "Button_Ok", QString());
    Button_Ok->setMinimumSize(90, 28);
    Button_Ok->setDefault(true);
    button_row->addStretch(1);
    button_row->addWidget(Button_Ok);
    button_row->addStretch(1);
    column->addLayout(button_row);

    Set_Captions();
    FormCreate();
}

void TForm_Config::FormCreate()
{
    Is_Form_English = false;
}

void TForm_Config::Set_Captions()
{
    setWindowTitle(Lang_Text(u"إعدادات", "Settings"));
    Label_Sound->setText(Lang_Text(u"تأخير الصوت (ثانية) :", "Audio Delay (Second) :"));
    Button_Ok->setText(Lang_Text(u"موافق", "Ok"));
}

void TForm_Config::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Sized to the language's words first, then centred at that size.
    FormShow();
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        move(window->frameGeometry().center() - rect().center());
}

void TForm_Config::FormShow()
{
    // The layouts put every control at its mirror position when the reading order
    // changes; only the words change here.
    Set_Captions();
    if (Is_Form_English == Is_Arabic)
        setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Placed for the new words and direction at once, not on the next pass of the event
    // loop: the dialog is already on screen.
    Fit_Fixed_Dialog(*this, QSize(Client_Width, Client_Height));
    Is_Form_English = !Is_Arabic;
    // A delay the list does not offer (0, or one written by hand above 10) selects nothing.
    ComboBox_SoundDuration->setCurrentIndex(ComboBox_SoundDuration->findText(QString::number(Sound_Delay)));
    ComboBox_SoundDuration->setFocus();
}

void TForm_Config::Button_OkClick()
{
    Store.Set_Sound_Delay(ComboBox_SoundDuration->currentText());
    if (List_Refresh)
        List_Refresh();
    accept();
}
