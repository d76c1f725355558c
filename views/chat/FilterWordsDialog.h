#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

namespace Ui {
class FilterWordsDialog;
}

// The editor of the chat word filter, with the messages it hid since the start; one per process,
// made hidden and shown on request.
class FilterWordsDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    // Publishes the new dialog as the one Obj() gives.
    explicit FilterWordsDialog(QWidget* parent = nullptr);
    ~FilterWordsDialog() override;

    // The one dialog, or null before it was made.
    static FilterWordsDialog* Obj();

    // Paragraphs the pane keeps; older ones go first.
    static constexpr int kMaxFilteredMessages = 10000;

public slots:
    void OnAddClicked();
    void OnRemoveClicked();
    void OnChatFiltered(QString i_message);
    void OnLinkClicked(QUrl i_url);

public:
    void OnFilterWordAdded(Item i_word);
    void OnFilterWordRemoved(Item i_word);

private:
    std::unique_ptr<Ui::FilterWordsDialog> mp_ui;
};
