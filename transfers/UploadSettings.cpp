/*
 * Keeps a snapshot of the global upload settings and fills it lazily: a link made or broken on the
 * "global_value" type marks it stale, and the next values() call reads all of it again. Writes
 * made through this class raise m_writing around the store call, so the events they cause leave
 * the snapshot standing.
 */
#include "transfers/UploadSettings.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "store/Value.h"

namespace {

qint64 Int64Of(const Item& i_value) {
    // Text that is not a number also gives 0, as toLongLong does on failure.
    return i_value.isNull() ? 0 : i_value.asString().toLongLong();
}

} // namespace

UploadSettings::UploadSettings() {
    Type* values = d["global_value"];
    values->connected.addHandler(
        new EventHandler<UploadSettings, ConnectionInfo>(this, &UploadSettings::onValueChanged));
    values->disconnected.addHandler(
        new EventHandler<UploadSettings, ConnectionInfo>(this, &UploadSettings::onValueChanged));
}

const UploadSettings::Values& UploadSettings::values() {
    if (m_fresh)
        return m_values;
    const Value yes("yes");
    m_values.finishAndQuit = IsVGlobal("finish_uploads_and_quit", yes);
    m_values.countLimited = IsGlobal("max_queued_uploads_per_user_enabled", yes);
    m_values.countLimit = Int64Of(GetGlobal("max_queued_uploads_per_user"));
    m_values.sizeLimited = IsGlobal("max_queued_mb_per_user_enabled", yes);
    m_values.sizeLimitMb = Int64Of(GetGlobal("max_queued_mb_per_user"));
    m_values.checkEmptyShares = IsGlobal("check_for_empty_shares", yes);
    m_values.immediate = IsGlobal("immediately_upload_small_files_enabled", yes);
    m_values.immediateKb = Int64Of(GetGlobal("immediately_upload_small_files_kb"));
    m_values.uploadSlots = Int64Of(GetGlobal("upload_slots"));
    m_values.orderCounter = Int64Of(GetGlobal("transfer_order_counter"));
    // Reading creates setting items, which raises nothing; only values count.
    m_fresh = true;
    return m_values;
}

qint64 UploadSettings::takeOrderNumber() {
    const qint64 number = values().orderCounter;
    m_writing = true;
    SetGlobal("transfer_order_counter", Value(QString::number(number + 1)));
    m_writing = false;
    // The snapshot stays fresh across the write, so it must be moved on by hand: a stored 7 is
    // returned and 8 is kept, where the next call would otherwise give 7 again.
    m_values.orderCounter = number + 1;
    return number;
}

void UploadSettings::setOwnVGlobal(const QString& i_key, const Value& i_value) {
    m_writing = true;
    SetVGlobal(i_key, i_value);
    m_writing = false;
}

void UploadSettings::onValueChanged(ConnectionInfo) {
    if (!m_writing)
        m_fresh = false;
}
