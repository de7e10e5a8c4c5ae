#pragma once

#include <QWidget>

#include <functional>

#include <vector>

namespace fw::ui {

class TabStrip;

// The tab control: the tab strip on top of one page per tab. Only the current
// page is visible; every page and its controls exist all the time. Each page
// covers the whole control, so its items are placed from the control's
// top-left corner.
class TabControlView : public QWidget {
    Q_OBJECT
public:
    TabControlView(const QStringList& captions, int tabsPerRow, int rowHeight, QWidget* parent = nullptr);

    TabStrip& strip() const { return *strip_; }
    QWidget* page(int tab) const { return pages_.at(static_cast<std::size_t>(tab)); }
    int count() const { return static_cast<int>(pages_.size()); }
    int current() const;

    // Shows this tab's page and hides the others.
    void showTab(int tab);
    // Called with a tab just before its page is shown, so its content can be made on demand.
    void setBeforeShow(std::function<void(int)> beforeShow) { beforeShow_ = std::move(beforeShow); }

signals:
    void tabPicked(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TabStrip* strip_;
    std::vector<QWidget*> pages_;
    std::function<void(int)> beforeShow_;
};

} // namespace fw::ui
