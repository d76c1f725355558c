#include "app/AwayManager.h"

#include "app/Application.h"
#include "server/Server.h"
#include "store/GlobalSettings.h"

namespace {

AwayManager* gp_awayManager = nullptr;

const char kStatusKey[] = "availability_status";
const char kAutoAwayKey[] = "auto_away_on_idle";
const char kAway[] = "away";
const char kAvailable[] = "available";

// Dropped by the server connection while not logged in; the next login sends it again if away.
void TellServer(bool i_available) {
    if (gp_server)
        gp_server->SetAvailabilityStatus(i_available);
}

} // namespace

AwayManager::AwayManager(QObject* ip_parent) : AwayStatus(ip_parent) {
    m_manual = false;
    gp_awayManager = this;
    // The headless harness runs without an application object.
    if (Application* application = Application::Obj()) {
        connect(application, &Application::UserActivityIdle, this, &AwayManager::OnUserActivityIdle);
        connect(application, &Application::UserActivityResumed, this, &AwayManager::OnUserActivityResumed);
    }
    if (gp_server)
        connect(gp_server, &Server::Connected, this, &AwayManager::OnConnected);
    // The client data is loaded later, so stored values replace these.
    SetGlobal(kStatusKey, kAvailable);
    SetGlobal(kAutoAwayKey, "yes");
}

AwayManager::~AwayManager() {
    if (gp_awayManager == this)
        gp_awayManager = nullptr;
}

AwayManager* AwayManager::Obj() {
    if (!gp_awayManager)
        new AwayManager;
    return gp_awayManager;
}

void AwayManager::setStatus(bool i_away) {
    SetGlobal(kStatusKey, i_away ? kAway : kAvailable);
}

void AwayManager::SetAway(bool i_away) {
    setStatus(i_away);
    TellServer(!i_away);
    m_manual = i_away;
    emit AwaySet(i_away);
}

bool AwayManager::IsAway() const {
    return GetGlobal(kStatusKey).asString() == kAway;
}

void AwayManager::SetAutoAwayOnIdle(bool i_on) {
    SetGlobal(kAutoAwayKey, i_on ? "yes" : "no");
}

bool AwayManager::IsAutoAwayOnIdle() const {
    return GetGlobal(kAutoAwayKey).asString() == "yes";
}

void AwayManager::OnConnected() {
    if (IsAway())
        TellServer(false);
}

void AwayManager::OnUserActivityIdle() {
    if (!IsAutoAwayOnIdle() || m_manual || IsAway())
        return;
    setStatus(true);
    TellServer(false);
    // The manual flag stays clear: this away is automatic.
    emit AwaySet(true);
}

void AwayManager::OnUserActivityResumed() {
    if (!IsAutoAwayOnIdle() || m_manual || !IsAway())
        return;
    setStatus(false);
    TellServer(true);
    emit AwaySet(false);
}
