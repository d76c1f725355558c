#pragma once

#include <QTreeWidget>

class QKeyEvent;

// A tree widget that tells its owner of every key press before handling it as usual.
class TreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeWidget(QWidget* parent = nullptr);

signals:
    void KeyPressed(QKeyEvent* ip_event);

protected:
    void keyPressEvent(QKeyEvent* ip_event) override;
};
