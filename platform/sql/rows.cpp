#include "platform/sql/rows.h"

#include "platform/sql/failure.h"

#include <sqlite3.h>

#include <utility>

namespace tessaly::sql {

Rows::Rows(sqlite3_stmt* statement, sqlite3_stmt** idleSlot) : m_statement(statement), m_idleSlot(idleSlot) {}

Rows::Rows(Rows&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_idleSlot(other.m_idleSlot),
      m_bound(other.m_bound)
{
}

Rows::~Rows()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    // The slot is taken when the same text ran again while these rows were being read.
    sqlite3_finalize(std::exchange(*m_idleSlot, m_statement));
}

bool Rows::Next()
{
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Check(result);
    return result == SQLITE_ROW;
}

bool Rows::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString Rows::Text(int column) const
{
    return QString::fromUtf8(Bytes(column));
}

qint64 Rows::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Rows::Real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QByteArrayView Rows::Bytes(int column) const
{
    sqlite3_value* value = sqlite3_column_value(m_statement, column);
    const void* bytes =
        sqlite3_value_type(value) == SQLITE_BLOB ? sqlite3_value_blob(value) : sqlite3_value_text(value);
    return bytes ? QByteArrayView(static_cast<const char*>(bytes), sqlite3_value_bytes(value))
                 : QByteArrayView();
}

void Rows::Bind(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Check(sqlite3_bind_text64(m_statement, ++m_bound, utf8.constData(),
                              static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::Bind(QByteArrayView bytes)
{
    Check(sqlite3_bind_blob64(m_statement, ++m_bound, bytes.isNull() ? "" : bytes.data(),
                              static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT));
}

void Rows::Bind(double number)
{
    Check(sqlite3_bind_double(m_statement, ++m_bound, number));
}

void Rows::Bind(std::nullopt_t)
{
    Check(sqlite3_bind_null(m_statement, ++m_bound));
}

void Rows::BindInteger(qint64 number)
{
    Check(sqlite3_bind_int64(m_statement, ++m_bound, number));
}

void Rows::Check(int result) const
{
    if (result != SQLITE_OK)
        ThrowLastError(sqlite3_db_handle(m_statement));
}

} // namespace tessaly::sql
