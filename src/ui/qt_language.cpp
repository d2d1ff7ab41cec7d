#include "ui/qt_language.h"

#include "core/texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt words the button that opens a box's details itself, in English; an Arabic box says
// it in Arabic. Asked each time the button is labelled, so it follows the language.
class TDetails_Button_Words : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source_text, const char*, int) const override
    {
        if (!Is_Arabic || qstrcmp(context, "QMessageBox") != 0)
            return {};
        if (qstrcmp(source_text, "Show Details...") == 0)
            return QStringLiteral(u"إظهار التفاصيل...");
        if (qstrcmp(source_text, "Hide Details...") == 0)
            return QStringLiteral(u"إخفاء التفاصيل...");
        return {};
    }
};

TDetails_Button_Words* Own_Words = nullptr;
QTranslator* Qt_Arabic = nullptr;
bool Qt_Arabic_Looked_For = false;
bool Qt_Arabic_Installed = false;

// Read once, on the first switch to Arabic; null when Qt's translations are not there.
QTranslator* Qt_Arabic_Words()
{
    if (!Qt_Arabic_Looked_For) {
        Qt_Arabic_Looked_For = true;
        auto* words = new QTranslator(QCoreApplication::instance());
        if (words->load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Qt_Arabic = words;
        else
            delete words;
    }
    return Qt_Arabic;
}

}  // namespace

void Install_Own_Qt_Words()
{
    // Installing a translator tells every existing window that the language changed;
    // done when the prompts are made, before the program has any window.
    if (Own_Words || !QCoreApplication::instance())
        return;
    Own_Words = new TDetails_Button_Words(QCoreApplication::instance());
    QCoreApplication::installTranslator(Own_Words);
}

void Apply_Qt_Language(bool arabic)
{
    if (!QCoreApplication::instance())
        return;
    // Menus, drop-down lists and dialogs are windows of their own: without this they
    // read left to right in an Arabic window.
    QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    if (arabic == Qt_Arabic_Installed)
        return;
    QTranslator* words = Qt_Arabic_Words();
    if (!words)
        return;
    if (arabic) {
        QCoreApplication::installTranslator(words);
        // The translator installed last is asked first: ours go back in front.
        if (Own_Words) {
            QCoreApplication::removeTranslator(Own_Words);
            QCoreApplication::installTranslator(Own_Words);
        }
    } else {
        QCoreApplication::removeTranslator(words);
    }
    Qt_Arabic_Installed = arabic;
}

bool Qt_Arabic_Words_Installed()
{
    return Qt_Arabic_Installed;
}
