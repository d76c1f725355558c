#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QDialog>
#include <QPoint>

#include <memory>

namespace Ui {
class ExcludedExtensionsDialog;
}

// Shows and edits the file-name endings that folder downloads skip. The entries live only in the
// store ("excluded_download_extension"); the list follows entries added anywhere and drops the
// rows it removes itself. Modeless, one at a time (excludedExtensionsDialog); deletes itself when
// closed.
class ExcludedExtensionsDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    explicit ExcludedExtensionsDialog(QWidget* parent = nullptr);
    ~ExcludedExtensionsDialog() override;

public slots:
    void OnNewExtensionButtonClicked();
    void OnExtensionListContextMenuRequested(QPoint i_point);
    void OnRemoveExcludedExtension();

private:
    void OnExtensionAdded(Item i_item);

    std::unique_ptr<Ui::ExcludedExtensionsDialog> mp_form;
};

// The open dialog, or null while none exists.
extern ExcludedExtensionsDialog* excludedExtensionsDialog;
