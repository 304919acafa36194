#pragma once

#include "plugins/netpublish/web_publish_settings.h"
#include "tests/album/fixture/open_album.h"

#include <QDir>

namespace tessaly::testkit {

/// What the user answers in the publishing wizard.
struct WebChoices {
    QString title = "Trip";
    QString description;
    WebLayout layout = WebLayout::OneLargePicture;
    int style = 0;
    bool addBorders = true;
    bool publishFtp = false;
    QString ftpAddress;
    QString ftpUser;
    QString ftpPassword;
    QString httpAddress;
    bool viewWithBrowser = false;
    bool makeShortcut = false;
};

/// The album "Trip" and the web plug-in, answered through its wizard.
class PublishAlbum : public OpenAlbum {
protected:
    PublishAlbum();

    void AddJpeg(const QString& name, QSize size = {64, 48}, const QString& description = {});
    void AddPng(const QString& name, QSize size);
    void AddBroken(const QString& name);

    /// Answers the wizard with `choices`, then runs the plug-in; the messages that it shows are answered in
    /// `messages`, which is left holding their texts.
    Result Publish(const WebChoices& choices, QStringList* messages = nullptr, int messageBoxes = 0);

    QString WebPath(const QString& name = {}) const { return m_web.filePath(name); }
    QStringList WebFiles() const { return m_web.entryList(QDir::Files, QDir::Name); }
    QString Page(const QString& name) const;
    /// Every address that the pages link or show, none of which may lead nowhere.
    void ExpectLinksResolve() const;

    QDir m_web;
};

} // namespace tessaly::testkit
