#include "shared/commands/declarations.h"

#include "platform/base/errors.h"
#include "resources/strings/general.h"
#include "shared/support/resource_library.h"

#include <QFile>
#include <QXmlStreamReader>

namespace tessaly {
namespace {

Declaration ReadElement(QXmlStreamReader& reader, const QString& file)
{
    static const QStringList naming{"name", "command", "menu", "group"};
    Declaration declaration{.tag = reader.name().toString()};
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QString key = attribute.name().toString();
        const QString value = attribute.value().toString();
        declaration.attributes[key] =
            naming.contains(key) && !value.contains('.') ? file + '.' + value : value;
    }
    while (reader.readNextStartElement())
        declaration.children.push_back(ReadElement(reader, file));
    return declaration;
}

Declaration ReadFile(const QString& file)
{
    QFile resource(":/menus/" + file + ".xml");
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&resource);
    reader.readNextStartElement();
    return ReadElement(reader, file);
}

} // namespace

const Declaration& Declarations::Find(const QString& name)
{
    if (const QString file = name.section('.', 0, 0); !m_files.contains(file))
        Index(m_files[file] = ReadFile(file));
    const Declaration* declaration = m_named.value(name);
    if (!declaration)
        throw Error(FormatString(ids::ResourcesLack, {name}));
    return *declaration;
}

void Declarations::Index(const Declaration& declaration)
{
    if (!declaration["name"].isEmpty())
        m_named[declaration["name"]] = &declaration;
    for (const Declaration& child : declaration.children)
        Index(child);
}

} // namespace tessaly
