#pragma once

#include "album/views/page_contents.h"
#include "album/views/page_geometry.h"
#include "album/views/page_turn.h"

#include <QTimer>
#include <QWidget>

namespace tessaly {

/// The values pick the help topic.
enum class ViewKind { Strip = 4, Small = 5, Medium = 6, Large = 7 };

struct ViewHit {
    HitArea area = HitArea::Nothing;
    QString picId;                         ///< empty for HitArea::Nothing
    Indicator indicator = Indicator::Open; ///< of HitArea::Indicator

    bool IsOnPicture() const { return area == HitArea::Picture || area == HitArea::Caption; }
    bool operator==(const ViewHit&) const = default;
};

/// Shows an album page by page, and lets the user select in it. It follows the document, which must outlive
/// it, and knows no commands: it raises signals for them. See views.h for the three sizes.
class CAlbumBaseView : public QWidget {
    Q_OBJECT

public:
    ViewSize Size() const { return m_size; }
    ViewKind GetViewKind(bool frameIsShrunk) const;
    PageGeometry Geometry() const;
    QSize sizeHint() const override;

    // Paging

    Paging GetPaging() const;
    QString StatusText() const { return GetPaging().StatusText(); }

    /// False when the move is impossible.
    bool TurnPage(PageMove move);
    bool PrevPage() { return TurnPage(PageMove::Previous); }
    bool NextPage() { return TurnPage(PageMove::Next); }
    bool FirstPage() { return TurnPage(PageMove::First); }
    bool LastPage() { return TurnPage(PageMove::Last); }
    void EnsureVisible(int index);
    bool IsTurningPage() const { return m_turn.IsRunning(); }

    /// Asks for a page, a picture's number or its name, and selects that picture.
    void GoTo();

    /// For replacing a view: `newView.RestorePosition(oldView.SavePosition())`, before or after it has its
    /// size.
    int SavePosition() const;
    void RestorePosition(int index);

    // What lies where

    ViewHit HitTest(QPoint point) const;
    /// The picture whose box or caption is there; else empty.
    QString PictureAt(QPoint point) const;
    /// Both are null for a picture that isn't on the page; the pixels also until they have been decoded.
    QRect GetCellRect(const QString& picId) const;
    QImage ShownPixels(const QString& picId) const;
    /// The record drawn for the picture, when it is on the page.
    std::optional<CPicInfo> ShownInfo(const QString& picId) const;

    /// The picture whose sound button stays pressed; empty for none.
    void SetPlayingPicture(const QString& picId);

signals:
    /// With each of these, the picture is selected and current; with the first two it is selected alone.
    void OpenRequested(const QString& picId);
    void PropertiesRequested(const QString& picId);
    void PlaySoundRequested(const QString& picId);
    void ContextMenuRequested(QPoint globalPosition);
    /// The mouse has pulled at this selected picture. The receiver may run the drag at once.
    void DragRequested(const QString& picId);
    void StatusTextChanged(const QString& text);

protected:
    CAlbumBaseView(CAlbumDoc& doc, ViewSize size, QWidget* parent);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// What a click does to the selection once it is known not to be a drag.
    enum class Deferred { Nothing, SelectAlone, Add, Remove };

    /// The left button, from going down on a picture or an indicator until it comes up.
    struct Press {
        ViewHit hit;
        QPoint position;
        Deferred deferred = Deferred::Nothing;
        bool onIndicator = false; ///< the pointer is on the pressed indicator now
    };

    const Appearance& GetAppearance() const;
    void LoadFields();
    void SetFirstVisible(int index);
    /// Shows the page of m_keptInSight as the document has it now.
    void FillPage();
    void Refresh();
    void RequestPreparation();
    void OnPictureChanged(const QString& picId);
    void OnShowPicture(const QString& picId);
    void UpdateCell(const QString& picId);
    void DrawItems(QPainter& painter, const QRect& exposed) const;

    Deferred SelectOnPress(const QString& picId, Qt::KeyboardModifiers modifiers);
    void BeginPartPress(const ViewHit& hit);
    std::optional<Press> EndPress();
    void ActivatePart(const ViewHit& hit);
    void SelectAndShow(int index);
    void ShowToolTip(const QHelpEvent& event);

    CAlbumDoc& m_doc;
    ViewSize m_size;
    std::vector<DataFieldId> m_fields;
    /// The index whose page is shown. Resizing leaves it alone, so that the view doesn't drift.
    int m_keptInSight = 0;
    PageContents m_contents;
    PageTurn m_turn{*this};
    QTimer m_resizeSettled;
    qreal m_preparedRatio = 0;
    QString m_statusText;
    QString m_playingId;
    std::optional<Press> m_press;
    int m_wheelAngle = 0;
};

} // namespace tessaly
