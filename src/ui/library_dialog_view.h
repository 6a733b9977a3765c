#pragma once
// The settings library dialog "Available settings": the behaviour of
// `library_dialog` behind Qt widgets. The grid is a QTableView whose in-place
// editor is a delegate's line edit; the model, not Qt, decides whether a
// typed name is kept (only Enter or OK keep it). The designed 320 x 398
// client pixels keep their controls where they are; a column to the right
// adds the search box and the live preview of the selected setting.

#include <QDialog>

#include "engine/attached_handlers.h"
#include "desktop/library_dialog.h"

class QFrame;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace quor {

class animation_palette;
class library_grid_model;
class library_preview_view;

class library_dialog_view final : public QDialog {
public:
    static constexpr int designed_width = 320;                                    // pixels, the designed controls' area
    static constexpr int added_column_width = 196;                                // pixels: the preview and its frame
    static constexpr int client_width = designed_width + added_column_width + 8;  // pixels
    static constexpr int client_height = 398;                                     // pixels
    static constexpr int row_height = 16;                                         // pixels: 15 and the grid line

    // `dialog` must outlive the view, and so must `palette_folders`, whose
    // palette files the preview reads (into a palette of its own).
    library_dialog_view(library_dialog& dialog, const animation_palette& palette_folders, QWidget* parent = nullptr);
    ~library_dialog_view() override;

    // Modal showings: OK when a setting was applied (stored), else Cancel.
    modal_result show_for_load();
    modal_result show_for_save();

    library_dialog& dialog() { return dialog_; }
    QTableView* settings_list() const { return settings_list_; }
    // The open in-place editor, or null.
    QLineEdit* editor() const;
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }
    QPushButton* view_button() const { return view_button_; }
    QLabel* info_label() const { return info_label_; }
    QLabel* count_label() const { return count_label_; }
    QPlainTextEdit* text_view() const { return text_view_; }
    QLineEdit* search_box() const { return search_box_; }
    library_preview_view* preview() const { return preview_; }
    // Shows what no control binding shows: the views, the grid's rows,
    // selection and editor.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the window's close request act as Cancel.
    void reject() override;

private:
    modal_result show_modal();
    void build();
    // To the right of the designed controls, which keep their places.
    void build_search_and_preview(const animation_palette& palette_folders);
    // The rows that the search hides, and the selected setting in the preview.
    void show_search();
    void focus_changed(QWidget* old_focus, QWidget* new_focus);
    bool inside_grid(const QWidget* widget) const;
    void after_event();
    // Up, Down, PageUp, PageDown, Home or End: the current row moves, validating the cell.
    void move_current_row(int qt_key);

    library_dialog& dialog_;
    library_grid_model* grid_model_ = nullptr;
    QLabel* count_label_ = nullptr;
    QWidget* index_panel_ = nullptr;
    QHeaderView* titles_ = nullptr;
    QTableView* settings_list_ = nullptr;
    QFrame* text_panel_ = nullptr;
    QPlainTextEdit* text_view_ = nullptr;
    QLabel* info_label_ = nullptr;
    QPushButton* view_button_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QLineEdit* search_box_ = nullptr;
    library_preview_view* preview_ = nullptr;
    int editor_row_ = -1;  // the row whose persistent editor is open
    bool refreshing_ = false;
    attached_handlers handlers_;
};

}  // namespace quor
