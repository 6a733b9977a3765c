/*
 * The Qt face of library_dialog, a fixed-size form with a count label, a grid of setting names
 * with tag marks, a read-only text view that takes the grid's place when the dialog asks, an info
 * label, View, OK and Cancel buttons, and an added column holding a name search and a live
 * preview. No data lives in Qt: library_grid_model reads dialog_.settings_list, and the delegate
 * sends typed text back to the dialog. Mouse presses, keys, focus crossings and clicks go to the
 * dialog's handlers, then refresh copies the dialog's state back into the widgets. refreshing_
 * keeps refresh and focus_changed from running inside a refresh.
 */
#include "ui/library_dialog_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextOption>

#include <algorithm>

#include "desktop/grid_keys.h"
#include "ui/control_bindings.h"
#include "ui/form_pictures.h"
#include "ui/library_preview_view.h"
#include "ui/screen_queries.h"
#include "ui/thinking_box_view.h"

namespace quor {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString text_of(const std::string& text) { return QString::fromStdString(text); }

// The tag mark, 15 x 13: a miniature monitor showing coloured lines.
QPixmap tag_picture() {
    QPixmap picture(15, 13);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The grey case is 15 by 10, with a black screen inset 1 pixel (13 by 8) inside it.
    painter.fillRect(0, 0, 15, 10, QColor(64, 64, 64));
    painter.fillRect(1, 1, 13, 8, Qt::black);
    const QColor colours[] = {QColor(255, 64, 64), QColor(255, 220, 0), QColor(64, 220, 64), QColor(64, 160, 255)};
    for (int line = 0; line < 4; ++line) {
        painter.setPen(colours[line]);
        // Lines at y 2, 4, 6 and 8 start at x 2, and each ends 2 pixels sooner: at x 12, 10, 8 and
        // 6.
        painter.drawLine(2, 2 + 2 * line, 12 - 2 * line, 2 + 2 * line);
    }
    // The neck, 3 by 2 below the case, and under it the 9 by 1 foot, fill the last three rows.
    painter.fillRect(6, 10, 3, 2, QColor(64, 64, 64));
    painter.fillRect(3, 12, 9, 1, QColor(64, 64, 64));
    return picture;
}

}  // namespace

// The library's rows as Qt sees them; the dialog's model is the only store.
class library_grid_model final : public QAbstractTableModel {
public:
    // Holds a reference, so the dialog must outlive the model.
    explicit library_grid_model(library_dialog& dialog) : dialog_(dialog) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: any valid parent has no children.
        return parent.isValid() ? 0 : dialog_.settings_list.row_count();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // Display and edit roles both give the grid's text; cell_text takes the column first,
            // then the row.
            return text_of(dialog_.settings_list.cell_text(index.column(), index.row()));
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only names are marked editable, but the view's edit triggers are off, so the only editor
        // is the persistent one refresh opens.
        if (index.column() == My_str_grid::name_column) flags |= Qt::ItemIsEditable;
        return flags;
    }
    // Rows outside the library's settings count as untagged instead of being read out of range.
    bool tagged(int row) const {
        const auto& settings = dialog_.library().settings;
        return row >= 0 && static_cast<std::size_t>(row) < settings.size() &&
               settings[static_cast<std::size_t>(row)].screensave();
    }
    // Rows added or removed, or only texts and tags changed.
    void show_changes() {
        // shown_rows_ starts at -1, so the first call always resets. A change of row count needs a
        // reset, and that closes open editors, which is why refresh closes the editor first. With
        // the same count, one dataChanged over both columns repaints every text and tag.
        if (shown_rows_ != rowCount()) {
            beginResetModel();
            shown_rows_ = rowCount();
            endResetModel();
        } else if (shown_rows_ > 0) {
            // The guard keeps an empty grid from asking for index(-1, 1).
            emit dataChanged(index(0, 0), index(shown_rows_ - 1, 1));
        }
    }

private:
    library_dialog& dialog_;
    int shown_rows_ = -1;
};

namespace {

// Draws the cells as the dialog does and gives the in-place editor; what is
// typed goes to the dialog's grid, never into Qt's model.
class library_grid_delegate final : public QStyledItemDelegate {
public:
    library_grid_delegate(library_grid_model& model, library_dialog& dialog, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), dialog_(dialog), tag_(tag_picture()) {}

    // The view's selection is off, so the highlight comes from the dialog's current row, not from
    // Qt's selection. Name cells get their text 2 pixels in from the top left; tag cells get the
    // mark only for tagged rows; every other cell is filled with the button colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const QPalette& colours = option.palette;
        if (index.column() == My_str_grid::name_column) {
            const bool selected = index.row() == dialog_.settings_list.row();
            painter->fillRect(cell, selected ? colours.highlight() : colours.button());
            painter->setPen(selected ? colours.highlightedText().color() : colours.windowText().color());
            painter->setFont(form_font());
            painter->drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              index.data().toString());
        } else if (model_.tagged(index.row())) {
            painter->fillRect(cell, colours.button());
            painter->drawPixmap(cell.left() + 12, cell.top() + 2, tag_);
        } else {
            painter->fillRect(cell, colours.button());
        }
    }
    // textEdited fires only on the user's typing, not on setText, so refresh writing the grid's
    // text into the editor does not echo back to the dialog.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFont(form_font());
        editor->setObjectName(QStringLiteral("name_editor"));
        QObject::connect(editor, &QLineEdit::textEdited,
                         [this](const QString& text) { dialog_.settings_list_typed(text.toStdString()); });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<QLineEdit*>(editor);
        // Setting only on a difference keeps the caret and selection when the text already
        // matches.
        if (line->text() != index.data().toString()) line->setText(index.data().toString());
    }
    // Only the dialog commits a name.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    library_grid_model& model_;
    library_dialog& dialog_;
    QPixmap tag_;
};

}  // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
// buttons.
library_dialog_view::library_dialog_view(library_dialog& dialog, const animation_palette& palette_folders,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialog_(dialog) {
    setWindowTitle(QStringLiteral("Available settings"));
    setFont(form_font());
    setFixedSize(client_width, client_height);
    build();
    build_search_and_preview(palette_folders);
    // The dialog ends the modal loop itself, passing its own result as the exec code.
    handlers_.attach(dialog_.on_close, [this] { done(modal_result_code(dialog_.modal_result())); });
    // Focus is watched application-wide, to tell when it enters or leaves the grid, including its
    // editor.
    connect(qApp, &QApplication::focusChanged, this, &library_dialog_view::focus_changed);
    refresh();
}

library_dialog_view::~library_dialog_view() {
    // Deleting the children moves the focus; by then this object is only a QWidget.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void library_dialog_view::build() {
    count_label_ = bound_widget(this, QRect(8, 8, 303, 16), dialog_.num_settings, bind_label);
    count_label_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto* container = new QFrame(this);
    container->setObjectName(QStringLiteral("Container"));
    container->setGeometry(7, 28, 306, 267);
    container->setFrameStyle(QFrame::Panel | QFrame::Raised);
    container->setLineWidth(2);
    // Both panels cover this area inside the 2-pixel raised frame; refresh shows one of them at a
    // time.
    const QRect inside = container->contentsRect();

    index_panel_ = new QWidget(container);
    index_panel_->setGeometry(inside);
    // An empty model used only to give the header its two captions; the header is disabled and not
    // clickable, so it only labels.
    auto* titles_model = new QStandardItemModel(0, 2, this);
    titles_model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Tag")});
    titles_ = new QHeaderView(Qt::Horizontal, index_panel_);
    titles_->setModel(titles_model);
    titles_->setGeometry(0, 0, inside.width(), 21);
    titles_->setSectionsClickable(false);
    titles_->setDefaultAlignment(Qt::AlignCenter);
    titles_->setEnabled(false);
    // First widths only; showEvent replaces both with the dialog's widths.
    titles_->resizeSection(0, 250);
    titles_->resizeSection(1, library_dialog::tag_section_design_width);

    grid_model_ = new library_grid_model(dialog_);
    grid_model_->setParent(this);
    settings_list_ = new QTableView(index_panel_);
    settings_list_->setObjectName(QStringLiteral("settings_list"));
    settings_list_->setGeometry(0, 21, inside.width(), inside.height() - 21);
    settings_list_->setModel(grid_model_);
    settings_list_->setItemDelegate(new library_grid_delegate(*grid_model_, dialog_, settings_list_));
    settings_list_->horizontalHeader()->hide();
    settings_list_->verticalHeader()->hide();
    // A fixed row height, as minimum and default, so move_current_row's rows per page, viewport
    // height / row_height, match what is on screen.
    settings_list_->verticalHeader()->setMinimumSectionSize(row_height);
    settings_list_->verticalHeader()->setDefaultSectionSize(row_height);
    settings_list_->setFrameShape(QFrame::NoFrame);
    // No edit triggers and no selection: the dialog alone decides the current row and when the
    // editor opens.
    settings_list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    settings_list_->setSelectionMode(QAbstractItemView::NoSelection);
    // Scrolling per item makes the scroll bar's value a row place, which is used directly as
    // top_row.
    settings_list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    settings_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settings_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    settings_list_->setAutoScroll(false);
    settings_list_->setBackgroundRole(QPalette::Button);
    settings_list_->viewport()->setBackgroundRole(QPalette::Button);
    // Mouse events reach the viewport and keys reach the view, so the filter watches both.
    settings_list_->viewport()->installEventFilter(this);
    settings_list_->installEventFilter(this);

    text_panel_ = new QFrame(container);
    text_panel_->setGeometry(inside);
    text_panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text_panel_->setLineWidth(2);
    text_view_ = new QPlainTextEdit(text_panel_);
    text_view_->setObjectName(QStringLiteral("TextView"));
    text_view_->setGeometry(text_panel_->contentsRect());
    text_view_->setFrameShape(QFrame::NoFrame);
    text_view_->setReadOnly(true);
    text_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont text_font = form_font();
    text_font.setItalic(true);
    text_view_->setFont(text_font);
    // Tab stops in dialog units: a quarter of the font's average character width.
    const double unit = QFontMetricsF(text_font).averageCharWidth() / 4.0;
    QTextOption option = text_view_->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    // Each stop is a count of quarter average-character widths: with a 6-pixel average width, a
    // unit is 1.5 pixels and a stop of 32 lands at 48 pixels.
    for (int stop : library_dialog::text_tab_stops) tabs.append(QTextOption::Tab(stop * unit, QTextOption::LeftTab));
    option.setTabs(tabs);
    // Past the listed stops, tabs fall every 32 units.
    option.setTabStopDistance(32 * unit);
    text_view_->document()->setDefaultTextOption(option);

    info_label_ = bound_widget(this, QRect(13, 296, 295, 18), dialog_.Info_label, bind_label);
    info_label_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    view_button_ = new QPushButton(this);
    view_button_->setGeometry(83, 316, 155, 25);
    bind_button(*view_button_, dialog_.ViewButton);
    // Made with this dialog as parent, so the glyph is drawn in form_font, set on the dialog
    // above.
    ok_button_ = glyph_button(glyph_kind::ok, this);
    ok_button_->setGeometry(79, 351, 63, 39);
    bind_button(*ok_button_, dialog_.Ok_btn, button_face::own_picture);
    cancel_button_ = glyph_button(glyph_kind::cancel, this);
    cancel_button_->setGeometry(179, 351, 63, 39);
    bind_button(*cancel_button_, dialog_.Can_btn, button_face::own_picture);
    for (QPushButton* each : {view_button_, ok_button_, cancel_button_}) {
        // No auto-default, so Return never presses a button; in the grid, Return reaches the
        // dialog through eventFilter.
        each->setAutoDefault(false);
        // After the control's handler: the grid and the views show what it did.
        connect(each, &QPushButton::clicked, this, &library_dialog_view::after_event);
    }
}

void library_dialog_view::build_search_and_preview(const animation_palette& palette_folders) {
    // The search and the preview sit in a column right of the designed form's width.
    const int left = designed_width;
    auto* search_title = new QLabel(QStringLiteral("Search by name"), this);
    search_title->setGeometry(left, 8, added_column_width, 16);
    search_box_ = bound_widget(this, QRect(left, 28, added_column_width, 21), dialog_.search_box, bind_edit_box);
    search_box_->setClearButtonEnabled(true);
    search_box_->setPlaceholderText(QStringLiteral("Type part of a name"));
    search_box_->setToolTip(QStringLiteral("Shows only the settings whose names hold this text, in either case"));
    // After the control's handler, which may have moved the selection.
    connect(search_box_, &QLineEdit::textEdited, this, &library_dialog_view::after_event);

    preview_ = new library_preview_view(palette_folders, this);
    const int frame = library_preview_view::frame_width;
    // The preview's size plus its frame on each side.
    preview_->setGeometry(left, 56, library_preview::width + 2 * frame, library_preview::height + 2 * frame);
    preview_->setToolTip(QStringLiteral("The selected setting, playing"));
    auto* preview_title = new QLabel(QStringLiteral("Live preview"), this);
    preview_title->setGeometry(left, 56 + library_preview::height + 2 * frame + 2, added_column_width, 16);
    preview_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The persistent editor on the name cell of editor_row_, or null when none is open.
QLineEdit* library_dialog_view::editor() const {
    if (editor_row_ < 0) return nullptr;
    return qobject_cast<QLineEdit*>(settings_list_->indexWidget(grid_model_->index(editor_row_, 0)));
}

modal_result library_dialog_view::show_for_load() {
    dialog_.prepare_for_load();
    return show_modal();
}

modal_result library_dialog_view::show_for_save() {
    dialog_.prepare_for_save();
    return show_modal();
}

// exec runs the nested loop until on_close calls done.
modal_result library_dialog_view::show_modal() { return closed_result(exec()); }

void library_dialog_view::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centre_on_screen(*this);
    // Widths only become final once the dialog is shown, so the dialog gets the grid's and the
    // scroll bar's widths here, and the header sections then follow the widths it works out.
    dialog_.FormShow(settings_list_->width(), quor::vertical_scroll_bar_width());
    titles_->resizeSection(0, dialog_.name_section_width());
    titles_->resizeSection(1, dialog_.tag_section_width());
    refresh();
    // Runs after refresh so the remembered top row wins over scrollTo's placement.
    settings_list_->verticalScrollBar()->setValue(dialog_.settings_list.top_row);
}

void library_dialog_view::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Stops the preview while the dialog is hidden.
    preview_->play(nullptr);
}

// While shown, Escape and closing go through the Cancel handler, which closes the dialog through
// on_close if it chooses.
void library_dialog_view::reject() {
    if (!isVisible()) return QDialog::reject();
    dialog_.Can_btnClick();
    after_event();
}

void library_dialog_view::after_event() {
    // Hidden dialogs skip the refresh; showEvent refreshes when they appear.
    if (isVisible()) refresh();
}

// The editor is a descendant of the view, so it counts as inside the grid.
bool library_dialog_view::inside_grid(const QWidget* widget) const {
    return widget && (widget == settings_list_ || settings_list_->isAncestorOf(widget));
}

// Skipped during refresh, whose own focus setting and editor opening would otherwise call back
// into the dialog. Moves between the view and its editor change nothing.
void library_dialog_view::focus_changed(QWidget* old_focus, QWidget* new_focus) {
    if (refreshing_) return;
    const bool was_inside = inside_grid(old_focus);
    const bool is_inside = inside_grid(new_focus);
    if (was_inside == is_inside) return;
    if (is_inside) {
        dialog_.settings_list_focus_in();
    } else {
        dialog_.settings_list_focus_out();
    }
    after_event();
}

bool library_dialog_view::eventFilter(QObject* watched, QEvent* event) {
    const bool grid_event = watched == settings_list_->viewport() || watched == settings_list_;
    // Presses go to the dialog as column and row, or -1 and -1 over empty space, and are swallowed
    // so QTableView never moves its own current index. Other mouse buttons are swallowed
    // unhandled.
    if (grid_event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        const QModelIndex cell = settings_list_->indexAt(mouse->position().toPoint());
        settings_list_->setFocus(Qt::MouseFocusReason);
        dialog_.settings_list_mouse_down(cell.isValid() ? cell.column() : -1, cell.isValid() ? cell.row() : -1,
                                         event->type() == QEvent::MouseButtonDblClick);
        after_event();
        return true;
    }
    // Keys count from the view, its viewport or the open editor.
    if (event->type() == QEvent::KeyPress && (grid_event || watched == editor())) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                dialog_.settings_list_key_press(library_dialog::enter_key);
                after_event();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            // Arrows and page keys move the row even from inside the editor.
            case Qt::Key_PageDown: move_current_row(key->key()); return true;
            case Qt::Key_Home:
            case Qt::Key_End:
                // In the editor they move the caret.
                if (!grid_event) break;
                move_current_row(key->key());
                return true;
            case Qt::Key_Escape: reject(); return true;
            default: break;
        }
    }
    // Releases and moves are swallowed too, so a drag cannot select in the view.
    if (grid_event && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) return true;
    return QDialog::eventFilter(watched, event);
}

void library_dialog_view::move_current_row(int qt_key) {
    // The default of down also covers Qt::Key_Down.
    grid_key key = grid_key::down;
    switch (qt_key) {
        case Qt::Key_Up: key = grid_key::up; break;
        case Qt::Key_PageUp: key = grid_key::page_up; break;
        case Qt::Key_PageDown: key = grid_key::page_down; break;
        case Qt::Key_Home: key = grid_key::home; break;
        case Qt::Key_End: key = grid_key::end; break;
        default: break;
    }
    My_str_grid& grid = dialog_.settings_list;
    QScrollBar* rows_in_view = settings_list_->verticalScrollBar();
    // At least one row per page, even in a viewport shorter than a row.
    const int page_rows = std::max(settings_list_->viewport()->height() / row_height, 1);
    // The keys move through the rows the search shows. Scrolled per item, the
    // scroll bar's value is the top row's place among the shown rows, so pages
    // follow the shown rows as they follow all rows.
    const std::vector<int> shown = dialog_.shown_rows();
    const auto current = std::find(shown.begin(), shown.end(), grid.row());
    // A current row that the search hides, or no row at all, counts as place 0.
    const int place = current == shown.end() ? 0 : static_cast<int>(current - shown.begin());
    const grid_move move = move_by_key(key, place, rows_in_view->value(), static_cast<int>(shown.size()), page_rows);
    // move.row is a place among the shown rows, mapped back to a grid row; if the grid refuses the
    // cell, the scroll position is left as it was.
    if (move.row >= 0 && grid.select_cell(My_str_grid::name_column, shown[static_cast<std::size_t>(move.row)])) {
        grid.top_row = move.top_row;
        rows_in_view->setValue(move.top_row);
    }
    after_event();
}

// Rows are hidden or shown only where their state changes.
void library_dialog_view::show_search() {
    const My_str_grid& grid = dialog_.settings_list;
    for (int row = 0; row < grid.row_count(); ++row) {
        const bool hidden = !dialog_.row_shown(row);
        if (settings_list_->isRowHidden(row) != hidden) settings_list_->setRowHidden(row, hidden);
    }
    const int row = grid.row();
    const auto& settings = dialog_.library().settings;
    // The preview plays the current setting only while the dialog is visible and the row is shown;
    // otherwise it stops.
    preview_->play(isVisible() && dialog_.row_shown(row) ? &settings[static_cast<std::size_t>(row)].control_strings
                                                         : nullptr);
}

void library_dialog_view::refresh() {
    // Guards against refresh running again from inside itself.
    if (refreshing_) return;
    refreshing_ = true;
    const My_str_grid& grid = dialog_.settings_list;
    index_panel_->setVisible(dialog_.index_view_visible());
    text_panel_->setVisible(!dialog_.index_view_visible());
    QStringList lines;
    for (const std::string& line : dialog_.text_view_lines()) lines.append(text_of(line));
    // Compared first, so an unchanged text keeps its scroll position.
    if (text_view_->toPlainText() != lines.join('\n')) text_view_->setPlainText(lines.join('\n'));

    // A reset closes every editor: the open one is reopened below.
    const int rows_before = grid_model_->rowCount();
    // The editor is closed when the grid no longer edits, the current row has moved, or the row
    // count is about to change and a reset would close it anyway.
    if (editor_row_ >= 0 && (!grid.editor() || editor_row_ != grid.row() || rows_before != grid.row_count())) {
        settings_list_->closePersistentEditor(grid_model_->index(editor_row_, 0));
        editor_row_ = -1;
    }
    grid_model_->show_changes();
    show_search();
    settings_list_->setColumnWidth(0, dialog_.column_width(0));
    settings_list_->setColumnWidth(1, dialog_.column_width(1));
    settings_list_->verticalScrollBar()->setTracking(grid.thumb_tracking);
    if (grid.row() >= 0) {
        const QModelIndex current = grid_model_->index(grid.row(), 0);
        // NoUpdate sets the current index without selecting anything, so scrollTo and Qt's
        // keyboard state follow the dialog's row.
        settings_list_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        settings_list_->scrollTo(current);
    }
    // Opens the editor on the current row's name cell and filters its keys like the grid's.
    if (grid.editor() && editor_row_ < 0) {
        editor_row_ = grid.row();
        settings_list_->openPersistentEditor(grid_model_->index(editor_row_, 0));
        if (QLineEdit* line = editor()) line->installEventFilter(this);
    }
    if (QLineEdit* line = editor()) {
        const QString text = text_of(grid.cell_text(0, editor_row_));
        if (line->text() != text) line->setText(text);
        // Selecting all and taking focus are one-time requests from the dialog, cleared below.
        if (dialog_.editor_select_all) line->selectAll();
        if (dialog_.grid_wants_focus && isVisible()) line->setFocus(Qt::OtherFocusReason);
    } else if (dialog_.grid_wants_focus && isVisible()) {
        settings_list_->setFocus(Qt::OtherFocusReason);
    }
    // Cleared only while visible, so requests made before showing last until showEvent's refresh.
    if (isVisible()) {
        dialog_.editor_select_all = false;
        dialog_.grid_wants_focus = false;
    }
    // The highlight is painted from the dialog's current row, which no model signal reports when
    // only the row changes, so the viewport is repainted every time.
    settings_list_->viewport()->update();
    refreshing_ = false;
}

}  // namespace quor
