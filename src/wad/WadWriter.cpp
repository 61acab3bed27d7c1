#include "veltrano/wad/WadWriter.h"

#include "veltrano/core/PrintableText.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

WadContents readWadContents(const WadArchive& archive, const GameWriteTransaction* tx) {
    Bytes bytes = readFile(archive.path);
    if (tx) tx->applyPendingPatches(archive.path, bytes);
    auto file = std::make_shared<const Bytes>(std::move(bytes));
    // The file must still be the one the directory describes.
    WadArchive now = parseWadDirectory(*file, file->size(), archive.path);
    if (now.rawNames != archive.rawNames || now.entries != archive.entries)
        throw Error("The cars wad \"" + archive.path + "\" has changed since it was read; please import again");
    WadContents c;
    c.items.reserve(archive.size());
    for (std::size_t i = 0; i < archive.size(); ++i) {
        WadItem it;
        it.rawName = archive.rawNames[i];
        it.offset = archive.entries[i].offset;
        it.buffer = file;
        it.start = static_cast<std::size_t>(archive.entries[i].offset);
        it.size = static_cast<std::size_t>(archive.entries[i].size);
        c.items.push_back(std::move(it));
    }
    return c;
}

void appendWadEntry(WadContents& contents, const std::string& storedName, Bytes data) {
    std::int64_t grow = static_cast<std::int64_t>(kWadRecordSize) + static_cast<std::int64_t>(data.size());
    for (WadItem& it : contents.items) {
        std::int64_t moved = it.offset + grow;
        if (moved > std::numeric_limits<std::int32_t>::max()) throw Error("The cars wad would grow beyond 2 GB");
        it.offset = static_cast<std::int32_t>(moved);
    }
    WadItem n;
    n.rawName = wadRawName(storedName);
    n.size = data.size();
    n.buffer = std::make_shared<const Bytes>(std::move(data));
    n.offset = static_cast<std::int32_t>(kWadHeaderSize + kWadRecordSize * (contents.items.size() + 1));
    contents.items.push_back(std::move(n));
}

std::size_t removeWadEntries(WadContents& contents, const std::function<bool(std::size_t)>& doomed) {
    std::vector<bool> gone(contents.items.size());
    std::size_t removed = 0;
    for (std::size_t i = 0; i < gone.size(); ++i)
        if ((gone[i] = doomed(i))) ++removed;
    if (removed == 0) return 0;
    std::vector<WadItem> kept;
    kept.reserve(contents.items.size() - removed);
    for (std::size_t i = 0; i < contents.items.size(); ++i) {
        if (gone[i]) continue;
        WadItem it = contents.items[i];
        std::int64_t shift = static_cast<std::int64_t>(kWadRecordSize * removed);
        for (std::size_t j = 0; j < contents.items.size(); ++j)
            if (gone[j] && contents.items[j].offset < contents.items[i].offset)
                shift += static_cast<std::int64_t>(contents.items[j].size);
        it.offset = static_cast<std::int32_t>(it.offset - shift);
        kept.push_back(std::move(it));
    }
    contents.items = std::move(kept);
    return removed;
}

void checkWadLayout(const WadContents& contents, const std::string& path) {
    std::uint64_t dataStart = kWadHeaderSize + kWadRecordSize * contents.items.size();
    std::vector<const WadItem*> order;
    for (const WadItem& it : contents.items) {
        if (it.rawName.size() != kWadNameSize) throw Error("Cannot write the cars wad \"" + path + "\": a name field is not 128 bytes");
        if (it.offset < 0 || static_cast<std::uint64_t>(it.offset) < dataStart ||
            static_cast<std::uint64_t>(it.offset) + it.size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw Error("Cannot write the cars wad \"" + path + "\": \"" + printable(wadStoredName(it.rawName)) +
                        "\" would lie outside the data area");
        if (it.size) order.push_back(&it);
    }
    std::sort(order.begin(), order.end(), [](const WadItem* a, const WadItem* b) { return a->offset < b->offset; });
    for (std::size_t k = 1; k < order.size(); ++k)
        if (static_cast<std::uint64_t>(order[k - 1]->offset) + order[k - 1]->size > static_cast<std::uint64_t>(order[k]->offset))
            throw Error("Cannot write the cars wad \"" + path + "\": \"" + printable(wadStoredName(order[k - 1]->rawName)) +
                        "\" and \"" + printable(wadStoredName(order[k]->rawName)) + "\" would overlap");
}

Bytes buildWadFile(const WadContents& contents, const std::string& path) {
    checkWadLayout(contents, path);
    std::uint64_t end = kWadHeaderSize + kWadRecordSize * contents.items.size();
    for (const WadItem& it : contents.items) end = std::max<std::uint64_t>(end, static_cast<std::uint64_t>(it.offset) + it.size);
    Bytes out(static_cast<std::size_t>(end), 0);
    putU32(out, 0, static_cast<std::uint32_t>(contents.items.size()));
    std::size_t at = kWadHeaderSize;
    for (const WadItem& it : contents.items) {
        std::copy(it.rawName.begin(), it.rawName.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        putU32(out, at + kWadNameSize, static_cast<std::uint32_t>(it.offset));
        putU32(out, at + kWadNameSize + 4, static_cast<std::uint32_t>(it.size));
        at += kWadRecordSize;
    }
    for (const WadItem& it : contents.items) {
        auto d = it.data();
        std::copy(d.begin(), d.end(), out.begin() + it.offset);
    }
    return out;
}

Bytes wadDirectoryBytes(const WadContents& contents) {
    ByteWriter w;
    w.u32(static_cast<std::uint32_t>(contents.items.size()));
    for (const WadItem& it : contents.items) {
        for (char ch : it.rawName) w.u8(static_cast<std::uint8_t>(ch));
        w.i32(it.offset);
        w.i32(static_cast<std::int32_t>(it.size));
    }
    return std::move(w.data());
}

std::uint64_t writeWadFile(int fd, const WadContents& contents, const std::string& path) {
    checkWadLayout(contents, path);
    Bytes head = wadDirectoryBytes(contents);
    std::vector<const WadItem*> order;
    order.reserve(contents.items.size());
    for (const WadItem& it : contents.items) order.push_back(&it);
    std::sort(order.begin(), order.end(), [](const WadItem* a, const WadItem* b) { return a->offset < b->offset; });
    writeAllAt(fd, head.data(), head.size(), 0, path);
    std::uint64_t end = head.size();
    const Bytes zeros(4096, 0);
    for (const WadItem* it : order) {
        for (std::uint64_t gap = static_cast<std::uint64_t>(it->offset) - end; gap > 0;) {
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(gap, zeros.size()));
            writeAllAt(fd, zeros.data(), n, end, path);
            end += n;
            gap -= n;
        }
        writeAllAt(fd, it->data().data(), it->size, end, path);
        end = static_cast<std::uint64_t>(it->offset) + it->size;
    }
    return end;
}

WadArchive rewriteArchive(GameWriteTransaction& tx, const std::string& path, const WadContents& contents) {
    checkWadLayout(contents, path);
    std::uint64_t end = 0;
    tx.replace(path, [&](int fd, const std::string& name) { end = writeWadFile(fd, contents, name); });
    return parseWadDirectory(wadDirectoryBytes(contents), end, path);
}

WadArchive rewriteArchive(const std::string& path, const WadContents& contents) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    GameWriteTransaction tx(folder.empty() ? "." : folder, false);
    WadArchive a = rewriteArchive(tx, path, contents);
    tx.commit();
    return a;
}

void writeInPlace(GameWriteTransaction& tx, const WadArchive& archive, std::size_t entryIndex, std::uint64_t absoluteOffset,
                  std::span<const std::uint8_t> bytes) {
    if (entryIndex >= archive.size()) throw Error("No entry " + std::to_string(entryIndex) + " in the cars wad \"" + archive.path + "\"");
    const WadEntry& e = archive.entries[entryIndex];
    if (absoluteOffset < static_cast<std::uint64_t>(e.offset) ||
        absoluteOffset + bytes.size() > static_cast<std::uint64_t>(e.offset) + static_cast<std::uint64_t>(e.size))
        throw Error("Cannot write into the cars wad \"" + archive.path + "\": the bytes at offset " +
                    std::to_string(absoluteOffset) + " would leave entry \"" + archive.lookupNames[entryIndex] + "\"");
    tx.patch(archive.path, absoluteOffset, Bytes(bytes.begin(), bytes.end()));
}

} // namespace vt
