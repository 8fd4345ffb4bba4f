/*
 * Turns the Auger line table into what each element button shows and what the plots mark.
 * LinesOfButton matches lines to a button by element name, SelectionOfPressed matches them by
 * atomic number against the pressed flags, and PressedAfterChoice gives each button's state for
 * All, Some and None.
 */
#include "periodictable/ElementLines.h"

#include "platform/Messages.h"
#include "platform/Numbers.h"

namespace {

constexpr char kStandardElementSet[] = "C Si Fe Mg Ca Al O";
constexpr char kMainLineMarker[] = " *";

}  // namespace

ElementButtonLines LinesOfButton(const QString& caption,
                                 const std::vector<classAugerEnergies>& table) {
    ElementButtonLines lines;
    for (const classAugerEnergies& line : table) {
        // Letter case is ignored, so a line named "FE" is listed under the caption "Fe".
        if (line.ElementName.compare(caption, Qt::CaseInsensitive) != 0) continue;
        const QString row = caption + platform::Str(line.LineNumber) + QStringLiteral("  ") +
                            platform::Str(line.dNEpeak);
        // The line end goes before every row but the first, so the tag neither starts nor ends
        // with one.
        if (!lines.helpTag.isEmpty()) lines.helpTag += QLatin1String(platform::kLineEnd);
        lines.helpTag += row;
        lines.rows << row;
        if (line.MainLine) {
            // A later main line overwrites an earlier one, so the last main line's row is chosen.
            lines.menuValue = static_cast<int>(lines.rows.size()) - 1;
            lines.helpTag += QLatin1String(kMainLineMarker);
        }
    }
    return lines;
}

ElementLineSelection SelectionOfPressed(const std::vector<bool>& pressed,
                                        const std::vector<classAugerEnergies>& table) {
    ElementLineSelection selection;
    for (size_t i = 0; i < pressed.size(); ++i) {
        if (!pressed[i]) continue;
        selection.anyPressed = true;
        for (const classAugerEnergies& line : table) {
            // The button's index is compared with the atomic number, so button 0 selects only
            // lines numbered 0.
            if (line.AtomNumber != static_cast<int>(i)) continue;
            selection.SelectedLine.push_back(line.dNEpeak);
            selection.SelectedName << line.ElementName;
        }
    }
    return selection;
}

QStringList StandardElementSet() {
    return QString::fromLatin1(kStandardElementSet).split(u' ');
}

bool PressedAfterChoice(ElementChoice choice, const QString& caption, bool enabled,
                        bool pressedBefore) {
    if (!enabled) return pressedBefore;
    switch (choice) {
        case ElementChoice::All:
            return true;
        case ElementChoice::None:
            return false;
        case ElementChoice::Some: {
            // Asked once for each of the table's buttons.
            static const QStringList standardSet = StandardElementSet();
            return standardSet.contains(caption);
        }
    }
    return pressedBefore;
}
