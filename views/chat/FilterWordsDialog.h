#pragma once

#include <QDialog>

// The editor of the chat word filter; one per process, made hidden and shown on request. For now
// only the window itself; its word list comes with the chat views.
class FilterWordsDialog : public QDialog {
    Q_OBJECT
public:
    // Publishes the new dialog as the one Obj() gives.
    explicit FilterWordsDialog(QWidget* parent = nullptr);
    ~FilterWordsDialog() override;

    // The one dialog, or null before it was made.
    static FilterWordsDialog* Obj();
};
