#pragma once
// Small controls as window designs describe them: bevel buttons, labels with a text colour,
// popup menus with a Change event, and progress bars whose maximum 0 means "busy".

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <functional>

class QMouseEvent;

namespace platform {

// The platform's contextual (secondary) click: the right button, or Control with the left one.
bool IsContextualPress(const QMouseEvent* event);

// A push button that never takes the keyboard focus. Action runs on every click.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);
    std::function<void()> Action;
};

// A push button at rect of its parent. It never claims Return for itself: a window's Return goes
// to its default button alone, whichever button has the focus.
QPushButton* NewPushButton(const QString& caption, const QRect& rect, QWidget* parent);

// A one-line label whose text colour can be set and read.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& text, QWidget* parent = nullptr);
    QColor TextColor() const { return textColor_; }
    void setTextColor(const QColor& color);

private:
    QColor textColor_{0, 0, 0};
};

// Sets the text of a one-line, right-aligned label so that it always shows whole. The label keeps
// its right edge and is at least minimumWidth wide; a longer text widens it to the left, as far
// as x = leftmost in its parent, and where even that is too narrow the text takes the largest
// smaller pixel size of font that fits. A text that fits is shown in font itself.
void SetTextWholeKeepingRightEdge(QLabel* label, const QString& text, int minimumWidth,
                                  int leftmost, const QFont& font);

// A popup menu of text items.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    void AddRow(const QString& text) { addItem(text); }
    void DeleteAllRows() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }

    // Raised whenever the chosen item changes, by code or by the user, and also when the user
    // chooses the item that is already chosen.
    std::function<void()> Change;

    void showPopup() override;

private:
    int indexWhenOpened_ = -1;
};

// A progress bar with an Integer maximum and value. A maximum of 0 shows activity without a
// fraction, whatever the value; otherwise the bar fills value / maximum.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int Maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }
    int Value() const { return value_; }
    void setValue(int value) { value_ = value; }

    // Shows the current maximum and value at once, while the program is busy: the bar alone is
    // repainted. Only while its window is not yet on the screen are pending events handled, to
    // let it come up (never user input); other windows are not repainted for a refresh.
    void Refresh();

    // Test hook: called with (maximum, value) at every Refresh.
    std::function<void(int, int)> RefreshObserver;

private:
    int maximum_ = 0;
    int value_ = 0;
};

}  // namespace platform
