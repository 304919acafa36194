#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "slide/show/slide_view.h"
#include "tests/kit/folders.h"
#include "tests/kit/library/test_library.h"

namespace tessaly::bench {
namespace {

constexpr QSize kScreen{1920, 1080};

CPicture LinkTo(const QString& path)
{
    CPicture link;
    link.SetLinkedFile({.path = path});
    return link;
}

class Show {
public:
    Show()
    {
        m_doc.SetProps({.autoShow = false});
        m_view.resize(kScreen);
        m_view.show();
        QCoreApplication::processEvents();
    }

    void Open(const testkit::TestLibrary& library, const QString& albumId)
    {
        m_view.Reset();
        if (!m_doc.Open(library.Path(), albumId) || !m_view.Start())
            throw Error("The show did not start.");
        m_view.repaint();
    }

    void Step()
    {
        m_view.Advance(Direction::Forward);
        m_view.repaint();
    }

    void Rest()
    {
        while (m_doc.IsDecodingAhead())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    CSlideDoc m_doc;
    CSlideView m_view{m_doc};
};

} // namespace

void RunBenchmarks()
{
    const QString photograph = Photographs(1, Megapixels::TwentyFour).first();
    const QString small = testkit::HomePath("small.jpg");
    QImage decoded;
    const double fullDecode = Time([&] { decoded.load(photograph); });
    std::exchange(decoded, {}).scaled(kScreen).save(small);

    testkit::TestLibrary library;
    const auto makeAlbum = [&](int count, const QString& path) {
        QString albumId = library.AddAlbum(QString::number(count));
        library.Fill(albumId, count, LinkTo(path));
        return albumId;
    };
    const QString ten = makeAlbum(10, photograph);
    const QString thousand = makeAlbum(1'000, small);
    const QString huge = makeAlbum(100'000, photograph);

    Show show;
    show.Open(library, thousand);
    const auto peakOver = [&](int steps) {
        ResetPeakMemory();
        for (int i = 0; i < steps; ++i) {
            show.Rest();
            show.Step();
        }
        return PeakMemory();
    };
    const double early = peakOver(100);
    ReportAtMost("Memory over 1,000 pictures, against the first 100", peakOver(900) / early, 1.2);

    show.Open(library, ten);
    const double step = Time([&] { show.Step(); }, 5, [&] { show.Rest(); });
    ReportAtMost("A step to 24 megapixels, against one full decode", step / fullDecode, 0.25);

    const double firstOfTen = Time([&] { show.Open(library, ten); });
    ReportAtMost("The first picture of 100,000, against that of 10",
                 Time([&] { show.Open(library, huge); }) / firstOfTen, 3);
}

} // namespace tessaly::bench
