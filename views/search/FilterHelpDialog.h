#pragma once

#include <QDialog>

class QWidget;
class Ui_FilterHelpDialog;

// The one help window of the filter language, shared by every filter box.
class FilterHelpDialog : public QDialog {
    Q_OBJECT

public:
    explicit FilterHelpDialog(QWidget* parent = nullptr);
    ~FilterHelpDialog() override;

private:
    Ui_FilterHelpDialog* ui = nullptr;
};

// The open help window, or null.
extern FilterHelpDialog* filterHelpDialog;

// Shows the open help window, or creates it parented to the asking form; returns it.
FilterHelpDialog* ShowFilterHelpDialog(QWidget* ip_askingForm);
