#pragma once

#include "shared/support/help.h"

#include <QWizard>

class QLabel;

namespace tessaly {

enum class PictureFrame { None, Sunken };

/// A page of a CTSWizard: a large title above the controls, and a picture to their right.
/// validatePage() is asked whenever the page is left by Back, Next or Finish.
class CTSWizPage : public QWizardPage {
public:
    /// The most room that a picture gets. A larger one is shrunk.
    static constexpr QSize kPictureSize{144, 296};

    CTSWizPage();

    /// A drawing, named as for ArtImage.
    void SetPicture(const QString& art, PictureFrame frame = PictureFrame::Sunken);
    /// A null image leaves the place empty.
    void SetPicture(const QImage& image, PictureFrame frame = PictureFrame::Sunken);

    /// Each time that the page comes up, from either direction.
    virtual void OnSetActive() {}

protected:
    /// Puts the form's controls on the page. Its window title becomes the page's title.
    template <typename Form>
    void SetUpForm(Form& form)
    {
        form.setupUi(m_body);
        AdoptForm();
    }

private:
    void AdoptForm();

    QLabel* m_title;
    QWidget* m_body;
    QLabel* m_picture;
};

/// A wizard that can be finished from any page: its buttons read Back, Next, Finish, Cancel.
class CTSWizard : public QWizard {
public:
    CTSWizard(const QString& caption, HelpTopic topic, QWidget* parent);

    /// Appends a page, which the wizard owns.
    template <std::derived_from<CTSWizPage> Page, typename... Arguments>
    Page& AddPage(Arguments&&... arguments)
    {
        auto* added = new Page(std::forward<Arguments>(arguments)...);
        addPage(added);
        return *added;
    }

    /// Gives the pages that are there the same picture.
    void SetPicture(const QString& art, PictureFrame frame = PictureFrame::Sunken);
    void SetFinishText(const QString& text);

    /// Runs it modally; false for Cancel.
    bool Run() { return exec() == QDialog::Accepted; }

    void setVisible(bool visible) override;
};

/// Says what is wrong with an entry and puts the focus on it. Answers false, for validatePage().
bool RefuseEntry(QWidget& control, const QString& message);

} // namespace tessaly
