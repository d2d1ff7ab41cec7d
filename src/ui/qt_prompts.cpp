#include "ui/qt_prompts.h"

#include "ui/qt_language.h"
#include "core/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QMessageBox::Icon Box_Icon(TMessage_Kind kind)
{
    switch (kind) {
    case TMessage_Kind::Information:
        return QMessageBox::Information;
    case TMessage_Kind::Warning:
        return QMessageBox::Warning;
    case TMessage_Kind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Messages mark line breaks with a carriage return alone, which a Qt box would not break on.
QString Box_Text(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Qt::LayoutDirection Reading_Order()
{
    return Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight;
}

// Pickers are asked with filters written "Name|*.ext|Name|*.ext"; a Qt dialog wants
// "Name (*.ext);;Name (*.ext)". A filter already in Qt's form passes unchanged.
QString Qt_File_Filter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

// Qt's own picker (the one used where the desktop offers none) draws the text of a button
// that has an icon one icon's width too far in a right-to-left window: "اختر" and "ألغِ"
// lost their first letters. Without the icons the texts sit whole in their buttons. Its
// list of places is also widened, so that "الحاسوب" is not cut either. A picker of the
// desktop has none of these widgets, and nothing here touches it.
constexpr int Places_Width = 150;

QString Run_File_Dialog(QFileDialog& dialog)
{
    dialog.setLayoutDirection(Reading_Order());
    if (dialog.isRightToLeft()) {
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons())
                button->setIcon(QIcon());
        }
    }
    // The splitter has its widths only once the picker is shown.
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] {
            auto* splitter = dialog.findChild<QSplitter*>();
            if (splitter == nullptr || splitter->count() != 2)
                return;
            const QList<int> widths = splitter->sizes();
            const int total = widths[0] + widths[1];
            if (widths[0] < Places_Width && total > 3 * Places_Width)
                splitter->setSizes({Places_Width, total - Places_Width});
        },
        Qt::QueuedConnection);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// Room that a title bar takes besides its text: the window's icon and its buttons.
constexpr int Title_Bar_Furniture = 140;

// A width at which a title bar shows `title` whole, in the bold face window managers
// use for titles, but never wider than the screen.
int Title_Width(const QWidget& dialog, const QString& title)
{
    QFont font = dialog.font();
    font.setBold(true);
    const int wanted = QFontMetrics(font).horizontalAdvance(title) + Title_Bar_Furniture;
    const QScreen* screen = dialog.screen();
    return screen ? qMin(wanted, screen->availableGeometry().width()) : wanted;
}

QString Ok_Text() { return Lang_Text(QStringLiteral(u"موافق"), QStringLiteral("OK")); }
QString Cancel_Text() { return Lang_Text(QStringLiteral(u"إلغاء الأمر"), QStringLiteral("Cancel")); }
QString Yes_Text() { return Lang_Text(QStringLiteral(u"نعم"), QStringLiteral("Yes")); }
QString No_Text() { return Lang_Text(QStringLiteral(u"لا"), QStringLiteral("No")); }

// A box with two answers; true when the first (Yes or OK) was chosen.
bool Ask_Two_Way(QWidget* parent, TMessage_Kind icon, const QString& text, QMessageBox::StandardButton first,
                 const QString& first_text, QMessageBox::StandardButton second, const QString& second_text,
                 TDefault_Button default_button)
{
    QMessageBox box(Box_Icon(icon), Application_Title(), Box_Text(text), first | second, parent);
    box.setLayoutDirection(Reading_Order());
    box.button(first)->setText(first_text);
    box.button(second)->setText(second_text);
    box.setDefaultButton(default_button == TDefault_Button::Negative ? second : first);
    box.setEscapeButton(second);
    return box.exec() == first;
}

}  // namespace

TQt_Prompts::TQt_Prompts()
{
    Install_Own_Qt_Words();
}

// Qt's words and reading order as the language in force, even before a window has
// switched them (a start-up question, a message asked for by a part on its own).
void TQt_Prompts::Follow_Language()
{
    Apply_Qt_Language(Is_Arabic);
}

QWidget* TQt_Prompts::Dialog_Parent()
{
    return QApplication::activeWindow();
}

void TQt_Prompts::Show_Message(TMessage_Kind kind, const QString& text, const QString& details)
{
    Follow_Language();
    QMessageBox box(Box_Icon(kind), Application_Title(), Box_Text(text), QMessageBox::Ok, Dialog_Parent());
    box.setLayoutDirection(Reading_Order());
    box.button(QMessageBox::Ok)->setText(Ok_Text());
    if (!details.isEmpty())
        box.setDetailedText(Box_Text(details));
    box.exec();
}

void TQt_Prompts::Show_Path_Message(TMessage_Kind kind, const QString& text, const QString& path)
{
    QMessageBox box(Box_Icon(kind), Application_Title(), Box_Text(text), QMessageBox::Ok, Dialog_Parent());
    box.setLayoutDirection(Reading_Order());
    box.button(QMessageBox::Ok)->setText(Ok_Text());
    QPushButton* copy = box.addButton(Lang_Text(QStringLiteral(u"نسخ المسار"), QStringLiteral("Copy the Path")),
                                      QMessageBox::ActionRole);
    // Enter only closes the box: the clipboard is not replaced without asking.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == copy)
        QGuiApplication::clipboard()->setText(path);
}

bool TQt_Prompts::Ask_Yes_No(const QString& text, TMessage_Kind icon, TDefault_Button default_button)
{
    Follow_Language();
    return Ask_Two_Way(Dialog_Parent(), icon, text, QMessageBox::Yes, Yes_Text(), QMessageBox::No, No_Text(),
                       default_button);
}

bool TQt_Prompts::Ask_Ok_Cancel(const QString& text, TMessage_Kind icon, TDefault_Button default_button)
{
    Follow_Language();
    return Ask_Two_Way(Dialog_Parent(), icon, text, QMessageBox::Ok, Ok_Text(), QMessageBox::Cancel, Cancel_Text(),
                       default_button);
}

bool TQt_Prompts::Input_Box(const QString& title, const QString& prompt, QString& value)
{
    Follow_Language();
    QDialog dialog(Dialog_Parent());
    dialog.setLayoutDirection(Reading_Order());
    const QString window_title = title.isEmpty() ? Application_Title() : title;
    dialog.setWindowTitle(window_title);
    auto* column = new QVBoxLayout(&dialog);
    // Some questions are asked in the title alone; a title bar may cut them short, so
    // they are asked inside the box as well.
    column->addWidget(new QLabel(Box_Text(prompt.isEmpty() ? window_title : prompt), &dialog));
    auto* edit = new QLineEdit(value, &dialog);
    edit->selectAll();
    column->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Ok_Text());
    buttons->button(QDialogButtonBox::Cancel)->setText(Cancel_Text());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog.setMinimumWidth(Title_Width(dialog, window_title));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

QString TQt_Prompts::Open_File(const QString& title, const QString& filter)
{
    Follow_Language();
    QFileDialog dialog(Dialog_Parent(), title, QString(), Qt_File_Filter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run_File_Dialog(dialog);
}

QString TQt_Prompts::Save_File(const QString& title, const QString& filter, const QString& proposed_name)
{
    Follow_Language();
    QFileDialog dialog(Dialog_Parent(), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!proposed_name.isEmpty())
        dialog.selectFile(proposed_name);
    return Run_File_Dialog(dialog);
}

QString TQt_Prompts::Pick_Folder(const QString& title)
{
    Follow_Language();
    QFileDialog dialog(Dialog_Parent(), title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Run_File_Dialog(dialog);
}
