#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class ColorSelectionDialog;
}

// Lists every colour setting with a swatch and lets the user pick a new colour for one; the
// choice goes into the item store at once. Not modal; deletes itself when closed.
class ColorSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorSelectionDialog(QWidget* parent = nullptr);
    ~ColorSelectionDialog() override;

    Ui::ColorSelectionDialog* form() const { return mp_ui; }

public slots:
    void OnColorSelectionChanged(QString i_colorText);
    void OnChangeColorClicked();

private:
    Ui::ColorSelectionDialog* mp_ui = nullptr;
};

// The newest open dialog, or null.
extern ColorSelectionDialog* colorSelectionDialog;
