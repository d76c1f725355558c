/*
 * Decides when to show the support dialog by keeping four named conditions up to date in one
 * ConditionSet. Activity signals and a shared timer feed three of them; the fourth, the enabled
 * one, starts true and is withdrawn once the dialog has been shown or the user turns out to be a
 * supporter. Both endings also store the disabled key, which the constructor reads first, so a
 * later manager stays unarmed.
 */
#include "app/SupportBrindlexPopupManager.h"

#include "app/Application.h"
#include "app/SupportBrindlexDialog.h"
#include "store/ConditionSet.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "store/Type.h"

#include <QTimer>
#include <QWidget>

namespace {

const char kDisabledKey[] = "support_brindlex_dialog_disabled";
const char kUsedLongEnough[] = "used_client_long_enough";
const char kNotIdle[] = "client_not_idle";
const char kSessionLongEnough[] = "current_session_long_enough";
const char kEnabled[] = "enabled";
// Seconds that must be passed (not merely reached).
constexpr qint64 kTotalSeconds = 144000;
// Two hours in this run; the total above is 40 hours.
constexpr qint64 kSessionSeconds = 7200;

} // namespace

SupportBrindlexPopupManager::SupportBrindlexPopupManager(QObject* parent)
    : QObject(parent), mp_showConditions(new ConditionSet) {
    // Returning here leaves the condition set empty and nothing connected, so no slot is triggered
    // and isArmed() stays false.
    if (IsGlobal(kDisabledKey, "yes") || IsGlobal("is_supporter", "yes"))
        return;
    m_armed = true;
    mp_showConditions->AddCondition(kUsedLongEnough, false);
    mp_showConditions->AddCondition(kNotIdle, false);
    mp_showConditions->AddCondition(kSessionLongEnough, false);
    mp_showConditions->AddCondition(kEnabled, true);

    connect(mp_showConditions.get(), &ConditionSet::BecameTrue, this,
            &SupportBrindlexPopupManager::OnShowConditionsMet);
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this,
            &SupportBrindlexPopupManager::CheckSessionLength);
    if (Application* application = Application::Obj()) {
        connect(application, &Application::UserActivityIdle, this,
                &SupportBrindlexPopupManager::OnUserActivityIdle);
        connect(application, &Application::UserActivityResumed, this,
                &SupportBrindlexPopupManager::OnUserActivityResumed);
    }

    // Watches for the "yes" item being connected to "is_supporter", which covers a report that
    // arrives after the check at the top.
    PathNode* root = new PathNode(d["global"]->item("is_supporter"));
    new PathNode(root, d["global_value"]->item("yes"), ConnectEvent);
    d.addPathEventHandler(root, new EventHandler<SupportBrindlexPopupManager, Item>(
                                    this, &SupportBrindlexPopupManager::OnIsSupporter));
}

SupportBrindlexPopupManager::~SupportBrindlexPopupManager() = default;

void SupportBrindlexPopupManager::OnShowConditionsMet() {
    // Closed with the main window, so an open reminder never keeps the client running.
    SupportBrindlexDialog* dialog = new SupportBrindlexDialog(qobject_cast<QWidget*>(parent()));
    dialog->show();
    // Stored as soon as the dialog is shown, whatever the user then does with it.
    SetGlobal(kDisabledKey, "yes");
    mp_showConditions->SetCondition(kEnabled, false);
}

void SupportBrindlexPopupManager::OnUserActivityIdle() {
    mp_showConditions->SetCondition(kNotIdle, false);
}

void SupportBrindlexPopupManager::OnUserActivityResumed() {
    // Stays true until the next idle signal, so the last condition to be met may instead be a time
    // limit passed on a timer tick.
    mp_showConditions->SetCondition(kNotIdle, true);
}

void SupportBrindlexPopupManager::CheckSessionLength() {
    const Application* application = Application::Obj();
    if (!application)
        return;
    const qint64 current = application->CurrentSessionSecondsElapsed();
    const qint64 total = application->TotalSessionSecondsElapsed();
    // Exactly 7200 seconds is not enough, 7201 is. Neither time condition is ever set back to
    // false.
    if (current > kSessionSeconds)
        mp_showConditions->SetCondition(kSessionLongEnough, true);
    if (total > kTotalSeconds)
        mp_showConditions->SetCondition(kUsedLongEnough, true);
}

void SupportBrindlexPopupManager::OnIsSupporter(Item) {
    SetGlobal(kDisabledKey, "yes");
    mp_showConditions->SetCondition(kEnabled, false);
}
