#include "views/shares/AddSharedFolderDialog.h"

AddSharedFolderDialog::AddSharedFolderDialog(Item i_folder, QWidget* parent)
    : QDialog(parent), m_folder(i_folder) {
    setObjectName("AddSharedFolderDialog");
    // Each request opens a window of its own, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
}
