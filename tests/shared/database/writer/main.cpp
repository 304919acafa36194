// Replaces a picture's data by 4 MB of "n", and meets with an accident on the way.
//
//   <library> <picture id> kill <row changes>   is killed after so many changes
//   <library> <picture id> full <bytes>         finds the disk full at that file size, and prints its message
//   <library> <picture id> cut <bytes>          is killed by the write that would pass that file size

#include "resources/strings/general.h"
#include "shared/database/kv_pic_set.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

using namespace tessaly;

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5 || !LoadResourceLibrary(ids::AlbumProgramName))
        return 2;
    const QString& accident = arguments[3];
    rlim_t amount = arguments[4].toULongLong();

    const auto database = OpenDaoDatabase(arguments[1]);
    database->Execute("PRAGMA cache_size = 8"); // so that uncommitted pages reach the disk
    if (accident == "kill") {
        const auto countDown = [](void* left, int, const char*, const char*, sqlite3_int64) {
            if (--*static_cast<rlim_t*>(left) == 0)
                std::raise(SIGKILL);
        };
        sqlite3_update_hook(database->Handle(), countDown, &amount);
    } else {
        const rlimit limit{amount, amount};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(
            SIGXFSZ, accident == "full" ? SIG_IGN : +[](int) { std::raise(SIGKILL); });
    }

    CPicture picture;
    picture.Attach(QByteArray(64 * GetBlobSegmentSize(), 'n'), PicStorage::Lossless);
    if (CKVPicSet(*database).WriteBlob(arguments[2], BlobKind::Picture, {}, picture))
        return 0;
    std::puts(qPrintable(TakeComposedMessage().value_or(ComposedMessage{}).text));
    return 1;
}
