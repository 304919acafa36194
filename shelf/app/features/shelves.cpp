#include "resources/strings/library_app.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "shelf/app/features/features.h"
#include "shelf/operations/shelf_commands.h"

namespace tessaly {
namespace {

void RemoveCurrentShelf(CShelfDoc& doc)
{
    ShelfList& shelves = doc.Shelves();
    const CShelfItem shelf = *shelves.At(shelves.IndexOf(doc.CurrentShelfId()));
    if (Ask({.text = FormatString(ids::ConfirmRemoveShelf, {shelf.name})}) == QMessageBox::Yes)
        shelves.DeleteShelf(shelf.id);
}

} // namespace

void BindShelfCommands(const LibraryContext& context)
{
    namespace menu = menus::library;
    CShelfDoc& doc = context.doc;
    const auto isStoredShelf = [&] { return !doc.CurrentShelfId().isEmpty(); };

    context.commands.Bind(menu::NewShelf, {.run = [&] { OnNewShelf(doc, &context.window); },
                                           .enabled = [&] { return doc.IsOpen(); }});
    context.commands.Bind(menu::RenameShelf,
                          {.run = [&] { RenameShelf(doc, QString(doc.CurrentShelfId()), &context.window); },
                           .enabled = isStoredShelf});
    context.commands.Bind(menu::RemoveShelf,
                          {.run = [&] { RemoveCurrentShelf(doc); }, .enabled = isStoredShelf});
}

} // namespace tessaly
