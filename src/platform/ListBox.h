#pragma once
// A list control as window designs describe it: rows of text cells, check boxes in chosen
// columns, editable cells, a single selected ("highlighted") row, rows 15 pixels high, no
// heading unless one is asked for, column widths given as a text ("100%", "20,2*,*,*").
//
// Events, each a plain function the window sets:
// - CellAction(row, column): the USER changed a check box or finished editing a cell with a new
//   text. Changes made by code through setCellCheck/setCell are never reported.
// - Change(): the selected row changed, by the user or by code (setListIndex, removing rows;
//   removing the selected row leaves no row selected).
// - KeyDown(key): a key pressed while the list has the focus, before the list's own handling;
//   true consumes it. Keys arrive as text; the arrow keys as the characters 28 (left), 29
//   (right), 30 (up) and 31 (down), Return as 13, Backspace as 8, Delete as 127.
// - CellKeyDown(row, column, key): a key typed into a cell being edited; true consumes it.
// - CellLostFocus(row, column): editing of a cell ended (by the user, by EndEdit, or because
//   another cell starts being edited). Not raised for an edit that ends because code removes its
//   row. An edit stays open while another window is the active one.
// - GotFocus(), LostFocus(): the keyboard focus entered or left the list (cell editors count as
//   part of the list).
// - CellBackgroundPaint(painter, rect, row, column): paints a cell's background; true means it
//   was painted and the list draws no selection or background of its own there.
// - CellTextColor(row, column): the colour of a cell's text; an invalid colour leaves the list's.
// - HeaderPressed(column): a press on a column's heading. The list never sorts its rows.
// - MouseDown(x, y): a press in the list, in viewport coordinates, before the list acts on it;
//   true consumes it: the list does nothing with it (no selection, no check box), and the moves
//   and the release of that press come as MouseDrag(x, y) and MouseUp(x, y), wherever the
//   pointer goes.
// - MouseExit(): the pointer left the list's rows (the viewport).
// IsContextualClick() tells, during the handlers a press runs, that the press is the secondary
// click (right button, or Control with the left button).

#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QVariant>
#include <functional>
#include <vector>

class QPainter;

namespace platform {

class ListBox : public QTableWidget {
    Q_OBJECT
public:
    enum class CellType { Normal, CheckBox, Editable };

    static constexpr int kRowHeight = 15;

    explicit ListBox(int columnCount = 1, QWidget* parent = nullptr);
    ~ListBox() override;

    // Column set-up. New columns are plain, left-aligned text columns.
    void setColumnCount(int columns);
    void setColumnWidths(const QString& widths);
    void setColumnType(int column, CellType type);
    CellType columnType(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // The heading row above the cells, hidden unless asked for.
    void setHasHeading(bool on);
    void setHeading(int column, const QString& text);
    QString Heading(int column) const;

    // Rows.
    int ListCount() const { return rowCount(); }
    void AddRow(const QString& text);  // appends a row with text in column 0
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();

    // Cells. Reading outside the rows gives empty text and False.
    QString List(int row) const { return Cell(row, 0); }
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool CellCheck(int row, int column) const;  // false for a cell outside the list
    // Number of rows whose check box in the column is on.
    int CheckedCount(int column) const;
    void setCellCheck(int row, int column, bool checked);
    // A value the program keeps with a cell; it goes with its row. Invalid for none.
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);

    // The selected row, -1 for none.
    int ListIndex() const;
    void setListIndex(int row);
    int SelCount() const { return ListIndex() >= 0 ? 1 : 0; }

    // Opens the editor of a cell; an edit open elsewhere ends first.
    void EditCell(int row, int column);
    // Ends the open edit, keeping its text; CellLostFocus follows.
    void EndEdit();
    // True while that cell's editor is open.
    bool IsEditing(int row, int column) const;
    // The text of the open editor as typed so far; empty when no edit is open.
    QString EditingText() const;

    bool IsContextualClick() const { return contextualClick_; }

    // The cell is painted again.
    void InvalidateCell(int row, int column);

    // Where the check box of a cell is drawn, in viewport coordinates (for clicks in tests).
    QRect checkBoxRect(int row, int column) const;

    std::function<void(int, int)> CellAction;
    std::function<void()> Change;
    std::function<bool(const QString&)> KeyDown;
    std::function<bool(int, int, const QString&)> CellKeyDown;
    std::function<void(int, int)> CellLostFocus;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<bool(QPainter&, const QRect&, int, int)> CellBackgroundPaint;
    std::function<QColor(int, int)> CellTextColor;
    std::function<void(int)> HeaderPressed;
    std::function<bool(int, int)> MouseDown;
    std::function<void(int, int)> MouseDrag;
    std::function<void(int, int)> MouseUp;
    std::function<void()> MouseExit;
    // Unsets every event above: for an owner that goes before the list, whose focus and edits
    // Qt may still end while it destroys the widgets.
    void ClearEvents();

    // The key text the events report for a key press.
    static QString KeyText(const QKeyEvent* event);
    static constexpr char16_t kUpArrowKey = 30;
    static constexpr char16_t kDownArrowKey = 31;

Q_SIGNALS:
    // The number of rows changed (rows added or removed).
    void rowCountChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Events of the open editor, before Qt's own handling of them; true consumes a key.
    bool editorKeyPress(QKeyEvent* event);
    // Closes an open editor in rows first..last without CellLostFocus (the rows are going).
    void dropEditorInRows(int first, int last);
    friend class ListBoxDelegate;
    QTableWidgetItem* makeItem(int column, const QString& text) const;
    QTableWidgetItem* ensureItem(int row, int column);
    void itemChangedByQt(QTableWidgetItem* item);
    void reportSelection();
    void layoutColumns();
    bool checkBoxHit(const QPoint& pos, int* row, int* column) const;
    bool hasFocusWithin() const;
    void focusEntered();
    void focusMayHaveLeft();

    std::vector<CellType> types_;
    std::vector<Qt::Alignment> alignments_;
    QString widths_;
    int byCode_ = 0;          // >0 while code changes cells
    int reportedIndex_ = -1;  // the selected row last reported through Change
    int quietSelection_ = 0;  // >0 while rows go; one report follows
    bool contextualClick_ = false;
    bool checkPress_ = false;  // the current press toggled a check box
    bool ownPress_ = false;    // the current press went to MouseDown, which consumed it
    bool focusWithin_ = false;
    QPointer<QWidget> editor_;         // the open editor, if any
    QPersistentModelIndex editIndex_;  // its cell, following row insertions and removals
    bool droppingEditor_ = false;      // the editor closes because its row goes
};

}  // namespace platform
