#include "shared/database/keys.h"

#include <QRandomGenerator>
#include <QStringList>

namespace tessaly {
namespace {

constexpr int kLetters = 26;

/// A first key uses a quarter of the length, which leaves the rest for going between.
QString FirstKey(QChar letter, int maxLength)
{
    return QString(std::max(0, (maxLength + 3) / 4), letter);
}

/// The middle letter at the first place where the two keys leave one free.
std::optional<QString> KeyInGap(const QString& low, const QString& high, int maxLength)
{
    const auto places = std::min<qsizetype>({maxLength, high.size(), low.size() + 1});
    for (qsizetype i = 0; i < places; ++i) {
        const int lowLetter = i < low.size() ? low[i].unicode() : u'a';
        const int highLetter = high[i].unicode();
        if (lowLetter + 1 < highLetter)
            return low.left(i) + QChar((lowLetter + highLetter) / 2);
    }
    return std::nullopt;
}

std::optional<QString> LengthenedKey(QString low, const QString& high, int maxLength)
{
    for (; low.size() < maxLength - 1; low += u'a') {
        if (const QString key = low + u'l'; key < high)
            return key;
    }
    return std::nullopt;
}

} // namespace

QString MakeRandomName(int length)
{
    QString name;
    while (name.size() < length)
        name += QChar(u'a' + QRandomGenerator::global()->bounded(kLetters));
    return name;
}

std::optional<QString> OrderKeyAfter(const QString& key, int maxLength)
{
    if (key.isEmpty())
        return FirstKey(u'b', maxLength);

    // A carry leaves "b", not "a", so that there is always room before a key.
    QString next = key;
    for (auto letter = next.rbegin(); letter != next.rend(); ++letter) {
        if (*letter < u'z') {
            *letter = QChar(letter->unicode() + 1);
            return next;
        }
        *letter = u'b';
    }
    return key.size() < maxLength ? std::optional<QString>(key + u'b') : std::nullopt;
}

std::optional<QString> OrderKeyBefore(const QString& key, int maxLength)
{
    if (key.isEmpty())
        return FirstKey(u'z', maxLength);

    const QString stem = key.chopped(1);
    if (key.back() > u'b')
        return stem + QChar(key.back().unicode() - 1);
    if (key.back() == u'b' && key.size() < maxLength)
        return stem + "az";
    return stem.isEmpty() ? std::nullopt : std::optional(stem);
}

std::optional<QString> OrderKeyBetween(const QString& low, const QString& high, int maxLength)
{
    if (low.isEmpty())
        return OrderKeyBefore(high, maxLength);
    if (high.isEmpty())
        return OrderKeyAfter(low, maxLength);

    for (const auto& key : {KeyInGap(low, high, maxLength), OrderKeyAfter(low, maxLength),
                            LengthenedKey(low, high, maxLength)}) {
        if (key && *key < high)
            return key;
    }
    return std::nullopt;
}

QStringList FreshOrderKeys(qsizetype count)
{
    QStringList keys;
    keys.reserve(count);
    while (keys.size() < count)
        keys.append(OrderKeyAfter(keys.isEmpty() ? QString() : keys.last()).value());
    return keys;
}

} // namespace tessaly
