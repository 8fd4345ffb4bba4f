#pragma once
// A bevel button used as a toggle: each click flips Value, then raises Action. It can carry a
// pop-up list of text rows, opened by the arrow at its right end while the rest of the button
// still toggles, and a help tag shown while the pointer rests on it.

#include <QString>
#include <QToolButton>
#include <functional>

class QMenu;

namespace platform {

class ToggleBevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToggleBevelButton(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // True while pressed. Setting it by code raises no Action.
    bool Value() const { return isChecked(); }
    void setValue(bool pressed) { setChecked(pressed); }

    // The kind of pop-up list: 0 none, any other value a list opened by the button's arrow.
    int HasMenu() const { return hasMenu_; }
    void setHasMenu(int kind);

    // The list's rows, appended one at a time. They are for reading: choosing one changes
    // nothing.
    void AddRow(const QString& text);
    int RowCount() const;
    QString Row(int index) const;

    // The list's selected row, shown checked.
    int MenuValue() const { return menuValue_; }
    void setMenuValue(int row);

    QString HelpTag() const { return toolTip(); }
    void setHelpTag(const QString& text) { setToolTip(text); }

    // Raised by a click, after Value has changed.
    std::function<void()> Action;

    // The pop-up list (for tests); it exists whether or not HasMenu attaches it.
    QMenu* Rows() const { return rows_; }

private:
    void showMenuValue();

    QMenu* rows_ = nullptr;
    int hasMenu_ = 0;
    int menuValue_ = 0;
};

}  // namespace platform
