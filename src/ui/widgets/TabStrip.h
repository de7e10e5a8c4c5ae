#pragma once

#include <QStringList>
#include <QWidget>

namespace fw::ui {

// Tabs in rows of a fixed number, every tab of a row equally wide. It shows the
// current tab and reports the tab the user picks; the caller decides whether
// the current tab changes (setCurrent).
class TabStrip : public QWidget {
    Q_OBJECT
public:
    TabStrip(QStringList captions, int tabsPerRow, int rowHeight, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int tab);
    int count() const { return static_cast<int>(captions_.size()); }
    const QStringList& captions() const { return captions_; }

    // The rectangle of a tab in the strip's coordinates.
    QRect tabRect(int tab) const;
    // The tab under a point, or -1.
    int tabAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    // The user picked this tab (with the mouse, the keyboard or an assistive tool).
    void tabPicked(int tab);
    // The strip shows another tab as the current one.
    void currentChanged(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QStringList captions_;
    int tabsPerRow_;
    int rowHeight_;
    int current_ = 0;
};

} // namespace fw::ui
