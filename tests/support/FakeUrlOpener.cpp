/*
 * Appends each URL before returning the scripted answer, so refused ones are recorded too.
 */
#include "support/FakeUrlOpener.h"

FakeUrlOpener::FakeUrlOpener() {
    UrlOpener::Install(this);
}

FakeUrlOpener::~FakeUrlOpener() {
    if (UrlOpener::Obj() == this)
        UrlOpener::Install(nullptr);
}

bool FakeUrlOpener::open(const QUrl& i_url) {
    m_opened << i_url;
    return m_answer;
}
