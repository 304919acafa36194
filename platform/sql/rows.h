#pragma once

#include <QByteArrayView>
#include <QString>

#include <concepts>
#include <optional>

struct sqlite3_stmt;

namespace tessaly::sql {

class Database;

/// One run of a statement. It may hold a read lock, so it must not outlive the function that asked for it.
/// Columns count from 0; NULL reads as empty or 0.
class Rows {
public:
    Rows(Rows&& other) noexcept;
    ~Rows();

    /// Moves to the first or next row; false when there is none.
    bool Next();

    bool IsNull(int column) const;
    QString Text(int column) const;
    qint64 Integer(int column) const;
    double Real(int column) const;
    /// Valid until the next row.
    QByteArrayView Bytes(int column) const;

    /// Gives the next "?" its value. A QString is text, even a null one; bytes are a blob.
    void Bind(const QString& text);
    void Bind(const char* text) { Bind(QString::fromUtf8(text)); }
    void Bind(const QByteArray& bytes) { Bind(QByteArrayView(bytes)); }
    void Bind(QByteArrayView bytes);
    void Bind(double number);
    void Bind(std::nullopt_t);
    void Bind(std::integral auto number) { BindInteger(static_cast<qint64>(number)); }
    template <typename T>
    void Bind(const std::optional<T>& value)
    {
        value ? Bind(*value) : Bind(std::nullopt);
    }

private:
    friend class Database;

    /// `idleSlot` takes the statement back for its next run.
    Rows(sqlite3_stmt* statement, sqlite3_stmt** idleSlot);

    void BindInteger(qint64 number);
    void Check(int result) const;

    sqlite3_stmt* m_statement;
    sqlite3_stmt** m_idleSlot;
    int m_bound = 0;
};

} // namespace tessaly::sql
