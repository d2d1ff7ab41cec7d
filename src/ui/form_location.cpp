#include "ui/form_location.h"

#include "ui/control_factory.h"
#include "ui/ui_fonts.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "schedule/place.h"
#include "store/remarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QDoubleSpinBox* Make_Degrees(QWidget* parent, const char* name, double limit, int decimals)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-limit, limit);
    box->setDecimals(decimals);
    // Numbers read left to right in both languages.
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}
}  // namespace

TForm_Location::TForm_Location(TRemarks& store, TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog), Store(store), Prompts(prompts)
{
    setObjectName(QStringLiteral("Form_Location"));
    setModal(true);
    setFont(Window_Font());

    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Label_Latitude = Make_Label(this, "Label_Latitude", QString());
    Edit_Latitude = Make_Degrees(this, "Edit_Latitude", 90, 4);
    Label_Longitude = Make_Label(this, "Label_Longitude", QString());
    Edit_Longitude = Make_Degrees(this, "Edit_Longitude", 180, 4);
    Label_UtcOffset = Make_Label(this, "Label_UtcOffset", QString());
    Edit_UtcOffset = Make_Degrees(this, "Edit_UtcOffset", 14, 2);
    Edit_UtcOffset->setMinimum(-12);
    Edit_UtcOffset->setSingleStep(0.5);
    CheckBox_DaylightSaving = Make_Check_Box(this, "CheckBox_DaylightSaving", QString());
    Label_Method = Make_Label(this, "Label_Method", QString());
    ComboBox_Method = Make_Combo_Box(this, "ComboBox_Method");
    Label_Asr = Make_Label(this, "Label_Asr", QString());
    ComboBox_Asr = Make_Combo_Box(this, "ComboBox_Asr", {QString(), QString()});
    form->addRow(Label_Latitude, Edit_Latitude);
    form->addRow(Label_Longitude, Edit_Longitude);
    form->addRow(Label_UtcOffset, Edit_UtcOffset);
    form->addRow(QString(), CheckBox_DaylightSaving);
    form->addRow(Label_Method, ComboBox_Method);
    form->addRow(Label_Asr, ComboBox_Asr);
    column->addLayout(form);

    auto* buttons = new QHBoxLayout;
    Button_Ok = Make_Button(this, "Button_Ok", QString());
    Button_Ok->setDefault(true);
    Button_Cancel = Make_Button(this, "Button_Cancel", QString());
    buttons->addStretch(1);
    buttons->addWidget(Button_Ok);
    buttons->addWidget(Button_Cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Location::Set_Captions()
{
    setWindowTitle(Lang_Text(u"موقع المدرسة", u"Location"));
    Label_Latitude->setText(Lang_Text(u"خط العرض (شمال +) :", u"Latitude (north +) :"));
    Label_Longitude->setText(Lang_Text(u"خط الطول (شرق +) :", u"Longitude (east +) :"));
    Label_UtcOffset->setText(Lang_Text(u"فرق التوقيت عن UTC بالساعات :", u"UTC offset in hours :"));
    CheckBox_DaylightSaving->setText(Lang_Text(u"التوقيت الصيفي (ساعة إضافية)", u"Daylight saving (one hour more)"));
    Label_Method->setText(Lang_Text(u"طريقة الحساب :", u"Calculation method :"));
    Label_Asr->setText(Lang_Text(u"مذهب العصر :", u"Asr school :"));
    const int method = ComboBox_Method->currentIndex();
    ComboBox_Method->clear();
    for (int number = First_Method; number <= Last_Method; ++number)
        ComboBox_Method->addItem(QStringLiteral("%1 - %2").arg(number).arg(Method_Name(number, Is_Arabic)), number);
    ComboBox_Method->setCurrentIndex(std::max(method, 0));
    ComboBox_Asr->setItemText(0, Lang_Text(u"شافعي (ظل بطول واحد)", u"Shafi'i (one shadow length)"));
    ComboBox_Asr->setItemText(1, Lang_Text(u"حنفي (ظل بطولين)", u"Hanafi (two shadow lengths)"));
    Button_Ok->setText(Lang_Text(u"موافق", u"Ok"));
    Button_Cancel->setText(Lang_Text(u"إلغاء الأمر", u"Cancel"));
}

void TForm_Location::FormShow()
{
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    Set_Captions();
    const TPlace place = Store.Get_Place().value_or(TPlace());
    Edit_Latitude->setValue(place.Latitude);
    Edit_Longitude->setValue(place.Longitude);
    Edit_UtcOffset->setValue(place.Utc_Offset);
    CheckBox_DaylightSaving->setChecked(place.Daylight_Saving);
    ComboBox_Method->setCurrentIndex(std::max(0, ComboBox_Method->findData(place.Method)));
    ComboBox_Asr->setCurrentIndex(place.Asr_School == TAsr_School::Hanafi ? 1 : 0);
    adjustSize();
}

void TForm_Location::Button_OkClick()
{
    TPlace place;
    place.Latitude = Edit_Latitude->value();
    place.Longitude = Edit_Longitude->value();
    place.Utc_Offset = Edit_UtcOffset->value();
    place.Daylight_Saving = CheckBox_DaylightSaving->isChecked();
    place.Method = ComboBox_Method->currentData().toInt();
    place.Asr_School = ComboBox_Asr->currentIndex() == 1 ? TAsr_School::Hanafi : TAsr_School::Shafii;
    if (const TNotice refusal = Store.Set_Place(place); refusal.Tells()) {
        Show(Prompts, refusal);
        return;
    }
    accept();
}
