#include "ui/form_print_preview.h"

#include "ui/control_factory.h"
#include "core/texts.h"
#include "print/timetable_painter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QToolBar>

TForm_Print_Preview::TForm_Print_Preview(QPrinter& printer, QWidget* parent, const QVector<TTable>& tables,
                                         int selected, QDate today, bool week_first, TLayout layout)
    : QPrintPreviewDialog(&printer, parent), Layout(std::move(layout))
{
    setObjectName(QStringLiteral("Form_Print_Preview"));
    setWindowTitle(Lang_Text(u"طباعة جدول الأسبوع", u"Print the week's timetable"));
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Letter where the system's paper is Letter (the Americas), A4 elsewhere.
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    printer.setPageLayout(Timetable_Page_Layout({letter ? QPageSize::Letter : QPageSize::A4, QPageLayout::Portrait}));
    printer.setDocName(Lang_Text(u"جدول الأسبوع", u"Week timetable"));

    ComboBox_PrintTable = Make_Combo_Box(this, "ComboBox_PrintTable");
    for (const TTable& table : tables)
        ComboBox_PrintTable->addItem(table.Name, table.Id);
    ComboBox_PrintTable->addItem(Lang_Text(u"كل الجداول", u"All tables"), -1);
    ComboBox_PrintTable->setCurrentIndex(std::max(0, ComboBox_PrintTable->findData(selected)));
    CheckBox_PrintWeek = Make_Check_Box(this, "CheckBox_PrintWeek", Lang_Text(u"الأسبوع:", u"Week:"));
    CheckBox_PrintWeek->setChecked(week_first);
    DateEdit_PrintWeek = Make_Date_Box(this, "DateEdit_PrintWeek");
    DateEdit_PrintWeek->setDate(today);
    DateEdit_PrintWeek->setEnabled(week_first);

    if (auto* tools = findChild<QToolBar*>()) {
        tools->addSeparator();
        tools->addWidget(ComboBox_PrintTable);
        tools->addWidget(CheckBox_PrintWeek);
        tools->addWidget(DateEdit_PrintWeek);
    }
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TForm_Print_Preview::Paint);
    connect(ComboBox_PrintTable, &QComboBox::currentIndexChanged, this, &TForm_Print_Preview::Refresh);
    connect(CheckBox_PrintWeek, &QCheckBox::toggled, this, [this](bool checked) {
        DateEdit_PrintWeek->setEnabled(checked);
        Refresh();
    });
    connect(DateEdit_PrintWeek, &QDateEdit::dateChanged, this, &TForm_Print_Preview::Refresh);
}

void TForm_Print_Preview::Paint(QPrinter* printer)
{
    const std::optional<QDate> week
        = CheckBox_PrintWeek->isChecked() ? std::optional<QDate>(DateEdit_PrintWeek->date()) : std::nullopt;
    Paint_Timetables(*printer, Layout(ComboBox_PrintTable->currentData().toInt(), week));
}

void TForm_Print_Preview::Refresh()
{
    if (auto* preview = findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
}

int TForm_Print_Preview::Page_Count() const
{
    const auto* preview = findChild<QPrintPreviewWidget*>();
    return preview ? preview->pageCount() : 0;
}
