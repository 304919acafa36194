#pragma once

#include <QHash>
#include <QString>

#include <map>
#include <vector>

namespace tessaly {

/// One element of a file in resources/menus. Its name and its references carry their file's name.
struct Declaration {
    QString tag;
    QHash<QString, QString> attributes;
    std::vector<Declaration> children;

    QString operator[](const char* attribute) const { return attributes.value(attribute); }
};

/// Reads the menu files of the resource library as they are needed. The build has checked them.
class Declarations {
public:
    /// `name` is "<file>.<Name>". Throws Error when the resource library lacks it.
    const Declaration& Find(const QString& name);

private:
    void Index(const Declaration& declaration);

    std::map<QString, Declaration> m_files;
    QHash<QString, const Declaration*> m_named;
};

} // namespace tessaly
