#pragma once
// The spectra list's rules that need no list control: the rows of the area-number popup built
// from the rows' texts. The main window's SetTextForPMnumbers puts them into its popup.

#include <QStringList>

// The popup's rows for the spectra list's row texts: "..." alone for an empty list; otherwise
// "Select..." followed by "all (" + tail for every distinct tail (the text after a row's last
// "(", letter case ignored, first spelling kept) of the rows that hold both "(" and ")", in the
// numeric-aware order of the tails less their last character.
QStringList AreaNumberPopupRows(const QStringList& rows);
