#include "tests/plugins/netpublish/publish_fixture.h"

#include "album/plugin_host/run_sites.h"
#include "shared/support/unique_files.h"
#include "tests/kit/pictures/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWizard>

namespace tessaly::testkit {
namespace {

const QString kWebPublish = "{65120083-FD1A-11D0-9475-00A02416ECC4}";

void Click(QDialog& wizard, const char* button)
{
    Child<QAbstractButton>(wizard, button).click();
}

void Answer(QDialog& wizard, const WebChoices& choices)
{
    Child<QLineEdit>(wizard, "title").setText(choices.title);
    Child<QPlainTextEdit>(wizard, "description").setPlainText(choices.description);
    const char* layouts[] = {"onePicture", "manyPictures", "indexPages"};
    Click(wizard, layouts[static_cast<int>(choices.layout)]);
    Child<QComboBox>(wizard, "style").setCurrentIndex(choices.style + 1);
    Child<QCheckBox>(wizard, "addBorders").setChecked(choices.addBorders);
    Child<QCheckBox>(wizard, "publishFtp").setChecked(choices.publishFtp);
    Child<QLineEdit>(wizard, "ftpAddress").setText(choices.ftpAddress);
    Child<QLineEdit>(wizard, "ftpUser").setText(choices.ftpUser);
    Child<QLineEdit>(wizard, "ftpPassword").setText(choices.ftpPassword);
    Child<QLineEdit>(wizard, "httpAddress").setText(choices.httpAddress);
    Child<QCheckBox>(wizard, "viewWithBrowser").setChecked(choices.viewWithBrowser);
    Child<QCheckBox>(wizard, "makeShortcut").setChecked(choices.makeShortcut);
    dynamic_cast<QWizard&>(wizard).button(QWizard::FinishButton)->click();
}

} // namespace

PublishAlbum::PublishAlbum() : m_web(CreateAlbumFolder("Trip").path + "Web/") {}

void PublishAlbum::AddJpeg(const QString& name, QSize size, const QString& description)
{
    static int seed = 0;
    m_library.AddPicture(m_albumId, PictureOfBytes(JpegBytes(PhotoBitmap(size, ++seed)), PicStorage::Jpeg),
                         {.name = name, .description = description});
}

void PublishAlbum::AddPng(const QString& name, QSize size)
{
    m_library.AddPicture(m_albumId, PictureOfBytes(PngBytes(PhotoBitmap(size)), PicStorage::Lossless),
                         {.name = name});
}

void PublishAlbum::AddBroken(const QString& name)
{
    m_library.AddPicture(m_albumId, PictureOfBytes("not a picture at all", PicStorage::Jpeg), {.name = name});
}

Result PublishAlbum::Publish(const WebChoices& choices, QStringList* messages, int messageBoxes)
{
    if (!m_doc.IsLoaded())
        Load(m_albumId);
    ExpectDialog([choices](QDialog& wizard) { Answer(wizard, choices); });
    for (int box = 0; box < messageBoxes; ++box)
        ExpectDialog([messages](QDialog& dialog) {
            messages->append(dynamic_cast<QMessageBox&>(dialog).text());
            dialog.accept();
        });
    return RunAlbumPlugIn(m_doc, nullptr, kWebPublish);
}

QString PublishAlbum::Page(const QString& name) const
{
    return QString::fromUtf8(ReadFile(WebPath(name)));
}

void PublishAlbum::ExpectLinksResolve() const
{
    static const QRegularExpression address(R"re((?:href|src|background)="([^"]*)")re");
    for (const QString& page : m_web.entryList({"*.html"}, QDir::Files)) {
        const QString text = Page(page);
        EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n"))) << page.toStdString();
        for (const auto& match : address.globalMatch(text)) {
            const QString target = match.captured(1);
            if (!target.startsWith("https://")) {
                EXPECT_TRUE(QFileInfo(WebPath(target)).isFile())
                    << page.toStdString() << " links " << target.toStdString();
            }
        }
    }
}

} // namespace tessaly::testkit
