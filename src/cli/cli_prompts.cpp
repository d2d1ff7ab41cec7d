#include "cli/cli_prompts.h"

#include "core/shown_text.h"
#include "core/texts.h"

#include <QTextStream>

TCli_Prompts::TCli_Prompts(QTextStream& err, bool answer_yes) : Err(err), Answer_Yes(answer_yes) {}

void TCli_Prompts::Write(const QString& text)
{
    // Messages are written for message boxes, where a lone CR breaks the line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Names inside a message came from a data folder: their controls are shown, not obeyed.
    Err << Shown_Text(lines) << '\n';
    Err.flush();
}

void TCli_Prompts::Show_Message(TMessage_Kind, const QString& text, const QString& details)
{
    Write(text);
    if (details.isEmpty())
        return;
    // One line, so that a script can tell it from the message and drop or keep it.
    QString line = details;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    line.replace(QLatin1Char('\r'), QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    Err << Lang_Text(u"التفاصيل: ", u"Details: ") << Field_Text(line) << '\n';
    Err.flush();
}

bool TCli_Prompts::Ask_Yes_No(const QString& text, TMessage_Kind, TDefault_Button)
{
    Write(text);
    Write(Answer_Yes ? Lang_Text(QStringLiteral(u"← نعم (--yes)"), QStringLiteral("-> Yes (--yes)"))
                     : Lang_Text(QStringLiteral(u"← لا (بدون --yes)"), QStringLiteral("-> No (no --yes)")));
    return Answer_Yes;
}

bool TCli_Prompts::Ask_Ok_Cancel(const QString& text, TMessage_Kind, TDefault_Button)
{
    Write(text);
    Write(Answer_Yes ? Lang_Text(QStringLiteral(u"← موافق (--yes)"), QStringLiteral("-> OK (--yes)"))
                     : Lang_Text(QStringLiteral(u"← إلغاء (بدون --yes)"), QStringLiteral("-> Cancel (no --yes)")));
    return Answer_Yes;
}

bool TCli_Prompts::Input_Box(const QString& title, const QString& prompt, QString&)
{
    Write(title + QStringLiteral(": ") + prompt);
    Write(Lang_Text(QStringLiteral(u"← إلغاء (لا إدخال في سطر الأوامر)"),
                    QStringLiteral("-> Cancel (no typing on the command line)")));
    return false;
}

QString TCli_Prompts::Open_File(const QString&, const QString&)
{
    return {};
}

QString TCli_Prompts::Save_File(const QString&, const QString&, const QString&)
{
    return {};
}

QString TCli_Prompts::Pick_Folder(const QString&)
{
    return {};
}
