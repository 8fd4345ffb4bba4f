#pragma once
// Which Auger lines of the line table belong to which element button of the periodic table, and
// which lines the plots mark for the pressed buttons.
//
// Lines are tied to a button by two keys. A button lists (in its pop-up rows and help tag) the
// lines whose element name is its caption, and, while it is pressed, has the lines whose atomic
// number is its index marked. For the table's own lines both keys lead to the same button; they
// part only for a line that the user's preferred-line file names after one element and copies
// from another's line: it is listed under its name and marked with the button of its number.

#include <QString>
#include <QStringList>
#include <vector>

#include "spectra/classAugerEnergies.h"

// What an element button shows of its lines.
struct ElementButtonLines {
    // The rows of its pop-up list, in table order: caption, line number, two blanks, energy
    // ("Fe2  703").
    QStringList rows;
    // The same rows joined by the line end; every main line's row ends in " *".
    QString helpTag;
    // The row of the element's last main line; 0 when it has none.
    int menuValue = 0;

    // The button is enabled exactly when the element has lines.
    bool hasLines() const { return !rows.isEmpty(); }
};

// The lines of the table whose element name is the caption (letter case aside), in table order.
ElementButtonLines LinesOfButton(const QString& caption,
                                 const std::vector<classAugerEnergies>& table);

// The lines to mark and the main window's flag for marking them.
struct ElementLineSelection {
    // dN(E) peak energy (eV) and element name of every line to mark, in the same order: by button
    // index ascending, each button's lines in table order.
    std::vector<double> SelectedLine;
    QStringList SelectedName;
    // At least one button is pressed (also one whose number has no lines).
    bool anyPressed = false;
};

// The selection for the pressed buttons: pressed[i] is button i (entries past the end count as
// released); a pressed button i selects every line whose atomic number is i.
ElementLineSelection SelectionOfPressed(const std::vector<bool>& pressed,
                                        const std::vector<classAugerEnergies>& table);

// The choices of the buttons "All", "Some" and "None" and of the three Tools commands.
enum class ElementChoice { All, Some, None };

// The standard set that "Some" presses: C, Si, Fe, Mg, Ca, Al, O.
QStringList StandardElementSet();

// A button's pressed state after the choice. A disabled button keeps its state; an enabled one
// is pressed by "All", released by "None", and by "Some" pressed exactly when its caption is in
// the standard set.
bool PressedAfterChoice(ElementChoice choice, const QString& caption, bool enabled,
                        bool pressedBefore);
