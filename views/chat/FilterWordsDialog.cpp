#include "views/chat/FilterWordsDialog.h"

namespace {

FilterWordsDialog* g_filterWordsDialog = nullptr;

} // namespace

FilterWordsDialog::FilterWordsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FilterWordsDialog");
    g_filterWordsDialog = this;
}

FilterWordsDialog::~FilterWordsDialog() {
    if (g_filterWordsDialog == this)
        g_filterWordsDialog = nullptr;
}

FilterWordsDialog* FilterWordsDialog::Obj() {
    return g_filterWordsDialog;
}
