#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>

namespace tessaly::testkit {

/// An automation object that takes every call and never answers, as a hung program's would, on a bus
/// connection of its own. Its bus name is that connection's.
class SilentObject : public QDBusVirtualObject {
public:
    explicit SilentObject(const QString& className)
        : m_path("/org/velmora/Tessaly/" + className),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "silent " + className))
    {
        m_bus.registerVirtualObject(m_path, this);
    }
    ~SilentObject() override
    {
        m_bus.unregisterObject(m_path);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }
    Q_DISABLE_COPY_MOVE(SilentObject)

    QString BusName() const { return m_bus.baseService(); }
    int Calls() const { return m_calls; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        ++m_calls;
        return true;
    }

private:
    QString m_path;
    QDBusConnection m_bus;
    int m_calls = 0;
};

} // namespace tessaly::testkit
