#include "ui/form_print_preview.h"

#include "ui/control_factory.h"
#include "core/texts.h"
#include "print/timetable_painter.h"
#include "print/timetable_pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QPaintEngine>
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
    const QVector<TWeek_Timetable> timetables = Layout(ComboBox_PrintTable->currentData().toInt(), week);
    // Qt's own PDF output writes straight into the file it was given, whatever stands
    // there, and does not notice a disk that fills: a PDF chosen in the print dialog is
    // written as the command line writes one (whole, or not at all, and never into a
    // device or pipe). The preview paints on pictures of its own, which it marks so.
    const QPaintEngine* engine = printer->paintEngine();
    const bool previewing = engine && engine->type() == QPaintEngine::Picture;
    if (!previewing && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        const TPdf_Result written = Write_Timetable_Pdf(printer->outputFileName(), timetables, printer->pageLayout(), Is_Arabic);
        if (!written.Written && On_Pdf_Not_Written)
            On_Pdf_Not_Written(written.Message, written.Details);
        return;
    }
    Paint_Timetables(*printer, timetables);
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
