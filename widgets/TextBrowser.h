#pragma once

#include <QTextBrowser>

class QResizeEvent;

// The chat text view: a resize brings the newest line back into view and drops any selection.
class TextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TextBrowser(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* ip_event) override;
};
