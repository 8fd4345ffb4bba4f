#pragma once
// A press on a cell of the results table, which flips the cell's exclusion when it is released
// on the same cell without having left it. The cell is armed (shown grey) from the press until
// the pointer leaves it, leaves the list or is released.

// Cells are given as table row and list column; -1 where the pointer is over none.
class ExclusionPress {
public:
    // A press on the cell. A press on one of the table's rows is the table's (true), whatever its
    // column; it arms the cell when the column is past the name column. Other presses are not.
    bool Press(int row, int column, int rowCount);
    // The pointer moved, pressed, to the cell: another cell than the pressed one disarms it for
    // good.
    void Drag(int row, int column);
    // The pointer left the list.
    void Exit();
    // The press ends over the cell: true when the pressed cell is to flip. Always disarms.
    bool Release(int row, int column);

    // The pressed cell is armed: the pointer is still on it.
    bool Armed() const { return MouseDownFlag; }
    bool IsArmedCell(int row, int column) const {
        return MouseDownFlag && row == MouseDownRow && column == MouseDownColumn;
    }
    // The cell of the last armed press (0, 0 before any).
    int Row() const { return MouseDownRow; }
    int Column() const { return MouseDownColumn; }

private:
    int MouseDownRow = 0;
    int MouseDownColumn = 0;
    bool MouseDownFlag = false;
};
