/*
 * Tracks one press-to-release gesture on a results cell in three fields: Press arms, Drag to
 * another cell or Exit disarms, and Release tells whether the armed cell is the released one and
 * always disarms.
 */
#include "quant/ExclusionPress.h"

#include "quant/ResultsTable.h"

bool ExclusionPress::Press(int row, int column, int rowCount) {
    if (row < 0 || row >= rowCount) return false;
    if (column > ResultsTable::kNameColumn) {
        MouseDownRow = row;
        MouseDownColumn = column;
        MouseDownFlag = true;
    }
    return true;
}

void ExclusionPress::Drag(int row, int column) {
    if (row != MouseDownRow || column != MouseDownColumn) MouseDownFlag = false;
}

void ExclusionPress::Exit() {
    MouseDownFlag = false;
}

bool ExclusionPress::Release(int row, int column) {
    const bool flip = MouseDownFlag && row == MouseDownRow && column == MouseDownColumn;
    MouseDownFlag = false;
    return flip;
}
