#include "views/chat/ChatLogForm.h"

#include "store/Data.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QSet<const ChatLogForm*>& Live() {
    static QSet<const ChatLogForm*> live;
    return live;
}

} // namespace

ChatLogForm::ChatLogForm(QString i_path, QWidget* ip_parent)
    : QWidget(ip_parent), m_path(std::move(i_path)), mp_view(new QPlainTextEdit(this)) {
    Live().insert(this);
    setObjectName("ChatLogForm");
    mp_view->setObjectName("logView");
    mp_view->setReadOnly(true);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(mp_view);
    // Only a regular file is read: a FIFO or device in its place would block the window.
    if (!QFileInfo(m_path).isFile())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QStringList lines;
    while (!stream.atEnd())
        lines << stream.readLine().trimmed();
    mp_view->setPlainText(lines.join('\n'));
}

ChatLogForm::~ChatLogForm() {
    Live().remove(this);
    if (d.hasType("chat_log_form"))
        d["chat_log_form"]->hasItem(Value(this)).remove();
}

QString ChatLogForm::text() const {
    return mp_view->toPlainText();
}

ChatLogForm* ChatLogForm::FromItem(const Item& i_item) {
    ChatLogForm* form = i_item.asPtr<ChatLogForm>();
    return form && Live().contains(form) ? form : nullptr;
}
