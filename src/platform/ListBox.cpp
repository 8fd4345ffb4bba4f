/*
 * Wraps a single-selection, row-selecting table that passes the user's actions to callback fields
 * such as Change, CellAction, CellKeyDown and the focus and mouse hooks, so the program never has
 * to handle Qt signals itself. Every cell item also stores, in extra roles, the check state and
 * text last known to the list. When Qt reports a changed item, itemChangedByQt compares the item
 * with those stored values, so only a real change by the user raises CellAction. The counter
 * byCode_ mutes that report while the list's own code writes items, and quietSelection_ together
 * with reportedIndex_ make Change fire once for each actual change of the selected row. The
 * delegate records the open cell editor, routes its keys and focus to the list, and paints custom
 * backgrounds, and the column widths are recomputed from a text spec whenever the viewport is
 * resized.
 */
#include "platform/ListBox.h"
#include "platform/Controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// The stored check state and text are compared with the item's live state, which is how a change
// by the user is told apart from one the list already knows about.
constexpr int kCheckRole = Qt::UserRole + 1;  // the check state last known to the list
constexpr int kTextRole = Qt::UserRole + 2;   // the text last known to the list
constexpr int kTagRole = Qt::UserRole + 3;    // the program's tag of the cell

}  // namespace

// Paints custom cell backgrounds and watches the cell editors for keys and focus. The view makes
// the delegate its editors' event filter, so the list sees an editor's keys here before Qt acts
// on Return, Enter and Tab.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's Qt parent, so Qt destroys the delegate with it; list_ is set to
    // null by detach in the list's destructor.
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Recording the editor and its cell lets closeEditor, IsEditing, EditingText and
        // editorKeyPress know which edit is open; the persistent index follows its cell when rows
        // move.
        if (editor != nullptr && list_ != nullptr) {
            list_->editor_ = editor;
            list_->editIndex_ = QPersistentModelIndex(index);
        }
        return editor;
    }

    // The list is going: Qt may still send its editors events while it destroys the widget.
    void detach() { list_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (list_ == nullptr) return QStyledItemDelegate::eventFilter(watched, event);
        // A key that CellKeyDown handles is swallowed here, so Qt never acts on it in the editor.
        if (event->type() == QEvent::KeyPress &&
            list_->editorKeyPress(static_cast<QKeyEvent*>(event))) {
            return true;
        }
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            // Another window became the active one: the edit stays open and goes on when this
            // window is active again, as the user left it.
            list_->focusMayHaveLeft();
            return false;
        }
        // Focus is reported after the base filter has had the event, and focusMayHaveLeft checks
        // the real focus widget, so a move from the editor back to the list raises no LostFocus.
        const bool handled = QStyledItemDelegate::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn) list_->focusEntered();
        if (event->type() == QEvent::FocusOut) list_->focusMayHaveLeft();
        return handled;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        // save and restore keep any pen, brush or clip that the callback sets from reaching the
        // text drawn afterwards. When the callback reports that it painted, the selected state is
        // removed so the style's highlight does not cover that background.
        if (list_ != nullptr && list_->CellBackgroundPaint) {
            painter->save();
            const bool painted =
                list_->CellBackgroundPaint(*painter, option.rect, index.row(), index.column());
            painter->restore();
            if (painted) cell.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(painter, cell, index);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (list_ == nullptr || !list_->CellTextColor) return;
        const QColor color = list_->CellTextColor(index.row(), index.column());
        // An invalid colour, such as a default-constructed QColor, leaves the style's own colours
        // in place.
        if (!color.isValid()) return;
        // Every colour group: a disabled list shows the colour too.
        option->palette.setColor(QPalette::Text, color);
        // Setting the highlighted text colour as well keeps the callback's colour on the selected
        // row.
        option->palette.setColor(QPalette::HighlightedText, color);
    }

private:
    ListBox* list_;
};

// Every column starts as Normal and left-aligned, and types_ and alignments_ always have one entry
// per column.
ListBox::ListBox(int columnCount, QWidget* parent)
    : QTableWidget(0, columnCount, parent),
      types_(static_cast<size_t>(columnCount), CellType::Normal),
      alignments_(static_cast<size_t>(columnCount), Qt::AlignLeft) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed rows with a minimum of 1 pixel make kRowHeight hold even when it is small.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    // Fixed columns with a minimum width of 0 let layoutColumns decide every width, including
    // zero.
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // An edit begins only on a double click, a click on an already selected cell, or the
    // platform's edit key; typing alone does not start one.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    // Tab moves the focus out of the list instead of from cell to cell.
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setItemDelegate(new ListBoxDelegate(this));
    // The viewport's Resize events reach eventFilter, which recomputes the widths, because star
    // and percent widths depend on the viewport's width.
    viewport()->installEventFilter(this);

    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int column) {
        if (HeaderPressed) HeaderPressed(column);
    });

    // Every item change comes through this connection, including changes the list makes itself,
    // which byCode_ mutes.
    connect(this, &QTableWidget::itemChanged, this, &ListBox::itemChangedByQt);
    // Selection changes made by mouse or keyboard are reported here; reportedIndex_ keeps them
    // from repeating a report the list has already made.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBox::reportSelection);
}

ListBox::~ListBox() {
    // This body runs before QTableWidget's destructor, so the delegate stops calling into the list
    // before the editors are torn down.
    if (auto* delegate = dynamic_cast<ListBoxDelegate*>(itemDelegate())) delegate->detach();
}

void ListBox::ClearEvents() {
    // With every callback cleared, the list raises nothing to the program.
    CellAction = nullptr;
    Change = nullptr;
    KeyDown = nullptr;
    CellKeyDown = nullptr;
    CellLostFocus = nullptr;
    GotFocus = nullptr;
    LostFocus = nullptr;
    CellBackgroundPaint = nullptr;
    CellTextColor = nullptr;
    HeaderPressed = nullptr;
    MouseDown = nullptr;
    MouseDrag = nullptr;
    MouseUp = nullptr;
    MouseExit = nullptr;
}

void ListBox::setColumnCount(int columns) {
    // A negative count becomes 0. An open edit is closed without CellLostFocus, since its cell may
    // be going away.
    if (columns < 0) columns = 0;
    dropEditorInRows(0, rowCount() - 1);
    ++byCode_;
    QTableWidget::setColumnCount(columns);
    types_.resize(static_cast<size_t>(columns), CellType::Normal);
    alignments_.resize(static_cast<size_t>(columns), Qt::AlignLeft);
    // Cells of new columns carry the list's item data like every other cell.
    for (int row = 0; row < rowCount(); ++row) {
        // ensureItem creates only the missing items. Going from 2 to 4 columns over 3 rows adds 6
        // items, while byCode_ keeps them from being reported.
        for (int c = 0; c < columns; ++c) ensureItem(row, c);
    }
    --byCode_;
    layoutColumns();
}

void ListBox::setHasHeading(bool on) {
    horizontalHeader()->setVisible(on);
}

void ListBox::setHeading(int column, const QString& text) {
    // Out-of-range columns are ignored, and a header item is created the first time a column gets
    // a heading.
    if (column < 0 || column >= columnCount()) return;
    QTableWidgetItem* heading = horizontalHeaderItem(column);
    if (heading == nullptr) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    } else {
        heading->setText(text);
    }
}

QString ListBox::Heading(int column) const {
    const QTableWidgetItem* heading = horizontalHeaderItem(column);
    return heading != nullptr ? heading->text() : QString();
}

void ListBox::InvalidateCell(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    // Only this cell's rectangle is repainted; the paint callbacks run again for it.
    viewport()->update(visualRect(model()->index(row, column)));
}

void ListBox::setColumnWidths(const QString& widths) {
    // The spec is kept, so it is applied now and again on every resize of the viewport.
    widths_ = widths;
    layoutColumns();
}

void ListBox::setColumnType(int column, CellType type) {
    if (column < 0 || column >= columnCount()) return;
    types_[static_cast<size_t>(column)] = type;
    ++byCode_;
    // Each item is replaced by one built for the new type, which QTableWidget::setItem deletes and
    // frees. The text is carried over but the cell's tag is not.
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* old = item(row, column);
        QTableWidgetItem* fresh = makeItem(column, old != nullptr ? old->text() : QString());
        // The check state comes from the stored role, so a cell that was not a check box before
        // starts unchecked.
        if (old != nullptr && type == CellType::CheckBox) {
            const bool checked = old->data(kCheckRole).toBool();
            fresh->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            fresh->setData(kCheckRole, checked);
        }
        setItem(row, column, fresh);
    }
    --byCode_;
}

ListBox::CellType ListBox::columnType(int column) const {
    // Columns out of range count as Normal, so makeItem can be given any column.
    if (column < 0 || column >= static_cast<int>(types_.size())) return CellType::Normal;
    return types_[static_cast<size_t>(column)];
}

void ListBox::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columnCount() || column >= static_cast<int>(alignments_.size())) {
        return;
    }
    ++byCode_;
    for (int row = 0; row < rowCount(); ++row) {
        // Vertical centring is always added to the alignment. The alignment is stored after the
        // loop, and makeItem uses it for every cell created later.
        ensureItem(row, column)->setTextAlignment(alignment | Qt::AlignVCenter);
    }
    --byCode_;
    alignments_[static_cast<size_t>(column)] = alignment;
}

// Builds an item without inserting it. Every cell is enabled and selectable, and only Editable
// columns can be edited. The stored text, and for a check box the unchecked state, match the new
// item, so creating it reports nothing.
QTableWidgetItem* ListBox::makeItem(int column, const QString& text) const {
    auto* it = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (columnType(column)) {
        case CellType::CheckBox:
            flags |= Qt::ItemIsUserCheckable;
            it->setCheckState(Qt::Unchecked);
            it->setData(kCheckRole, false);
            break;
        case CellType::Editable:
            flags |= Qt::ItemIsEditable;
            break;
        case CellType::Normal:
            break;
    }
    it->setFlags(flags);
    it->setData(kTextRole, text);
    if (column >= 0 && column < static_cast<int>(alignments_.size())) {
        it->setTextAlignment(alignments_[static_cast<size_t>(column)] | Qt::AlignVCenter);
    }
    return it;
}

QTableWidgetItem* ListBox::ensureItem(int row, int column) {
    // Lets the setters work on any cell in range, even one that has no item yet.
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        it = makeItem(column, QString());
        setItem(row, column, it);
    }
    return it;
}

void ListBox::AddRow(const QString& text) {
    InsertRow(rowCount(), text);
}

void ListBox::InsertRow(int row, const QString& text) {
    // The row is clamped into 0 to rowCount; the text goes to column 0 and the other cells start
    // blank.
    if (row < 0) row = 0;
    if (row > rowCount()) row = rowCount();
    ++byCode_;
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c) setItem(row, c, makeItem(c, c == 0 ? text : QString()));
    --byCode_;
    Q_EMIT rowCountChanged();
    // Inserting above the selection moves it: with row 2 selected, inserting at 0 makes ListIndex
    // 3, and Change fires.
    reportSelection();
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // An edit in the row being removed is closed without CellLostFocus or a commit.
    dropEditorInRows(row, row);
    ++byCode_;
    // quietSelection_ holds back the selection reports Qt makes while the row goes, so Change
    // fires at most once, from the call below. Removing row 0 while row 3 is selected makes
    // ListIndex 2.
    ++quietSelection_;
    // The highlight goes with its row instead of jumping to a neighbour.
    if (row == ListIndex()) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    removeRow(row);
    --quietSelection_;
    --byCode_;
    Q_EMIT rowCountChanged();
    reportSelection();
}

void ListBox::DeleteAllRows() {
    dropEditorInRows(0, rowCount() - 1);
    ++byCode_;
    ++quietSelection_;
    // Afterwards ListIndex is -1, and Change fires if a row was selected before.
    setRowCount(0);
    --quietSelection_;
    --byCode_;
    Q_EMIT rowCountChanged();
    reportSelection();
}

QString ListBox::Cell(int row, int column) const {
    // Gives an empty text for a cell out of range or one that has no item.
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    ++byCode_;
    QTableWidgetItem* it = ensureItem(row, column);
    it->setText(text);
    it->setData(kTextRole, text);
    --byCode_;
}

bool ListBox::CellCheck(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    // Reads the item's live check state, not the stored role.
    return it != nullptr && it->checkState() == Qt::Checked;
}

int ListBox::CheckedCount(int column) const {
    int n = 0;
    // An out-of-range column counts 0.
    for (int row = 0; row < rowCount(); ++row) n += CellCheck(row, column) ? 1 : 0;
    return n;
}

void ListBox::setCellCheck(int row, int column, bool checked) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    ++byCode_;
    QTableWidgetItem* it = ensureItem(row, column);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // The live state and the stored role are set together under byCode_, so a check set by code
    // never raises CellAction.
    it->setData(kCheckRole, checked);
    --byCode_;
}

QVariant ListBox::CellTag(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    // Gives an invalid QVariant when the cell has no item.
    return it != nullptr ? it->data(kTagRole) : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant& tag) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    ++byCode_;
    ensureItem(row, column)->setData(kTagRole, tag);
    --byCode_;
}

int ListBox::ListIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection means at most one row is selected; -1 when none is.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListBox::setListIndex(int row) {
    // Any out-of-range row, -1 among them, clears the selection.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        // The current cell is where an open edit is: it stays, and so does the edit.
        if (editor_ == nullptr) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    } else {
        // The current cell moves to column 0 of the row, and the list scrolls to show it.
        selectionModel()->setCurrentIndex(
            model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollToItem(item(row, 0));
    }
    // Change fires only if the row differs from the one last reported; the selectionChanged
    // signal's own call finds nothing new.
    reportSelection();
}

void ListBox::EditCell(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    QTableWidgetItem* it = ensureItem(row, column);
    // The cell becomes current before editItem is called. Qt opens an editor only for an item with
    // the editable flag, which makeItem gives only to Editable columns.
    setCurrentItem(it);
    editItem(it);
}

void ListBox::EndEdit() {
    if (QWidget* editor = editor_) {
        // The editor's text is written into the item before the edit closes, and closeEditor then
        // reports CellLostFocus.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool ListBox::IsEditing(int row, int column) const {
    return editor_ != nullptr && editIndex_.isValid() && editIndex_.row() == row &&
           editIndex_.column() == column;
}

QString ListBox::EditingText() const {
    // Gives the text still in the editor, which may not yet be committed; empty when no edit is
    // open or the editor is not a QLineEdit.
    if (const auto* line = qobject_cast<const QLineEdit*>(editor_.data())) return line->text();
    return {};
}

// Closes the open edit if its row lies in first to last, without committing it and without
// CellLostFocus. When last is below first, as with no rows, the range is empty.
void ListBox::dropEditorInRows(int first, int last) {
    if (editor_ == nullptr || !editIndex_.isValid()) return;
    const int row = editIndex_.row();
    if (row < first || row > last) return;
    droppingEditor_ = true;
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
    droppingEditor_ = false;
}

void ListBox::reportSelection() {
    if (quietSelection_ > 0) return;
    const int now = ListIndex();
    // Comparing with the last reported row makes Change fire once for each real change, however
    // many times this is called.
    if (now == reportedIndex_) return;
    reportedIndex_ = now;
    if (Change) Change();
}

void ListBox::itemChangedByQt(QTableWidgetItem* changed) {
    // Qt emits itemChanged for any data change, including the roles the list sets itself, hence
    // the byCode_ guard.
    if (byCode_ > 0 || changed == nullptr) return;
    const int row = changed->row();
    const int column = changed->column();
    bool report = false;
    // The roles are written under byCode_ because setData itself emits itemChanged again.
    ++byCode_;
    if (columnType(column) == CellType::CheckBox) {
        const bool checked = changed->checkState() == Qt::Checked;
        if (checked != changed->data(kCheckRole).toBool()) {
            changed->setData(kCheckRole, checked);
            report = true;
        }
    }
    if (changed->text() != changed->data(kTextRole).toString()) {
        changed->setData(kTextRole, changed->text());
        report = true;
    }
    --byCode_;
    // CellAction is called only after byCode_ is back down, with the row and column taken before
    // the callback, which may change or remove rows.
    if (report && CellAction) CellAction(row, column);
}

QRect ListBox::checkBoxRect(int row, int column) const {
    QStyleOptionViewItem opt;
    // The option is built as the delegate's would be, and includes the text when there is any,
    // because the style places the indicator according to the text it is given.
    initViewItemOption(&opt);
    opt.rect = visualRect(model()->index(row, column));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QString text = Cell(row, column);
    if (!text.isEmpty()) {
        opt.features |= QStyleOptionViewItem::HasDisplay;
        opt.text = text;
    }
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

bool ListBox::checkBoxHit(const QPoint& pos, int* row, int* column) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || columnType(index.column()) != CellType::CheckBox) return false;
    // The indicator is grown by one pixel on each side; row and column are written only on a hit.
    if (!checkBoxRect(index.row(), index.column()).adjusted(-1, -1, 1, 1).contains(pos)) {
        return false;
    }
    *row = index.row();
    *column = index.column();
    return true;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    int row = -1;
    int column = -1;
    // contextualClick_ stays set while the base class handles the press and is cleared afterwards.
    contextualClick_ = IsContextualPress(event);
    const QPoint at = event->position().toPoint();
    // A press that MouseDown claims takes over the drag: moves and the release go to MouseDrag and
    // MouseUp until the button is released.
    if (MouseDown && MouseDown(at.x(), at.y())) {
        ownPress_ = true;
        contextualClick_ = false;
        event->accept();
        return;
    }
    if (!contextualClick_ && event->button() == Qt::LeftButton &&
        checkBoxHit(event->position().toPoint(), &row, &column)) {
        // A click in a check box toggles it and leaves the selected row alone.
        checkPress_ = true;
        // The focus is set only when it is outside the list, so it is not pulled away from an open
        // editor inside it.
        if (!hasFocusWithin()) setFocus(Qt::MouseFocusReason);
        QTableWidgetItem* it = ensureItem(row, column);
        // setCheckState emits itemChanged while byCode_ is 0, so itemChangedByQt sees the live
        // state differ from the stored role and raises CellAction.
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    contextualClick_ = false;
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    if (ownPress_) {
        const QPoint at = event->position().toPoint();
        // After a claimed press, moves go only to MouseDrag; the table does not extend a
        // selection.
        if (MouseDrag) MouseDrag(at.x(), at.y());
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (ownPress_) {
        ownPress_ = false;
        const QPoint at = event->position().toPoint();
        if (MouseUp) MouseUp(at.x(), at.y());
        event->accept();
        return;
    }
    // The release of a check-box click is swallowed, so the table does not act on it.
    if (checkPress_) {
        checkPress_ = false;
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    int row = -1;
    int column = -1;
    // A quick second click is a second press: a second toggle, or one more MouseDown.
    if (MouseDown || (event->button() == Qt::LeftButton &&
                      checkBoxHit(event->position().toPoint(), &row, &column))) {
        mousePressEvent(event);
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

QString ListBox::KeyText(const QKeyEvent* event) {
    // Named navigation and editing keys become single-character codes; any other key gives the
    // text Qt produced for it, which may be empty.
    switch (event->key()) {
        case Qt::Key_Left:
            return QString(QChar(28));
        case Qt::Key_Right:
            return QString(QChar(29));
        case Qt::Key_Up:
            return QString(QChar(kUpArrowKey));
        case Qt::Key_Down:
            return QString(QChar(kDownArrowKey));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar(13));
        case Qt::Key_Backspace:
            return QString(QChar(8));
        case Qt::Key_Delete:
            return QString(QChar(127));
        case Qt::Key_Tab:
            return QString(QChar(9));
        case Qt::Key_Escape:
            return QString(QChar(27));
        case Qt::Key_Home:
            return QString(QChar(1));
        case Qt::Key_End:
            return QString(QChar(4));
        case Qt::Key_PageUp:
            return QString(QChar(11));
        case Qt::Key_PageDown:
            return QString(QChar(12));
        default:
            return event->text();
    }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // A key that KeyDown handles goes no further; otherwise the table moves the selection or
    // starts an edit as usual.
    if (KeyDown && KeyDown(KeyText(event))) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool ListBox::hasFocusWithin() const {
    const QWidget* focus = QApplication::focusWidget();
    // Cell editors lie inside the viewport, a descendant of the list, so isAncestorOf counts them
    // as within.
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

// The list and its cell editors count as one: GotFocus when the focus comes to either from
// outside, LostFocus when it leaves both.
void ListBox::focusEntered() {
    // focusWithin_ keeps a move from the list into one of its editors from raising GotFocus again.
    if (focusWithin_) return;
    focusWithin_ = true;
    if (GotFocus) GotFocus();
}

void ListBox::focusMayHaveLeft() {
    // The real focus widget is checked, so a move between the list and its editor raises nothing.
    if (!focusWithin_ || hasFocusWithin()) return;
    focusWithin_ = false;
    if (LostFocus) LostFocus();
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    focusEntered();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    focusMayHaveLeft();
}

// Reports the end of the open edit once. A close that Qt asks for again later, or for an editor
// that is no longer the open one, reports nothing: the cell it would name may be another by then.
void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only the editor recorded by createEditor counts as open. The record is cleared before the
    // base class runs, so a second close of this editor during or after that call reports nothing.
    const bool open = editor != nullptr && editor == editor_;
    const int row = open && editIndex_.isValid() ? editIndex_.row() : -1;
    const int column = open && editIndex_.isValid() ? editIndex_.column() : -1;
    if (open) {
        editor_ = nullptr;
        editIndex_ = QPersistentModelIndex();
    }
    QTableWidget::closeEditor(editor, hint);
    // Reported after the base class has closed the editor; droppingEditor_ silences the report
    // when the cell's row is going away.
    if (row >= 0 && !droppingEditor_ && CellLostFocus) CellLostFocus(row, column);
}

bool ListBox::editorKeyPress(QKeyEvent* event) {
    // Returning false lets the key continue to Qt's own handling in the editor.
    if (!CellKeyDown || editor_ == nullptr || !editIndex_.isValid()) return false;
    return CellKeyDown(editIndex_.row(), editIndex_.column(), KeyText(event));
}

bool ListBox::viewportEvent(QEvent* event) {
    // The event is still passed on after MouseExit, so the table's own hover handling goes on.
    if (event->type() == QEvent::Leave && MouseExit) MouseExit();
    return QTableWidget::viewportEvent(event);
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Resize) layoutColumns();
    return QTableWidget::eventFilter(watched, event);
}

// Widths come from a comma-separated spec: a plain number of pixels, a percentage of the
// viewport's width, or a star weight that shares the rest. Missing entries count as "*", extra
// entries are ignored, and text that does not parse gives 0. With a 400-pixel viewport and
// "50,25%,*,2*", the fixed columns get 50 and 100, leaving 250; the stars get int(250 × 1/3) = 83
// and int(250 × 2/3) = 166, and the last star column takes the leftover 1, making 167.
void ListBox::layoutColumns() {
    const int columns = columnCount();
    if (columns == 0) return;
    const int available = viewport()->width();
    QStringList parts = widths_.split(u',', Qt::SkipEmptyParts);
    while (parts.size() < columns) parts << QStringLiteral("*");
    std::vector<int> width(static_cast<size_t>(columns), 0);
    std::vector<double> stars(static_cast<size_t>(columns), 0.0);
    int used = 0;
    double starTotal = 0.0;
    for (int c = 0; c < columns; ++c) {
        const QString p = parts.at(c).trimmed();
        const auto i = static_cast<size_t>(c);
        if (p.endsWith(u'*')) {
            const QString weight = p.chopped(1);
            stars[i] = weight.isEmpty() ? 1.0 : weight.toDouble();
            starTotal += stars[i];
        } else if (p.endsWith(u'%')) {
            width[i] = static_cast<int>(available * p.chopped(1).toDouble() / 100.0);
            used += width[i];
        } else {
            width[i] = p.toInt();
            used += width[i];
        }
    }
    // When the fixed and percent widths exceed the viewport, the star columns get 0.
    const int rest = available - used > 0 ? available - used : 0;
    int given = 0;
    int lastStar = -1;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<size_t>(c);
        if (stars[i] > 0.0 && starTotal > 0.0) {
            width[i] = static_cast<int>(rest * stars[i] / starTotal);
            given += width[i];
            lastStar = c;
        }
    }
    // Rounding down leaves a few pixels over; giving them to the last star column makes the star
    // columns fill exactly what was left.
    if (lastStar >= 0) width[static_cast<size_t>(lastStar)] += rest - given;
    for (int c = 0; c < columns; ++c) setColumnWidth(c, width[static_cast<size_t>(c)]);
}

}  // namespace platform
