#include "ui/main/Binder.h"

#include "ui/widgets/EnterPresses.h"
#include "ui/main/IniListModel.h"
#include "ui/widgets/QtText.h"
#include "ui/main/TabControlView.h"
#include "ui/widgets/ToggleButton.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QItemSelectionModel>

#include <algorithm>
#include <vector>

namespace fw::ui {

namespace {

// Runs `sync` now and after every change of the control, while the widget lives.
template <typename W, typename C, typename Sync> void follow(W& widget, C& control, Sync sync) {
    QPointer<W> guard(&widget);
    auto update = [guard, &control, sync] {
        if (!guard) return;
        const QSignalBlocker blocker(guard.data());
        guard->setEnabled(control.enabled());
        sync(*guard, control);
    };
    update();
    const auto id = control.subscribe(update);
    QObject::connect(&widget, &QObject::destroyed, [&control, id] { control.unsubscribe(id); });
}

void showCheck(QAbstractButton& widget, const forms::CheckBox& control) {
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        if (control.value() == 2) {
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            box->setTristate(false);
            box->setChecked(control.value() == 1);
        }
        return;
    }
    // A button shows the greyed value as partly on, still enabled.
    widget.setChecked(control.value() != 0);
    if (auto* toggle = qobject_cast<ToggleButton*>(&widget)) toggle->setMixed(control.value() == 2);
}

// The arrow keys move the selection through an option group, as in any
// exclusive group: the next (or previous) member that can take input gets the
// focus and is selected, wrapping at the ends. Qt does this only for its own
// auto-exclusive buttons, which the model's groups replace.
class GroupArrowKeys : public QObject {
public:
    GroupArrowKeys(QAbstractButton& widget, const forms::OptionButton& control)
        : QObject(&widget), widget_(widget), control_(control) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        const auto& members = control_.group().members();
        if (members.size() < 2 || !widget_.parentWidget()) return false;
        const auto count = static_cast<long>(members.size());
        long own = 0;
        while (own < count && members[static_cast<std::size_t>(own)] != &control_)
            ++own;
        for (long i = 1; i < count; ++i) {
            const auto* member =
                members[static_cast<std::size_t>(((own + step * i) % count + count) % count)];
            auto* next = widget_.parentWidget()->findChild<QAbstractButton*>(
                QString::fromStdString(member->name()), Qt::FindDirectChildrenOnly);
            if (!next || !next->isEnabled() || !next->isVisibleTo(widget_.parentWidget())) continue;
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return true;
        }
        return true; // no other member can take input: the selection stays
    }

private:
    QAbstractButton& widget_;
    const forms::OptionButton& control_;
};

// An option group is one stop of the Tab key: its selected member, or its
// first member that takes input while none is selected. The arrow keys move
// within the group. Run on every change of any member.
void fixGroupTabStop(QAbstractButton& widget, const forms::OptionButton& control) {
    QWidget* parent = widget.parentWidget();
    if (!parent) return;
    std::vector<std::pair<QAbstractButton*, const forms::OptionButton*>> members;
    for (const auto* member : control.group().members())
        if (auto* w = parent->findChild<QAbstractButton*>(QString::fromStdString(member->name()),
                                                          Qt::FindDirectChildrenOnly))
            members.emplace_back(w, member);
    // The first member that takes input, of the selected ones only or of all.
    const auto firstEnabled = [&members](bool selectedOnly) -> QAbstractButton* {
        const auto found = std::find_if(members.begin(), members.end(), [selectedOnly](const auto& m) {
            return (!selectedOnly || m.second->value()) && m.first->isEnabled();
        });
        return found == members.end() ? nullptr : found->first;
    };
    QAbstractButton* stop = firstEnabled(true);
    if (!stop) stop = firstEnabled(false);
    for (const auto& [w, member] : members) {
        const Qt::FocusPolicy policy = w->focusPolicy();
        w->setFocusPolicy(w == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Shows a list box's selection in its view. The view's current line, which
// assistive tools take for the focused one, is the selected line only while
// the view has the keyboard focus: a command that walks the selection through
// the list (as "Go !" does) while the focus is elsewhere moves the highlight
// alone, once, after the command, and nobody hears of a focus that never moved.
class ListSelection : public QObject {
public:
    ListSelection(QListView& view, const forms::ListBox& control)
        : QObject(&view), view_(view), control_(control) {
        view.installEventFilter(this);
    }

    void moved() {
        if (view_.hasFocus()) {
            showCurrent(QItemSelectionModel::ClearAndSelect);
            return;
        }
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { showSelection(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Comes back through currentChanged as the index the list already holds: no echo.
        if (event->type() == QEvent::FocusIn) {
            if (pending_) showSelection();
            if (control_.listIndex() >= 0) showCurrent(QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusOut) {
            view_.selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        }
        return false;
    }

private:
    QModelIndex selected() const {
        const long row = control_.listIndex();
        return row >= 0 ? view_.model()->index(static_cast<int>(row), 0) : QModelIndex();
    }
    void showCurrent(QItemSelectionModel::SelectionFlags flags) {
        const QModelIndex index = selected();
        view_.selectionModel()->setCurrentIndex(index, flags);
        if (index.isValid()) view_.scrollTo(index);
    }
    void showSelection() {
        pending_ = false;
        if (view_.hasFocus()) return showCurrent(QItemSelectionModel::ClearAndSelect);
        const QModelIndex index = selected();
        if (!index.isValid()) return view_.selectionModel()->clearSelection();
        view_.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        view_.scrollTo(index);
    }

    QListView& view_;
    const forms::ListBox& control_;
    bool pending_ = false;
};

} // namespace

void bind(QLineEdit& widget, forms::TextBox& control) {
    follow(widget, control, [](QLineEdit& w, const forms::TextBox& c) {
        const QString text = toQt(c.text());
        if (w.text() != text) w.setText(text);
    });
    // The model's own pushes come under a signal blocker, so every change
    // seen here is the user's: typed, or written by an assistive tool, which
    // sets the text without Qt's textEdited.
    QObject::connect(&widget, &QLineEdit::textChanged, &widget,
                     [&control](const QString& text) { control.edit(text.toStdString()); });
}

void bind(QAbstractButton& widget, forms::CheckBox& control) {
    widget.setCheckable(true);
    follow(widget, control, showCheck);
    // The widget has already toggled itself; the model decides, then the widget shows the model.
    QObject::connect(&widget, &QAbstractButton::clicked, &widget, [&widget, &control] {
        control.toggle();
        const QSignalBlocker blocker(widget);
        showCheck(widget, control);
    });
}

void bind(QAbstractButton& widget, forms::OptionButton& control) {
    widget.setCheckable(true);
    widget.setAutoExclusive(false); // the model's group is exclusive
    widget.installEventFilter(new GroupArrowKeys(widget, control));
    const auto show = [](QAbstractButton& w, const forms::OptionButton& c) {
        w.setChecked(c.value());
        fixGroupTabStop(w, c);
    };
    follow(widget, control, show);
    QObject::connect(&widget, &QAbstractButton::clicked, &widget, [&widget, &control, show] {
        control.setValue(true);
        const QSignalBlocker blocker(widget);
        show(widget, control);
    });
}

void bind(QAbstractButton& widget, forms::CommandButton& control) {
    follow(widget, control, [](QAbstractButton&, const forms::CommandButton&) {});
    // The window has no default button, so Enter means nothing else there.
    pressOnEnter(widget);
    QObject::connect(&widget, &QAbstractButton::clicked, &widget, [&control] { control.click(); });
}

void bind(QSlider& widget, forms::Slider& control) {
    widget.setRange(control.min(), control.max());
    widget.setSingleStep(control.smallChange());
    widget.setPageStep(control.largeChange());
    follow(widget, control, [](QSlider& w, const forms::Slider& c) {
        if (w.value() != c.value()) w.setValue(c.value());
    });
    QObject::connect(&widget, &QSlider::sliderPressed, &widget, [&control] { control.beginDrag(); });
    QObject::connect(&widget, &QSlider::sliderMoved, &widget,
                     [&control](int value) { control.dragTo(value); });
    QObject::connect(&widget, &QSlider::sliderReleased, &widget, [&control] { control.endDrag(); });
    QObject::connect(&widget, &QSlider::valueChanged, &widget, [&widget, &control](int value) {
        if (!widget.isSliderDown()) control.setValue(value);
    });
}

void bind(QLabel& widget, forms::Label& control) {
    follow(widget, control, [](QLabel& w, const forms::Label& c) { w.setText(toQt(c.caption())); });
}

void bind(QListView& widget, forms::ListBox& control) {
    auto* model = new IniListModel(control, &widget);
    widget.setModel(model);
    follow(widget, control, [](QListView&, const forms::ListBox&) {});
    QPointer<QListView> view(&widget);
    auto* selection = new ListSelection(widget, control);
    control.subscribeList([view, model, selection](const forms::ListBox::Change& change) {
        if (!view) return;
        model->follow(change);
        if (change.kind == forms::ListBox::Change::Kind::SelectionMoved) selection->moved();
    });
    QObject::connect(widget.selectionModel(), &QItemSelectionModel::currentChanged, &widget,
                     [&control](const QModelIndex& current) {
                         if (current.isValid() && current.row() < static_cast<int>(control.count()))
                             control.setListIndex(current.row());
                     });
}

void bind(TabControlView& widget, forms::TabControl& control) {
    follow(widget, control, [](TabControlView& w, const forms::TabControl& c) { w.showTab(c.tab()); });
    QObject::connect(&widget, &TabControlView::tabPicked, &widget,
                     [&control](int tab) { control.setTab(tab); });
}

} // namespace fw::ui
