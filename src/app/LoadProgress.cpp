#include "app/LoadProgress.h"

#include <QCloseEvent>

#include "app/PlotWindow.h"

LoadProgress* LoadProgress::instance() {
    if (!slot()) slot() = new LoadProgress(PlotWindow::existing());
    return slot();
}

LoadProgress::LoadProgress(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Loading Spectra..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Modal while shown: the other windows take no input during a batch.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    Bar = new platform::ProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(20, 34, 260, 20);
    Bar->setMaximum(0);
    Bar->setValue(0);
}

void LoadProgress::setPosition(int left, int top) {
    setGeometry(left, top, kWidth, kHeight);
}

// The loader hides the window after its batch; the user's close box cannot end a batch early.
void LoadProgress::closeEvent(QCloseEvent* event) {
    event->ignore();
}
