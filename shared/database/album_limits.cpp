#include "shared/database/album_limits.h"

namespace tessaly {
namespace {

bool EndsLine(QChar character)
{
    return character == '\n' || character == '\r' || character.category() == QChar::Separator_Line ||
           character.category() == QChar::Separator_Paragraph;
}

bool IsControl(QChar character)
{
    return character.category() == QChar::Other_Control;
}

} // namespace

QString InLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& character : text) {
        if (EndsLine(character))
            character = '\n';
        else if (IsControl(character) && character != '\t')
            character = ' ';
    }
    return text;
}

QString OnOneLine(QString text)
{
    for (QChar& character : text) {
        if (EndsLine(character) || IsControl(character))
            character = ' ';
    }
    return text;
}

CAlbumRecord WithAlbumTexts(CAlbumRecord record)
{
    record.name = OnOneLine(std::move(record.name));
    record.description = InLines(std::move(record.description));
    return record;
}

} // namespace tessaly
