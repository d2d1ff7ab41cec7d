/*
 * Fills a two-page dialog, schedule changes as plain text and past clock jobs as a table, and
 * copies either page as text. The constructor builds the widgets with blank captions, so FormShow
 * has to run before the dialog is opened: it sets the captions for the language in force and then
 * loads both pages. Copying reads the widgets back through Page_Text, so the clipboard gets what
 * the page holds and not the records it was filled from.
 */
#include "ui/form_history.h"

#include "ui/control_factory.h"
#include "ui/ui_fonts.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "schedule/clock_changes_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The header labels in Set_Captions are listed in this same order. Text_Column stays last:
// Fill_Jobs sizes just the columns before it, and the header stretches the last one over the
// remaining width.
enum TJob_Column { When_Column, Job_Column, Address_Column, Folder_Column, Outcome_Column, Text_Column, Column_Count };

// Outcome texts are written for message boxes, where a lone CR breaks the line.
QString One_Line(const QString& text)
{
    // Worked on as a copy, since replace() edits in place. "a\r\nb\rc" becomes "a\nb\nc" and then
    // "a / b / c"; blank lines are dropped. simplified() also turns tabs into spaces, which keeps
    // the text one field in the tab-separated copy.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return line.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" / ")).simplified();
}

}  // namespace

TForm_History::TForm_History(QWidget* parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("Form_History"));
    setModal(true);
    setFont(Window_Font());
    auto* column = new QVBoxLayout(this);
    TabWidget_History = new QTabWidget(this);
    TabWidget_History->setObjectName(QStringLiteral("TabWidget_History"));
    Memo_Changes = new QPlainTextEdit(this);
    Memo_Changes->setObjectName(QStringLiteral("Memo_Changes"));
    Memo_Changes->setReadOnly(true);
    Memo_Changes->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* jobs_page = new QWidget(this);
    auto* jobs_column = new QVBoxLayout(jobs_page);
    Label_History_Note = Make_Label(jobs_page, "Label_History_Note", QString());
    Label_History_Note->setWordWrap(true);
    List_Jobs = new QTreeWidget(jobs_page);
    List_Jobs->setObjectName(QStringLiteral("List_Jobs"));
    List_Jobs->setRootIsDecorated(false);
    List_Jobs->setColumnCount(Column_Count);
    List_Jobs->setAlternatingRowColors(true);
    List_Jobs->header()->setStretchLastSection(true);
    jobs_column->addWidget(Label_History_Note);
    jobs_column->addWidget(List_Jobs, 1);
    // Tabs are numbered in the order they are added, so this order must match TPage: Changes_Page
    // is 0 and Jobs_Page is 1.
    TabWidget_History->addTab(Memo_Changes, QString());
    TabWidget_History->addTab(jobs_page, QString());
    column->addWidget(TabWidget_History, 1);

    auto* buttons = new QHBoxLayout;
    Button_Copy = Make_Button(this, "Button_Copy", QString());
    Button_Close = Make_Button(this, "Button_Close", QString());
    buttons->addStretch(1);
    buttons->addWidget(Button_Copy);
    buttons->addWidget(Button_Close);
    column->addLayout(buttons);
    resize(900, 480);

    connect(Button_Copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(Page_Text()); });
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_History::Set_Captions()
{
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    setWindowTitle(Lang_Text(u"سجل أعمال الساعة", u"Clock jobs history"));
    TabWidget_History->setTabText(Changes_Page, Lang_Text(u"التغييرات منذ البرمجة", u"Changes since programming"));
    TabWidget_History->setTabText(Jobs_Page, Lang_Text(u"أعمال الساعة", u"Clock jobs"));
    List_Jobs->setHeaderLabels({Lang_Text(u"الوقت", u"When"), Lang_Text(u"العمل", u"Job"),
                                Lang_Text(u"العنوان", u"Address"), Lang_Text(u"مجلد البيانات", u"Data folder"),
                                Lang_Text(u"النتيجة", u"Outcome"), Lang_Text(u"النص", u"Text")});
    Button_Copy->setText(Lang_Text(u"نسخ كنص", u"Copy as text"));
    Button_Close->setText(Lang_Text(u"إغلاق", u"Close"));
}

void TForm_History::Fill_Jobs(const TJob_History& history, const QString& history_path)
{
    // Deletes the rows of an earlier showing, so the same dialog can be filled again.
    List_Jobs->clear();
    // The state only chooses the note; whatever jobs the history holds are listed below it in each
    // case.
    switch (history.State) {
    case TRecord_State::Damaged: Label_History_Note->setText(TClock_Record::Damaged_Text(history_path).In(Is_Arabic)); break;
    case TRecord_State::Newer: Label_History_Note->setText(TClock_Record::Newer_Text(history_path).In(Is_Arabic)); break;
    default:
        Label_History_Note->setText(history.Jobs.isEmpty() ? Lang_Text(u"لم يسجل أي عمل للساعة في مجلد البيانات هذا",
                                                                        u"No clock job is recorded in this data folder")
                                                           : QString());
    }
    // An empty note gives its space to the list. Page_Text later asks whether the label is hidden
    // to decide if the note belongs in the copy.
    Label_History_Note->setVisible(!Label_History_Note->text().isEmpty());
    QList<QTreeWidgetItem*> items;
    items.reserve(history.Jobs.size());
    // Counts down so that the last entry recorded comes first: with three jobs i is 2, 1, 0, and
    // with none the body is skipped.
    for (qsizetype i = history.Jobs.size(); i-- > 0;) {
        const TJob_Entry& job = history.Jobs[i];
        auto* item = new QTreeWidgetItem;
        item->setText(When_Column, job.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        item->setText(Job_Column, Job_Kind_Text(job.Kind, Is_Arabic));
        item->setText(Address_Column, job.Address);
        item->setText(Folder_Column, job.Folder);
        item->setText(Outcome_Column, job.Succeeded ? Lang_Text(u"نجح", u"succeeded") : Lang_Text(u"فشل", u"failed"));
        item->setText(Text_Column, One_Line(job.Text));
        // The row shows the text on one line; the tooltip keeps its original line breaks.
        item->setToolTip(Text_Column, job.Text);
        items << item;
    }
    // The tree takes ownership of the items here, which is why they were created without a parent.
    List_Jobs->addTopLevelItems(items);
    // Runs after the rows are in, because the widths are measured from the contents.
    for (int column = 0; column < Text_Column; ++column)
        List_Jobs->resizeColumnToContents(column);
}

// Only prepares the contents; opening the dialog is left to the caller.
void TForm_History::FormShow(const TClock_Changes& changes, const TJob_History& history, const QString& history_path,
                             TPage page)
{
    Set_Captions();
    Memo_Changes->setPlainText(Clock_Changes_Lines(changes, Is_Arabic).join(QLatin1Char('\n')));
    Fill_Jobs(history, history_path);
    TabWidget_History->setCurrentIndex(page);
}

QString TForm_History::Page_Text() const
{
    if (TabWidget_History->currentIndex() == Changes_Page)
        return Memo_Changes->toPlainText();
    QStringList lines;
    // isHidden() reports the explicit hiding done in Fill_Jobs. isVisible() would also be false
    // while the dialog itself is not on screen, and the note would be lost.
    if (!Label_History_Note->isHidden())
        lines << Label_History_Note->text();
    for (int i = 0; i < List_Jobs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = List_Jobs->topLevelItem(i);
        QStringList fields;
        for (int column = 0; column < Column_Count; ++column)
            fields << item->text(column);
        // One job a line with tabs between the fields, so a spreadsheet splits it into columns;
        // the header labels are not copied.
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}
