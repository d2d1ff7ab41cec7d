#pragma once
// A status bar of fixed-width text panels, laid out from the leading edge: from the
// right in a right-to-left window. Each panel has its own reading order.

#include <QVector>
#include <QWidget>

class TStatus_Bar : public QWidget
{
    Q_OBJECT
public:
    explicit TStatus_Bar(const QString& name, QWidget* parent = nullptr);

    // Appends a panel; returns its index.
    int Add_Panel(int width, const QString& text, Qt::LayoutDirection reading_order = Qt::LayoutDirectionAuto);

    int Panel_Count() const { return int(Panels.size()); }
    int Panel_Width(int index) const { return Panels.value(index).Width; }
    void Set_Panel_Width(int index, int width);
    QString Panel_Text(int index) const { return Panels.value(index).Text; }
    void Set_Panel_Text(int index, const QString& text);
    // The panel's rectangle in the bar, after mirroring.
    QRect Panel_Rect(int index) const;

signals:
    // A click on a panel, by its index.
    void Panel_Clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TPanel_State
    {
        int Width = 0;
        QString Text;
        Qt::LayoutDirection Reading_Order = Qt::LayoutDirectionAuto;
    };
    QVector<TPanel_State> Panels;
};
