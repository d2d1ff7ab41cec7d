// The connection test of the clock's wireless link, and the address box's key filter.

#include "ui/form_alarm.h"

#include "ui/wait_cursor.h"
#include "core/prompts.h"
#include "core/program_values.h"
#include "device/clock_dialer.h"
#include "device/clock_job_runner.h"
#include "device/wifi_link.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TForm_Alarm::BitBtn_ConnectClick()
{
    // One conversation with the clock at a time: a running job has the clock's attention.
    if (Jobs->Is_Running())
        return;
    if (Edit_Ip->text().isEmpty())
        Edit_Ip->setText(Fallback_Clock_Address());
    // Refused before anything is dialled; the text stays in the box to be corrected.
    if (!Is_Clock_Address(Edit_Ip->text())) {
        // The address in the box is not one the clock was reached at.
        Image_WiFi->hide();
        Prompts.Show_Message(TMessage_Kind::Warning, Invalid_Address_Text(Edit_Ip->text(), Is_Arabic));
        return;
    }
    bool connected = false;
    QString success;
    QString failure;
    {
        // Runs here, not on a worker: the operator waits for the answer anyway, at
        // most the connect timeout.
        const TWait_Cursor wait;
        TWiFi link(Edit_Ip->text(), Clock_Link.Read_Timeout_Ms, Clock_Link.Connect_Timeout_Ms, Clock_Link.Port,
                   Is_Arabic, Clock_Link.Dialer ? *Clock_Link.Dialer : System_Dialer());
        const TLink_Outcome connection = link.Connect();
        connected = connection.Done;
        success = link.Msg_Connection_Success;
        failure = link.Msg_Connection_Fail + QLatin1Char('\r') + Address_Box_Reset_Text(Is_Arabic);
        Edit_Ip->setText(link.Address);
    }
    Image_WiFi->setVisible(connected);
    if (connected)
        Prompts.Show_Message(TMessage_Kind::Information, success);
    else
        Prompts.Show_Message(TMessage_Kind::Error, failure);
}

bool TForm_Alarm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit_Ip && event->type() == QEvent::KeyPress)
        return Edit_IpKeyPress(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TForm_Alarm::Edit_IpKeyPress(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Run_Reporting_Errors([this] { BitBtn_ConnectClick(); });
        return true;
    }
    // Only typed characters are sifted. The keys that edit the text as in any line edit
    // (arrows, Home, End, Delete, Backspace, Tab) type nothing or a control character, and
    // those held with Ctrl (select all, copy, paste, cut, undo) type nothing either; what a
    // paste brings is held to the same characters by the box's validator.
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QChar typed = text.at(0);
    const bool allowed = (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QLatin1Char('.');
    return !allowed;
}
