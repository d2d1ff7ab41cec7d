#include "qt_prompts.h"

#include "core/texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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

QString Ok_Text() { return Lang_Text(QStringLiteral(u"موافق"), QStringLiteral("OK")); }
QString Cancel_Text() { return Lang_Text(QStringLiteral(u"إلغاء الأمر"), QStringLiteral("Cancel")); }
QString Yes_Text() { return Lang_Text(QStringLiteral(u"نعم"), QStringLiteral("Yes")); }
QString No_Text() { return Lang_Text(QStringLiteral(u"لا"), QStringLiteral("No")); }

// A box with two answers; true when the first (Yes or OK) was chosen.
bool Ask_Two_Way(QWidget* parent, TMessage_Kind icon, const QString& text, QMessageBox::StandardButton first,
                 const QString& first_text, QMessageBox::StandardButton second, const QString& second_text)
{
    QMessageBox box(Box_Icon(icon), Application_Title(), Box_Text(text), first | second, parent);
    box.setLayoutDirection(Reading_Order());
    box.button(first)->setText(first_text);
    box.button(second)->setText(second_text);
    box.setDefaultButton(first);
    box.setEscapeButton(second);
    return box.exec() == first;
}

}  // namespace

QWidget* TQt_Prompts::Dialog_Parent()
{
    return QApplication::activeWindow();
}

void TQt_Prompts::Show_Message(TMessage_Kind kind, const QString& text)
{
    QMessageBox box(Box_Icon(kind), Application_Title(), Box_Text(text), QMessageBox::Ok, Dialog_Parent());
    box.setLayoutDirection(Reading_Order());
    box.button(QMessageBox::Ok)->setText(Ok_Text());
    box.exec();
}

bool TQt_Prompts::Ask_Yes_No(const QString& text, TMessage_Kind icon)
{
    return Ask_Two_Way(Dialog_Parent(), icon, text, QMessageBox::Yes, Yes_Text(), QMessageBox::No, No_Text());
}

bool TQt_Prompts::Ask_Ok_Cancel(const QString& text, TMessage_Kind icon)
{
    return Ask_Two_Way(Dialog_Parent(), icon, text, QMessageBox::Ok, Ok_Text(), QMessageBox::Cancel, Cancel_Text());
}

bool TQt_Prompts::Input_Box(const QString& title, const QString& prompt, QString& value)
{
    QInputDialog dialog(Dialog_Parent());
    dialog.setLayoutDirection(Reading_Order());
    dialog.setWindowTitle(title.isEmpty() ? Application_Title() : title);
    dialog.setLabelText(Box_Text(prompt));
    dialog.setTextValue(value);
    dialog.setOkButtonText(Ok_Text());
    dialog.setCancelButtonText(Cancel_Text());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

QString TQt_Prompts::Open_File(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(Dialog_Parent(), title, QString(), filter);
}

QString TQt_Prompts::Save_File(const QString& title, const QString& filter, const QString& proposed_name)
{
    return QFileDialog::getSaveFileName(Dialog_Parent(), title, proposed_name, filter);
}

QString TQt_Prompts::Pick_Folder(const QString& title)
{
    return QFileDialog::getExistingDirectory(Dialog_Parent(), title);
}
