#pragma once

// What a report says, apart from where it stands on the page.

#include "printing/pages/pages.h"

namespace tessaly {

struct ReportedPicture {
    CPicInfo info;
    StorageFacts storage;
    std::optional<qint64> soundBytes;

    static ReportedPicture Of(const PrintSource& source, int index);
};

struct ReportTotals {
    struct Tally {
        int count = 0;
        qint64 bytes = 0;
    };

    Tally all;
    Tally inDatabase;
    Tally inFiles;
    Tally missing;
    Tally thumbnails;
    Tally sounds;

    void Add(const ReportedPicture& picture);
};

struct LabeledText {
    QString label; ///< ends in a blank
    QString value;
};

std::vector<LabeledText> PictureInformation(const ReportedPicture& picture, const PrintSource& source,
                                            int index);

/// Label, value and size.
using SummaryRow = std::array<QString, 3>;
std::vector<SummaryRow> SummaryRows(const ReportTotals& totals, const Collection& collection);

QString ChosenPicturesText(int chosen, const Collection& collection);

} // namespace tessaly
