#include "ui/time_section_click.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
class TSection_Click : public QObject
{
public:
    TSection_Click(QDateTimeEdit* box, QLineEdit* field) : QObject(box), Box(box), Field(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On the release, after the text field has placed its cursor; a drag that
        // selected text keeps its selection.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Box->isEnabled()
            && !Field->hasSelectedText()) {
            const int position = Field->cursorPositionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            const int section = Section_At(Field->text(), position);
            if (section >= 0 && section < Box->sectionCount())
                Box->setSelectedSection(Box->sectionAt(section));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The sections of the program's formats (HH:mm, HH:mm:ss, yyyy-MM-dd) are runs of
    // digits between separators: the index of the run the cursor touches, the earlier
    // one when it sits between two; -1 when it touches none.
    static int Section_At(const QString& text, int position)
    {
        int run = -1;
        for (int i = 0; i < text.size();) {
            if (!text[i].isDigit()) {
                ++i;
                continue;
            }
            ++run;
            const int start = i;
            while (i < text.size() && text[i].isDigit())
                ++i;
            if (position >= start && position <= i)
                return run;
        }
        return -1;
    }

    QDateTimeEdit* Box;
    QLineEdit* Field;
};
}  // namespace

void Select_Section_On_Click(QDateTimeEdit* box)
{
    // The box keeps its text field to itself; it is its only line edit.
    auto* field = box->findChild<QLineEdit*>();
    if (field)
        field->installEventFilter(new TSection_Click(box, field));
}
