#pragma once

#include "interfaces/probe.h"

namespace tessaly::automation {

/// Served by both the test program and the program that it starts.
class Probe : public ProbeServer {
public:
    QString GetName() override { return BusName(); }
    void SetController(const QString& name) override { m_controller = ProbeProxy(name); }
    QString Describe(const QString& text, bool flag, short code, double date, const QList<int>& ids,
                     const QVariantMap& parameters) override;
    int CountDown(int from) override { return from == 0 ? 1 : 1 + m_controller.CountDown(from - 1); }
    Result Stall(int milliseconds) override;
    Result Knock(int value) override;
    QList<int> Taken() override { return taken; }
    void Throw() override { throw Error("No entry.", E_ACCESSDENIED); }
    void Die() override;

    /// What Knock refuses and takes.
    bool busy = false;
    QList<int> refused;
    QList<int> taken;

private:
    ProbeProxy m_controller;
};

} // namespace tessaly::automation
