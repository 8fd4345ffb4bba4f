#pragma once
// The periodic table: the window in which the user presses the elements whose Auger lines the
// plots mark. One instance, created hidden on first use and hidden, never destroyed, when the
// user closes it, so the pressed buttons and the selection last until the program ends.
//
// Each change of the pressed buttons rebuilds the selection (SelectedLine, SelectedName) and
// tells the selection listener, which start-up sets: the main window marks the lines while any
// element is pressed and repaints both plots.

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "periodictable/ElementLines.h"
#include "periodictable/PeriodicTableDesign.h"
#include "platform/SingleWindow.h"
#include "platform/ToggleBevelButton.h"

class QLabel;
class QPushButton;

class PeriodicTable : public QMainWindow, public platform::SingleWindow<PeriodicTable> {
    Q_OBJECT
public:
    // An element button: a toggle with the element's lines in its pop-up list and help tag.
    class Element : public platform::ToggleBevelButton {
    public:
        Element(int index, QWidget* parent);
        const int Index;
    };

    // The one window, made hidden (and opened: captions, lists and enabling set) on first use;
    // never shown by this call.
    static PeriodicTable* instance();

    // Told after every rebuild of the selection whether any element button is pressed.
    using SelectionListener = std::function<void(bool anyPressed)>;
    static void SetSelectionListener(SelectionListener listener);

    static constexpr int ElementButtonUbound = PeriodicTableDesign::kElementButtonUbound;

    // Energies (eV) and element names of the lines to mark, one entry per line, same order.
    std::vector<double> SelectedLine;
    QStringList SelectedName;

    // Member index (0 to ElementButtonUbound) of the control array of element buttons.
    Element* ElementAt(int index) const;
    QPushButton* PBselect = nullptr;    // "All"
    QPushButton* PBnormal = nullptr;    // "Some"
    QPushButton* PBunselect = nullptr;  // "None"
    QPushButton* PBclose = nullptr;     // "Close", the default button
    QLabel* StaticText1 = nullptr;

    // The content area's top on the screen and its height.
    int Top() const;
    int Height() const;

    void Element_Action();
    void PBclose_Action();
    void PBunselect_Action();
    void PBselect_Action();
    void PBnormal_Action();

    // Rebuilds the selection from the pressed buttons and tells the listener.
    void UpdateSelectionList();
    // Press all enabled element buttons, none, or exactly the enabled ones of the standard set;
    // then rebuild once. Disabled buttons are never touched.
    void ElementsShowAll();
    void ElementsShowNone();
    void ElementsShowSome();

    // Asked when the window is to close: while the application is not quitting it hides the
    // window and refuses (true); while it quits it lets the window close.
    bool Event_CancelClose(bool appQuitting);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PeriodicTable();
    void Layout();
    void CreateControls();
    void Event_Open();
    void PlaceAtScreenBottom();
    void ApplyChoice(ElementChoice choice);

    QWidget* content_ = nullptr;
    std::array<Element*, PeriodicTableDesign::kElementButtonCount> Element_{};
};
