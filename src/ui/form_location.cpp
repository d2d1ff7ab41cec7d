/*
 * Edits the stored place: FormShow loads it from the store into the controls, and Button_OkClick
 * gathers the controls into a new TPlace and hands it back. Between the two, a click in the city
 * list overwrites position, zone and method in the controls, while the store stays untouched until
 * the place is confirmed. Captions and the method entries are filled at showing time, so the
 * constructor alone leaves an incomplete dialog. The fixed offset and the named zone share one
 * combo box, whose first entry stands for "no zone" and decides whether the offset controls are
 * enabled.
 */
#include "ui/form_location.h"

#include "ui/control_factory.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "schedule/city_list.h"
#include "schedule/place.h"
#include "schedule/prayer_times.h"
#include "store/remarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {
// The range runs from -limit to limit; a box that needs another lower end narrows it afterwards,
// as Edit_UtcOffset does.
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

// Indexed by prayer anchor, like Label_Adjust, SpinBox_Adjust and Adjust_Minutes, so the order
// here must follow the anchor numbers or a box would carry another prayer's name.
const char* const Adjust_Names[Prayer_Anchor_Count] = {"SpinBox_Adjust_Fajr",  "SpinBox_Adjust_Shuruq",
                                                       "SpinBox_Adjust_Dhuhr", "SpinBox_Adjust_Asr",
                                                       "SpinBox_Adjust_Maghrib", "SpinBox_Adjust_Isha"};
const char* const Adjust_Label_Names[Prayer_Anchor_Count] = {"Label_Adjust_Fajr",  "Label_Adjust_Shuruq",
                                                             "Label_Adjust_Dhuhr", "Label_Adjust_Asr",
                                                             "Label_Adjust_Maghrib", "Label_Adjust_Isha"};

QComboBox* Make_Zone_Box(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboBox_TimeZone"));
    // Some six hundred zones: typing "riy" finds Asia/Riyadh faster than scrolling.
    box->setEditable(true);
    // Without this, pressing Enter on typed text would add that text to the list as a new entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Must stay the first entry: Show_Zone, Zone_Changed and Button_OkClick all take index 0 to
    // mean that no zone is chosen. It carries no item data.
    box->addItem(QString());  // the fixed offset, captioned in the current language
    for (const QByteArray& zone : QTimeZone::availableTimeZoneIds())
        box->addItem(QString::fromUtf8(zone), QString::fromUtf8(zone));
    // An editable combo box has a completer, a plain one has none, so these calls must come after
    // setEditable(true). The default completion matches from the start of the name; a popup with
    // MatchContains also finds the city part after the slash.
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->setLayoutDirection(Qt::LeftToRight);  // zone names are Latin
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
    auto* sides = new QHBoxLayout;
    column->addLayout(sides);

    Group_City = new QGroupBox(this);
    Group_City->setObjectName(QStringLiteral("Group_City"));
    auto* city_column = new QVBoxLayout(Group_City);
    Edit_CitySearch = Make_Edit(Group_City, "Edit_CitySearch");
    Edit_CitySearch->setClearButtonEnabled(true);
    List_Cities = new QListWidget(Group_City);
    List_Cities->setObjectName(QStringLiteral("List_Cities"));
    List_Cities->setMinimumWidth(300);
    // A long name is cut with "…" and told whole in its tooltip, rather than hidden behind
    // a sideways scroll that operators do not look for.
    List_Cities->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List_Cities->setTextElideMode(Qt::ElideRight);
    city_column->addWidget(Edit_CitySearch);
    city_column->addWidget(List_Cities, 1);
    sides->addWidget(Group_City, 1);

    auto* right = new QVBoxLayout;
    sides->addLayout(right, 1);
    auto* form = new QFormLayout;
    Label_Latitude = Make_Label(this, "Label_Latitude", QString());
    Edit_Latitude = Make_Degrees(this, "Edit_Latitude", 90, 4);
    Label_Longitude = Make_Label(this, "Label_Longitude", QString());
    Edit_Longitude = Make_Degrees(this, "Edit_Longitude", 180, 4);
    Label_TimeZone = Make_Label(this, "Label_TimeZone", QString());
    ComboBox_TimeZone = Make_Zone_Box(this);
    Label_UtcOffset = Make_Label(this, "Label_UtcOffset", QString());
    Edit_UtcOffset = Make_Degrees(this, "Edit_UtcOffset", 14, 2);
    // Replaces the -14 that Make_Degrees set: civil offsets run from UTC-12 to UTC+14.
    Edit_UtcOffset->setMinimum(-12);
    // The arrows move by half hours, but two decimals still let a quarter-hour zone be typed, such
    // as 5.75 for UTC+5:45.
    Edit_UtcOffset->setSingleStep(0.5);
    CheckBox_DaylightSaving = Make_Check_Box(this, "CheckBox_DaylightSaving", QString());
    Label_Method = Make_Label(this, "Label_Method", QString());
    ComboBox_Method = Make_Combo_Box(this, "ComboBox_Method");
    Label_Asr = Make_Label(this, "Label_Asr", QString());
    // Two blank entries whose positions carry the meaning: 0 is Shafi'i and 1 is Hanafi, in
    // Set_Captions, FormShow and Button_OkClick alike.
    ComboBox_Asr = Make_Combo_Box(this, "ComboBox_Asr", {QString(), QString()});
    Label_HighLatitude = Make_Label(this, "Label_HighLatitude", QString());
    ComboBox_HighLatitude = Make_Combo_Box(this, "ComboBox_HighLatitude");
    // The rule's number travels as item data, so loading and storing do not depend on the order of
    // the entries.
    for (const THigh_Latitude_Rule rule : {THigh_Latitude_Rule::Angle_Based, THigh_Latitude_Rule::One_Seventh,
                                           THigh_Latitude_Rule::Middle_Of_Night})
        ComboBox_HighLatitude->addItem(QString(), int(rule));
    form->addRow(Label_Latitude, Edit_Latitude);
    form->addRow(Label_Longitude, Edit_Longitude);
    form->addRow(Label_TimeZone, ComboBox_TimeZone);
    form->addRow(Label_UtcOffset, Edit_UtcOffset);
    form->addRow(QString(), CheckBox_DaylightSaving);
    form->addRow(Label_Method, ComboBox_Method);
    form->addRow(Label_Asr, ComboBox_Asr);
    form->addRow(Label_HighLatitude, ComboBox_HighLatitude);
    right->addLayout(form);

    Group_Adjust = new QGroupBox(this);
    Group_Adjust->setObjectName(QStringLiteral("Group_Adjust"));
    auto* grid = new QGridLayout(Group_Adjust);
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor) {
        Label_Adjust[anchor] = Make_Label(Group_Adjust, Adjust_Label_Names[anchor], QString());
        auto* box = new QSpinBox(Group_Adjust);
        box->setObjectName(QLatin1String(Adjust_Names[anchor]));
        box->setRange(-Adjust_Limit, Adjust_Limit);
        box->setLayoutDirection(Qt::LeftToRight);
        SpinBox_Adjust[anchor] = box;
        // Three a row: Fajr, Shuruq, Dhuhr above; Asr, Maghrib, Isha below.
        grid->addWidget(Label_Adjust[anchor], anchor / 3, (anchor % 3) * 2);
        // Each prayer takes two grid columns, label then box. Anchor 4 gives row 4 / 3 = 1, with
        // its label in column (4 % 3) * 2 = 2 and its box in column 3.
        grid->addWidget(box, anchor / 3, (anchor % 3) * 2 + 1);
    }
    right->addWidget(Group_Adjust);
    right->addStretch(1);

    // Fires on every change of the text, so the list narrows while the operator types.
    connect(Edit_CitySearch, &QLineEdit::textChanged, this, &TForm_Location::Fill_Cities);
    // Activation covers the keyboard and itemClicked the single click. A double click may run
    // City_Chosen more than once, which merely sets the same values again.
    connect(List_Cities, &QListWidget::itemActivated, this, &TForm_Location::City_Chosen);
    connect(List_Cities, &QListWidget::itemClicked, this, &TForm_Location::City_Chosen);
    connect(ComboBox_TimeZone, &QComboBox::currentIndexChanged, this, &TForm_Location::Zone_Changed);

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
    // clear() forgets the selection, so the index is kept and restored after the entries are
    // rebuilt in the current language. It is -1 while the box has never been filled, which the
    // restore raises to 0.
    const int method = ComboBox_Method->currentIndex();
    ComboBox_Method->clear();
    for (int number = First_Method; number <= Last_Method; ++number)
        ComboBox_Method->addItem(QStringLiteral("%1 - %2").arg(number).arg(Method_Name(number, Is_Arabic)), number);
    // The index still fits because the entries run from First_Method to Last_Method in both
    // languages.
    ComboBox_Method->setCurrentIndex(std::max(method, 0));
    ComboBox_Asr->setItemText(0, Lang_Text(u"شافعي (ظل بطول واحد)", u"Shafi'i (one shadow length)"));
    ComboBox_Asr->setItemText(1, Lang_Text(u"حنفي (ظل بطولين)", u"Hanafi (two shadow lengths)"));
    Group_City->setTitle(Lang_Text(u"المدينة", u"City"));
    Edit_CitySearch->setPlaceholderText(Lang_Text(u"ابحث باسم المدينة بالعربية أو الإنجليزية", u"Search by the city's name"));
    Label_TimeZone->setText(Lang_Text(u"المنطقة الزمنية :", u"Time zone :"));
    // Button_OkClick compares the typed text with this caption, so entry 0 has to be captioned
    // before the dialog is used.
    ComboBox_TimeZone->setItemText(0, Lang_Text(u"فرق ثابت عن UTC", u"fixed UTC offset"));
    Label_HighLatitude->setText(Lang_Text(u"خطوط العرض العالية :", u"High latitudes :"));
    for (int index = 0; index < ComboBox_HighLatitude->count(); ++index)
        ComboBox_HighLatitude->setItemText(
            index, High_Latitude_Name(THigh_Latitude_Rule(ComboBox_HighLatitude->itemData(index).toInt()), Is_Arabic));
    Group_Adjust->setTitle(Lang_Text(u"تعديل الأوقات بالدقائق", u"Adjustments in minutes"));
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        Label_Adjust[anchor]->setText(Prayer_Name(anchor, Is_Arabic) + QStringLiteral(" :"));
    Button_Ok->setText(Lang_Text(u"موافق", u"Ok"));
    Button_Cancel->setText(Lang_Text(u"إلغاء الأمر", u"Cancel"));
}

void TForm_Location::FormShow()
{
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Has to precede the values below: it creates the entries of ComboBox_Method, and without them
    // findData would find no stored method on the first showing.
    Set_Captions();
    // With no place stored yet, the controls start from the defaults of TPlace.
    const TPlace place = Store.Get_Place().value_or(TPlace());
    Edit_Latitude->setValue(place.Latitude);
    Edit_Longitude->setValue(place.Longitude);
    Edit_UtcOffset->setValue(place.Utc_Offset);
    CheckBox_DaylightSaving->setChecked(place.Daylight_Saving);
    // findData returns -1 for a number the box does not list; the first entry is then shown
    // instead of an empty box.
    ComboBox_Method->setCurrentIndex(std::max(0, ComboBox_Method->findData(place.Method)));
    ComboBox_Asr->setCurrentIndex(place.Asr_School == TAsr_School::Hanafi ? 1 : 0);
    ComboBox_HighLatitude->setCurrentIndex(std::max(0, ComboBox_HighLatitude->findData(int(place.High_Latitude))));
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        SpinBox_Adjust[anchor]->setValue(place.Adjust_Minutes[anchor]);
    Show_Zone(place.Time_Zone);
    // clear() emits textChanged only if there was text to remove. The explicit Fill_Cities call
    // after it fills the list on the first showing and renews the names when the language has
    // changed.
    Edit_CitySearch->clear();
    Fill_Cities();
    Remeasure_Combo_Boxes(*this);
    // Comes last, since the size the dialog asks for depends on the captions and entries set
    // above.
    adjustSize();
}

void TForm_Location::Fill_Cities()
{
    // Drops the old items and the current one with them, so City_Chosen has nothing to apply until
    // a city is picked again.
    List_Cities->clear();
    const TCity_List& cities = TCity_List::Cities();
    for (const TCity* city : cities.Search(Edit_CitySearch->text(), Is_Arabic)) {
        const QString text = QStringLiteral("%1 — %2").arg(city->Name(Is_Arabic), city->Country(Is_Arabic));
        auto* item = new QListWidgetItem(text, List_Cities);
        // Search yields pointers to cities, and subtracting the start of the full list turns one
        // into its index there: the city at data() + 12 stores 12. This holds only while Search
        // points into the array that All() returns. The row number would not do, since the
        // filtered list is numbered differently.
        item->setData(Qt::UserRole, int(city - cities.All().data()));
        // The tooltip adds the city's name in the other language, so it can be recognised by
        // either.
        item->setToolTip(QStringLiteral("%1 (%2)").arg(text, city->Name(!Is_Arabic)));
    }
}

void TForm_Location::City_Chosen()
{
    const QListWidgetItem* item = List_Cities->currentItem();
    if (!item)
        return;
    // The stored number indexes the full list, not the rows on show.
    const TCity& city = TCity_List::Cities().All().at(item->data(Qt::UserRole).toInt());
    Edit_Latitude->setValue(city.Latitude);
    Edit_Longitude->setValue(city.Longitude);
    Show_Zone(city.Time_Zone);
    // The Asr school, the high-latitude rule and the minute adjustments keep what the operator
    // set; a city says nothing about them here.
    ComboBox_Method->setCurrentIndex(std::max(0, ComboBox_Method->findData(city.Method)));
}

void TForm_Location::Show_Zone(const QString& zone)
{
    // An empty name means the fixed offset, entry 0, which has no data to search for. Other names
    // are looked up by the item data, giving -1 when this computer does not list them.
    const int index = zone.isEmpty() ? 0 : ComboBox_TimeZone->findData(zone);
    if (index >= 0)
        ComboBox_TimeZone->setCurrentIndex(index);
    else
        ComboBox_TimeZone->setEditText(zone);  // stored by a computer whose list had it
    // Called directly because currentIndexChanged stays silent when the index was already the
    // wanted one, for example 0 set to 0 on the first showing, and the offset controls would keep
    // their old state.
    Zone_Changed();
}

void TForm_Location::Zone_Changed()
{
    // The offset and daylight saving are the zone's own once a zone is chosen.
    const bool fixed = ComboBox_TimeZone->currentIndex() <= 0;
    Edit_UtcOffset->setEnabled(fixed);
    CheckBox_DaylightSaving->setEnabled(fixed);
}

void TForm_Location::Button_OkClick()
{
    // Built afresh from the controls, so Time_Zone keeps its default unless a zone is filled in
    // below.
    TPlace place;
    place.Latitude = Edit_Latitude->value();
    place.Longitude = Edit_Longitude->value();
    place.Utc_Offset = Edit_UtcOffset->value();
    place.Daylight_Saving = CheckBox_DaylightSaving->isChecked();
    place.Method = ComboBox_Method->currentData().toInt();
    place.Asr_School = ComboBox_Asr->currentIndex() == 1 ? TAsr_School::Hanafi : TAsr_School::Shafii;
    place.High_Latitude = THigh_Latitude_Rule(ComboBox_HighLatitude->currentData().toInt());
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        place.Adjust_Minutes[anchor] = SpinBox_Adjust[anchor]->value();
    // What is typed counts, not only what was picked: a name the list lacks is refused
    // by the store in the operator's language rather than quietly dropped.
    const QString zone = ComboBox_TimeZone->currentText().trimmed();
    // Empty text and the caption of entry 0 both mean the fixed offset; other text, such as
    // "Asia/Riyadh", is passed on as a zone name.
    if (!zone.isEmpty() && zone != ComboBox_TimeZone->itemText(0))
        place.Time_Zone = zone;
    // The store judges the place. When it returns a refusal, leaving here without accept() keeps
    // the dialog open with the entries as typed, ready to be corrected.
    if (const TNotice refusal = Store.Set_Place(place); refusal.Tells()) {
        Show(Prompts, refusal);
        return;
    }
    // Stored all the same, but the operator is told before the dialog closes: a zone far
    // from the longitude's own time is more often a slip than such a place.
    Show(Prompts, Place_Doubt(place, Is_Arabic, QDate::currentDate()));
    accept();
}
