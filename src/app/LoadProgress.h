#pragma once
// The small window "Loading Spectra..." that stands over the main window while a batch of
// ".spe" files is read, with one progress bar that advances file by file. The batch loader is
// its only user; between batches it is hidden, never closed.

#include <QDialog>

#include "platform/SingleWindow.h"

#include "platform/Controls.h"

class LoadProgress : public QDialog, public platform::SingleWindow<LoadProgress> {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 89;

    // The window, created hidden on first use.
    static LoadProgress* instance();

    platform::ProgressBar* Bar = nullptr;

    // The position of the window's content area on the screen.
    void setPosition(int left, int top);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stands over its owner, the main window.
    explicit LoadProgress(QWidget* owner);
};
