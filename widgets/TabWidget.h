#pragma once

#include <QTabWidget>

// A tab widget that marks tabs in which something happened and, when a tab becomes current,
// clears its mark and gives the focus to the page's registered widget of highest priority.
class TabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);
    ~TabWidget() override;

    // Colours blue the tab of every TabWidget above the widget whose page holds it, unless that
    // tab is current. Plain QTabWidgets are passed over.
    static void MarkTabActivity(QWidget* ip_widget);

public slots:
    void OnTabChanged(int i_tab);
};
