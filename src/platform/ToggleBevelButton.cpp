#include "platform/ToggleBevelButton.h"

#include <QAction>
#include <QMenu>

namespace platform {

ToggleBevelButton::ToggleBevelButton(const QString& caption, QWidget* parent)
    : QToolButton(parent), rows_(new QMenu(this)) {
    setText(caption);
    setCheckable(true);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] {
        if (Action) Action();
    });
    // The list is read-only: a chosen row leaves the selected row as it was.
    connect(rows_, &QMenu::triggered, this, [this] { showMenuValue(); });
}

void ToggleBevelButton::setHasMenu(int kind) {
    hasMenu_ = kind;
    setMenu(kind != 0 ? rows_ : nullptr);
    // The arrow opens the list; a click on the rest of the button toggles it.
    setPopupMode(kind != 0 ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void ToggleBevelButton::AddRow(const QString& text) {
    QAction* row = rows_->addAction(text);
    row->setCheckable(true);
    showMenuValue();
}

int ToggleBevelButton::RowCount() const {
    return static_cast<int>(rows_->actions().size());
}

QString ToggleBevelButton::Row(int index) const {
    const QList<QAction*> rows = rows_->actions();
    return index >= 0 && index < rows.size() ? rows[index]->text() : QString();
}

void ToggleBevelButton::setMenuValue(int row) {
    menuValue_ = row;
    showMenuValue();
}

void ToggleBevelButton::showMenuValue() {
    const QList<QAction*> rows = rows_->actions();
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i]->setChecked(i == menuValue_);
}

}  // namespace platform
