#pragma once
// The periodic-table window's design: its size and texts, the grid that places the 109 element
// buttons (the 18-column table with the lanthanide and actinide rows below it), their tab order,
// and the push buttons and the label under and above them. Positions are the top-left corners
// in the window's content area, in pixels.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace PeriodicTableDesign {

inline constexpr int kContentWidth = 760;
inline constexpr int kContentHeight = 366;
// The lower edge of the content stands this far above the lower edge of the screen's usable area.
inline constexpr int kGapAboveScreenBottom = 5;

// Element buttons 0 to 108: index Z is the element of atomic number Z; index 0 stands in the
// cell of element 109 and is captioned "Mt".
inline constexpr int kElementButtonUbound = 108;
inline constexpr int kElementButtonCount = kElementButtonUbound + 1;
inline constexpr int kElementButtonWidth = 40;
inline constexpr int kElementButtonHeight = 30;

inline constexpr char kTitle[] = "Periodic Table";
inline constexpr char kLabelText[] = "Select Element Lines to Display";
inline constexpr char kAllCaption[] = "All";
inline constexpr char kSomeCaption[] = "Some";
inline constexpr char kNoneCaption[] = "None";
inline constexpr char kCloseCaption[] = "Close";

inline constexpr QRect kAllRect{20, 326, 120, 20};
inline constexpr QRect kSomeRect{152, 326, 120, 20};
inline constexpr QRect kNoneRect{284, 326, 120, 20};
inline constexpr QRect kCloseRect{660, 326, 80, 20};
inline constexpr QRect kLabelRect{100, 14, 400, 20};

// The caption of every element button, index 0 to 108.
QStringList Symbols();
// The caption of one element button; empty outside 0 to 108.
QString Symbol(int index);

// The top-left corner of the element button with this index (0 to 108).
QPoint ElementPosition(int index);

// The element buttons' indices in tab order: column by column from the left; in a column above
// the lanthanide and actinide rows those two come first, then the column's main-table buttons
// from top to bottom. The push buttons and the label follow the last element button.
std::vector<int> ElementsInTabOrder();
// The tab index (0 to 108) of the element button with this index.
int ElementTabIndex(int index);

}  // namespace PeriodicTableDesign
