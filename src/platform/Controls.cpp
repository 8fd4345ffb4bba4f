#include "platform/Controls.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>
#include <QWindow>
#include <algorithm>

namespace platform {

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action) Action();
    });
}

QPushButton* NewPushButton(const QString& caption, const QRect& rect, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    return button;
}

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextColor(textColor_);
}

void Label::setTextColor(const QColor& color) {
    textColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(p);
}

void SetTextWholeKeepingRightEdge(QLabel* label, const QString& text, int minimumWidth,
                                  int leftmost, const QFont& font) {
    const int right = label->geometry().right();
    const int widest = std::max(minimumWidth, right + 1 - leftmost);
    QFont fitting = font;
    int width = QFontMetrics(fitting).horizontalAdvance(text);
    int pixelSize = QFontInfo(font).pixelSize();
    while (width > widest && pixelSize > 1) {
        fitting.setPixelSize(--pixelSize);
        width = QFontMetrics(fitting).horizontalAdvance(text);
    }
    QRect g = label->geometry();
    g.setLeft(right + 1 - std::clamp(width, minimumWidth, widest));
    label->setGeometry(g);
    label->setFont(fitting);
    label->setText(text);
}

bool IsContextualPress(const QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return true;
#ifdef Q_OS_MACOS
    const Qt::KeyboardModifier control = Qt::MetaModifier;  // the Control key on a Mac
#else
    const Qt::KeyboardModifier control = Qt::ControlModifier;
#endif
    return event->button() == Qt::LeftButton && event->modifiers().testFlag(control);
}

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        indexWhenOpened_ = -1;  // a change, not a repeated choice
        if (Change) Change();
    });
    // Choosing the item that is already chosen changes no index, but it is a choice all the
    // same: a popup that always shows "Select..." must answer a choice of "Select...".
    connect(this, &QComboBox::activated, this, [this](int index) {
        const bool unchanged = index == indexWhenOpened_;
        indexWhenOpened_ = -1;
        if (unchanged && Change) Change();
    });
}

void PopupMenu::showPopup() {
    indexWhenOpened_ = currentIndex();
    QComboBox::showPopup();
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    QProgressBar::setRange(0, 0);
}

void ProgressBar::Refresh() {
    if (maximum_ > 0) {
        QProgressBar::setRange(0, maximum_);
        QProgressBar::setValue(value_ < 0 ? 0 : (value_ > maximum_ ? maximum_ : value_));
    } else {
        QProgressBar::setRange(0, 0);
    }
    if (RefreshObserver) RefreshObserver(maximum_, value_);
    if (!isVisible()) return;
    // A window just shown is on the screen once the window system has answered: until then its
    // events are handled (no user input). Afterwards the bar paints itself straight to the
    // screen and nothing else runs, so the busy windows behind it neither lay out nor repaint.
    const QWindow* handle = window()->windowHandle();
    if (handle == nullptr || !handle->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}

}  // namespace platform
