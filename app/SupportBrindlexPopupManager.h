#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QObject>

#include <memory>

class ConditionSet;

// Asks a user who is no supporter, once, to support the network: when the client has been used
// long enough, in this run and over all runs, and the user has just come back after a break.
// Switched off for good once shown, or as soon as the server reports the user as a supporter.
class SupportBrindlexPopupManager : public QObject, public DataHandler {
    Q_OBJECT
public:
    explicit SupportBrindlexPopupManager(QObject* parent = nullptr);
    ~SupportBrindlexPopupManager() override;

    // Whether this run watches the conditions at all.
    bool isArmed() const { return m_armed; }

public slots:
    void OnShowConditionsMet();
    void OnUserActivityIdle();
    void OnUserActivityResumed();
    void CheckSessionLength();
    void OnIsSupporter(Item);

private:
    std::unique_ptr<ConditionSet> mp_showConditions;
    bool m_armed = false;
};
