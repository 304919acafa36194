#include "album/plugin_host/run_sites.h"
#include "bench/kit/kit.h"
#include "shared/support/profile.h"
#include "shared/support/unique_files.h"
#include "tests/kit/library/test_library.h"

#include <QTemporaryDir>
#include <QWizard>

namespace tessaly::bench {
namespace {

using testkit::HomePath;

constexpr char kSearchFiles[] = "{62DDE403-68EA-11D1-9276-0020AFE3318F}";
constexpr char kExport[] = "{65120081-FD1A-11D0-9475-00A02416ECC4}";
constexpr int kRuns = 3;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("The plug-in did not do its work.");
}

/// Says Yes to All, finishes wizards and closes messages, as soon as they appear.
class Agreeing : public QObject {
public:
    Agreeing() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (object->objectName() == "yesToAll")
            QMetaObject::invokeMethod(object, "click", Qt::QueuedConnection);
        else if (qobject_cast<QWizard*>(object) || qobject_cast<QMessageBox*>(object))
            QMetaObject::invokeMethod(object, "accept", Qt::QueuedConnection);
        return false;
    }
};

/// An empty album in a library of its own.
struct Album {
    Album() { Require(doc.OpenDatabase(library.Path()) && doc.LoadAlbum(library.AddAlbum("Benchmark"))); }

    void Search(const QString& startDir, int expectedCount)
    {
        Require(RunQueuedPlugIn(doc, nullptr, kSearchFiles, {{"StartDir", startDir}}) == S_OK &&
                doc.Pictures().Count() == expectedCount);
    }

    QTemporaryDir folder;
    testkit::TestLibrary library{folder.filePath("Tessaly.mdb")};
    CAlbumDoc doc;
};

/// A new folder of links to the files.
QString FolderOf(const QStringList& files, const QString& name)
{
    const QDir folder(HomePath(name));
    folder.mkpath(".");
    for (const QString& file : files)
        QFile::link(file, folder.filePath(QFileInfo(file).fileName()));
    return folder.path();
}

void MeasureImport()
{
    constexpr int kCount = 96;
    const QStringList photographs = Photographs(kCount);
    const QString folder = FolderOf(photographs, "import");
    const QString script =
        R"(printf '%s\0' "$@" | xargs -0 -P 8 -n 12 vipsthumbnail -s 200x143 -o "$HOME/%s.jpg")";
    const double reference = TimeCommand("sh", QStringList{"-c", script, "sh"} + photographs);
    Report("Eight vipsthumbnail processes on 96 photographs", reference, "s");

    std::optional<Album> album;
    const double time = Time([&] { album->Search(folder, kCount); }, kRuns, [&] { album.emplace(); });
    ReportAtMost("Search for Files, against that", time / reference, 1.2);
}

void MeasureResynchronising()
{
    constexpr int kFolders = 100;
    constexpr int kFilesInEach = 500;
    const QByteArray picture = testkit::JpegPicture({8, 8}).Data();
    const QString tree = HomePath("tree");
    constexpr int kCount = kFolders * kFilesInEach;
    for (int index = 0; index < kCount; ++index)
        testkit::WriteFile(QString("%1/%2/%3.jpg").arg(tree).arg(index / kFilesInEach).arg(index), picture);
    Album album;
    const auto search = [&] { album.Search(tree, kCount); };
    Report("Importing 50,000 tiny files with thumbnails", Time(search, 1), "s");

    const double reference = TimeCommand("find", {tree, "-type", "f", "-printf", "%T@\n"});
    Report("find with a stat of each of 50,000 files", reference, "s");
    ReportAtMost("Resynchronising them, against that", Time(search) / reference, 5);

    Require(QDir(tree).removeRecursively() && QDir().mkpath(tree + "/other"));
    Report("Removing them once their files are gone", Time([&] { album.Search(tree, 0); }, 1), "s");
}

void MeasureExport()
{
    constexpr int kCount = 8;
    const QStringList photographs = Photographs(kCount);
    Album album;
    album.Search(FolderOf(photographs, "export"), kCount);
    QDir output(CreateAlbumFolder(album.doc.Album().name).path);

    const double reference =
        TimeCommand("mogrify", QStringList{"-path", output.path(), "-format", "bmp"} + photographs, 1);
    Report("mogrify making BMP files of 8 photographs", reference, "s");

    constexpr int kConvert = 2; // the format is BMP by default
    ProfileOf("File Export").WriteInt("Settings", "ExportType", kConvert);
    const double time = Time([&] { Require(RunAlbumPlugIn(album.doc, nullptr, kExport) == S_OK); }, kRuns,
                             [&] { output.removeRecursively(); });
    ReportAtMost("Exporting them so, against that", time / reference, 1);
}

} // namespace

void RunBenchmarks()
{
    const Agreeing user;
    MeasureResynchronising();
    MeasureExport();
    MeasureImport();
}

} // namespace tessaly::bench
