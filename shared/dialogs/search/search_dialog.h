#pragma once

#include "shared/dialogs/search/search_criteria.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SearchDialog;
}

namespace tessaly {

enum class DateMode { On, Between, Previous };

/// What the search dialog shows and is told.
struct SearchForm {
    CSearchCriteria criteria; ///< its dates are those of "between"
    DateMode dateMode = DateMode::On;
    QDate day = QDate::currentDate();
    int previousDays = 7;
};

class CDlgSearchAlbums : public QDialog {
    Q_OBJECT

public:
    CDlgSearchAlbums(const SearchForm& form, const CAlbumTarget& target, QWidget* parent);
    ~CDlgSearchAlbums() override;

    /// Its fields are never empty, and its dates are in ascending order.
    SearchForm Answers() const;

    void accept() override;

private:
    void ShowKeywords();
    void ShowDates(const SearchForm& form);
    void ShowScope(const CAlbumTarget& target);
    void EnableControls();
    void FocusPage();
    void ChooseFields();

    bool IsKeywordSearch() const;
    DateMode ChosenDateMode() const;
    QString ChosenAlbum() const;

    std::unique_ptr<Ui::SearchDialog> m_ui;
    CSearchCriteria m_criteria;
};

} // namespace tessaly
