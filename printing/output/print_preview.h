#pragma once

#include "printing/pages/pages.h"

#include <QDialog>

namespace Ui {
class PrintPreview;
}

namespace tessaly {

/// Shows the pages that the job would print, laying out only those in sight. It is accepted by Print.
class CTSPreviewView : public QDialog {
    Q_OBJECT

public:
    CTSPreviewView(const CPrintJob& job, Pages& pages, const PrintSource& source, QWidget* owner);
    ~CTSPreviewView() override;

    /// The last page for a number beyond it. False, and unchanged, when the job's range holds no page or the
    /// user stops the way there.
    bool ShowPage(int number);

private:
    void ConnectButtons();
    void Turn(int direction);
    void UpdateControls();
    int Places() const;
    int LastPage() const;

    std::unique_ptr<::Ui::PrintPreview> m_ui;
    Pages& m_pages;
    PageRange m_range;
    int m_first = 1;
    int m_shown = 0;
};

} // namespace tessaly
