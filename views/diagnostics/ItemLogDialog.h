#pragma once

#include "store/DataHandler.h"
#include "store/DiagnosticsLog.h"
#include "store/Item.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <memory>

class QTabWidget;
class QTextBrowser;
class Ui_ItemLogDialog;

// The log records of one item (a user): every record made earlier in the run, in their order,
// then each new one as it is made; "All" holds every line, and each area has a tab of its own.
class ItemLogDialog : public QDialog, public DataHandler {
    Q_OBJECT
public:
    // A tab shows no more lines than the item keeps records, and no more than kMaxPlainViewChars,
    // however long the dialog stays open.
    static constexpr int kMaxLinesPerTab = DiagnosticsLog::kMaxRecordsPerItem;

    ItemLogDialog(Item i_item, QWidget* parent = nullptr);
    ~ItemLogDialog() override;

    void OnItemLog(Item i_record);

    QTabWidget* logTabs() const;
    // The tab of the area (the "All" tab for "All"), or null.
    QTextBrowser* areaBrowser(const QString& i_area) const { return m_areas.value(i_area); }

private:
    QTextBrowser* newBrowser(const QString& i_area);

    std::unique_ptr<Ui_ItemLogDialog> mp_ui;
    Item m_item;
    QTextBrowser* mp_all = nullptr;
    // Each area's tab by its label, "All" among them.
    QHash<QString, QTextBrowser*> m_areas;
};
