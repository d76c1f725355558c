#pragma once

#include "widgets/AwayStatus.h"

#include <QObject>

// Keeps the user's availability ("away" or "available"), tells the central server about it, and
// switches it when the application object reports that the user went idle or came back, unless
// the user chose away by hand. Both the status and the automatic switching are saved settings.
class AwayManager : public AwayStatus {
    Q_OBJECT
public:
    // Made process-wide; connects the application object's activity signals when there is one,
    // and the server connection's login.
    explicit AwayManager(QObject* ip_parent = nullptr);
    ~AwayManager() override;

    // The one instance, created without a parent on first use.
    static AwayManager* Obj();

    void SetAway(bool i_away) override;
    bool IsAway() const override;
    // Only writes the setting.
    void SetAutoAwayOnIdle(bool i_on);
    bool IsAutoAwayOnIdle() const;

public slots:
    void OnConnected();
    void OnUserActivityIdle();
    void OnUserActivityResumed();

private:
    void setStatus(bool i_away);

    // The last status the user chose was away.
    bool m_manual = false;
};
