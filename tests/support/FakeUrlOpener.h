#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// Records the addresses it is asked to open and answers as scripted. Installed for its lifetime.
class FakeUrlOpener : public UrlOpener {
public:
    FakeUrlOpener();
    ~FakeUrlOpener() override;

    bool open(const QUrl& i_url) override;

    QList<QUrl> opened() const { return m_opened; }
    void clear() { m_opened.clear(); }
    void setAnswer(bool i_opens) { m_answer = i_opens; }

private:
    QList<QUrl> m_opened;
    bool m_answer = true;
};
