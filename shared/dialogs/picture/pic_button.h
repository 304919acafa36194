#pragma once

#include "shared/picture/picture.h"
#include "shared/support/latest_job.h"

#include <QAbstractScrollArea>

namespace tessaly {

class CPicDialog;

enum class SmallPictures { Enlarge, Keep };

/// A framed pane that shows a decoded picture in its middle, reduced if it would not fit.
class CPicButton : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CPicButton(QWidget* parent = nullptr);

    /// What the dialog answers for this control, else the control's own picture.
    const CPicture& Picture() const;
    void SetPicture(CPicture picture);

    /// Runs on another thread, and answers an empty picture for a failure. The picture may still be
    /// compressed. The options ask for a stop once another picture is wanted instead.
    using Loader = std::function<CPicture(const imaging::DecodeOptions&)>;
    /// Empties the pane, then shows what `load` brings, fitted to the pane's present size.
    void LoadPicture(Loader load, SmallPictures small = SmallPictures::Enlarge);
    /// For a picture of any kind that is only an illustration: it is not enlarged, and a failure has no
    /// message.
    void LoadQuietly(const CPicture& picture);
    bool IsLoading() const { return m_loading.IsPending(); }

    /// Whether a palette picture's transparent colour is painted in the pane's own colour.
    void SetOption(bool paintOnBackground);
    /// Whether a cross says that there is no picture.
    void SetCrossWhenEmpty(bool cross);

    /// To be called when the dialog's picture for this control has changed.
    virtual void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;

    CPicDialog* Dialog() const;
    void PaintPicture(QPainter& painter, const QRect& destination) const;

private:
    void PaintCross(QPainter& painter) const;

    CPicture m_picture;
    LatestJob m_loading;
    bool m_paintOnBackground = false;
    bool m_crossWhenEmpty = false;
};

} // namespace tessaly
