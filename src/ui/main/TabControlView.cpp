#include "ui/main/TabControlView.h"

#include "ui/widgets/TabStrip.h"

#include <QPainter>

namespace fw::ui {

TabControlView::TabControlView(const QStringList& captions, int tabsPerRow, int rowHeight, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int tab = 0; tab < captions.size(); ++tab) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("SSTab1Page%1").arg(tab));
        page->setVisible(tab == 0);
        pages_.push_back(page);
    }
    // Created last, so the strip lies above the pages, which reach under it.
    strip_ = new TabStrip(captions, tabsPerRow, rowHeight, this);
    strip_->setObjectName(QStringLiteral("SSTab1Strip"));
    connect(strip_, &TabStrip::tabPicked, this, &TabControlView::tabPicked);
}

int TabControlView::current() const { return strip_->current(); }

void TabControlView::showTab(int tab) {
    if (beforeShow_) beforeShow_(tab);
    strip_->setCurrent(tab);
    // Show the new page before hiding the old one, so the focus can move into it.
    page(tab)->setVisible(true);
    for (int other = 0; other < count(); ++other)
        if (other != tab) page(other)->setVisible(false);
}

void TabControlView::resizeEvent(QResizeEvent*) {
    strip_->setGeometry(0, 0, width(), strip_->sizeHint().height());
    for (QWidget* page : pages_)
        page->setGeometry(rect());
}

void TabControlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.button());
    // The raised border of the page area below the tabs.
    const QRect area = rect().adjusted(0, strip_->height(), -1, -1);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(area.bottomLeft() + QPoint(1, -1), area.bottomRight() + QPoint(-1, -1));
    painter.drawLine(area.topRight() + QPoint(-1, 1), area.bottomRight() + QPoint(-1, -1));
}

} // namespace fw::ui
