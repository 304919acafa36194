#include "shared/dialogs/search/search_criteria.h"

#include "shared/database/dates.h"
#include "shared/dialogs/search/search_dialog.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"

#include <bit>

namespace tessaly {
namespace {

constexpr char kSection[] = "SearchDB";
constexpr char kDateTabShown[] = "CurrentTab";
constexpr char kKeywords[] = "Keywords";
constexpr char kMatchAll[] = "MatchingAll";
constexpr char kDateFrom[] = "DateFrom";
constexpr char kDateTo[] = "DateTo";
constexpr char kPreviousDays[] = "NumPrevDays";
constexpr char kFieldCount[] = "NumFields";

QString FieldEntry(qsizetype index)
{
    return "Field" + QString::number(index);
}

QDateTime ReadDate(const char* entry, QDate fallback)
{
    const auto bytes = GetProfileBytes8(kSection, entry);
    const QDateTime date = bytes ? FromDayNumber(std::bit_cast<double>(*bytes)) : QDateTime();
    return date.isValid() ? date : fallback.startOfDay();
}

void WriteDate(const char* entry, const QDateTime& date)
{
    WriteProfileBytes8(kSection, entry, std::bit_cast<Bytes8>(ToDayNumber(date)));
}

std::optional<DataFieldIds> ReadFields(const SettingsFile& profile)
{
    const auto count = profile.FindInt(kSection, kFieldCount);
    if (!count)
        return std::nullopt;
    DataFieldIds fields;
    for (int index = 0; index < std::min(*count, kDataFieldCount); ++index) {
        const DataFieldId id{profile.GetInt(kSection, FieldEntry(index), static_cast<int>(DataFieldId::All))};
        if (IsDataField(id) && !fields.contains(id))
            fields << id;
    }
    return fields;
}

SearchForm LoadLastSearch(CSearchCriteria criteria)
{
    const SettingsFile profile = Profile();
    const bool byDate = profile.GetBool(kSection, kDateTabShown, criteria.kind == SearchKind::Date);
    criteria.kind = byDate ? SearchKind::Date : SearchKind::Keywords;
    criteria.keywords = profile.GetString(kSection, kKeywords, criteria.keywords);
    criteria.matchAll = profile.GetBool(kSection, kMatchAll, criteria.matchAll);
    criteria.fields = ReadFields(profile).value_or(criteria.fields);
    criteria.dateFrom = ReadDate(kDateFrom, QDate::currentDate().addDays(-1));
    criteria.dateTo = ReadDate(kDateTo, QDate::currentDate());

    SearchForm form{criteria};
    form.previousDays = profile.GetInt(kSection, kPreviousDays, form.previousDays);
    return form;
}

void SaveLastSearch(const SearchForm& form)
{
    const SettingsFile profile = Profile();
    const CSearchCriteria& criteria = form.criteria;
    profile.WriteInt(kSection, kDateTabShown, criteria.kind == SearchKind::Date);
    if (criteria.kind == SearchKind::Keywords) {
        profile.WriteString(kSection, kKeywords, criteria.keywords);
        profile.WriteInt(kSection, kMatchAll, criteria.matchAll);
        profile.WriteInt(kSection, kFieldCount, static_cast<int>(criteria.fields.size()));
        for (qsizetype index = 0; index < criteria.fields.size(); ++index)
            profile.WriteInt(kSection, FieldEntry(index), static_cast<int>(criteria.fields[index]));
    } else if (form.dateMode == DateMode::Between) {
        WriteDate(kDateFrom, criteria.dateFrom);
        WriteDate(kDateTo, criteria.dateTo);
    } else if (form.dateMode == DateMode::Previous) {
        profile.WriteInt(kSection, kPreviousDays, form.previousDays);
    }
}

QDateTime LastSecondOf(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

std::pair<QDateTime, QDateTime> DateRange(const SearchForm& form)
{
    switch (form.dateMode) {
    case DateMode::On:
        return {form.day.startOfDay(), LastSecondOf(form.day)};
    case DateMode::Previous:
        return {QDate::currentDate().addDays(-form.previousDays).startOfDay(), QDateTime::currentDateTime()};
    case DateMode::Between:
        break;
    }
    const QDateTime& to = form.criteria.dateTo;
    return {form.criteria.dateFrom, to == to.date().startOfDay() ? LastSecondOf(to.date()) : to};
}

} // namespace

bool CSearchCriteria::DoSearchDialog(CAlbumTarget& target, QWidget* parent)
{
    CDlgSearchAlbums dialog(LoadLastSearch(*this), target, parent ? parent : DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const SearchForm answers = dialog.Answers();
    SaveLastSearch(answers);
    *this = answers.criteria;
    if (kind == SearchKind::Date) {
        keywords.clear();
        std::tie(dateFrom, dateTo) = DateRange(answers);
    }
    target.chosenName = album;
    return true;
}

bool CSearchCriteria::DoSearchDialog(QWidget* parent)
{
    CAlbumTarget target{.mayChoose = true, .albumNames = albumNames};
    return DoSearchDialog(target, parent);
}

} // namespace tessaly
