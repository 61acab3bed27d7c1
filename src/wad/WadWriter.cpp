/*
 * Builds and writes cars wad archives from a list of WadItems, each holding its new offset and the
 * bytes behind it, kept either in a shared buffer or as a range of an open WadSource.
 * readWadContents turns a WadArchive into such a list after checking that the file still matches
 * it, and folds in bytes the transaction will patch. appendWadEntry and removeWadEntries edit the
 * list and fix every offset, while checkWadLayout refuses lists that would not form a valid
 * directory. rewriteArchive streams the result through a GameWriteTransaction; writeInPlace
 * instead queues a patch inside one entry.
 */
#include "veltrano/wad/WadWriter.h"

#include "veltrano/core/FaultSeam.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {
[[noreturn]] void readFailed(const std::string& path, int err) {
    throw FileError("Cannot read file \"" + path + "\": " + systemReason(err));
}

[[noreturn]] void endedEarly(const std::string& path, std::uint64_t offset) {
    throw FileError("Cannot read file \"" + path + "\": the file ends before offset " + std::to_string(offset));
}

// Reads exactly n bytes at offset, or fails naming the file.
void readAllAt(int fd, std::uint8_t* to, std::size_t n, std::uint64_t offset, const std::string& path) {
    // pread leaves the descriptor's position alone; a zero return means the file ends early, and
    // the reported offset is where the read should have ended.
    while (n > 0) {
        ssize_t r = ::pread(fd, to, n, static_cast<off_t>(offset));
        if (r < 0) {
            if (errno == EINTR) continue;
            readFailed(path, errno);
        }
        if (r == 0) endedEarly(path, offset + n);
        to += r;
        n -= static_cast<std::size_t>(r);
        offset += static_cast<std::uint64_t>(r);
    }
}
} // namespace

WadSource::~WadSource() {
    if (fd >= 0) ::close(fd);
}

Bytes WadItem::bytes() const {
    // A buffered item is the slice [start, start + size) of its buffer; a file item is read from
    // its source at start, and an empty one reads nothing.
    if (buffer) return Bytes(buffer->begin() + static_cast<std::ptrdiff_t>(start),
                             buffer->begin() + static_cast<std::ptrdiff_t>(start + size));
    Bytes b(size);
    if (size) readAllAt(file->fd, b.data(), size, start, file->path);
    return b;
}

std::shared_ptr<const WadSource> openWadSource(const std::string& path) {
    auto src = std::make_shared<WadSource>();
    src->path = path;
    src->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (src->fd < 0) throw FileError("Cannot open file \"" + path + "\": " + systemReason(errno));
    struct stat st {};
    if (::fstat(src->fd, &st) != 0) readFailed(path, errno);
    src->size = static_cast<std::uint64_t>(st.st_size);
    return src;
}

WadContents readWadContents(const WadArchive& archive, const GameWriteTransaction* tx) {
    std::shared_ptr<const WadSource> src = openWadSource(archive.path);
    // The file must still be the one the directory describes.
    auto changed = [&] {
        return Error("The cars wad \"" + archive.path + "\" has changed since it was read; please import again");
    };
    // The directory's length follows from the archive's entry count. A file now shorter than that,
    // one whose directory no longer parses, or one whose names or entries differ in any way counts
    // as changed; entry data itself is not compared.
    std::uint64_t dirSize = kWadHeaderSize + kWadRecordSize * static_cast<std::uint64_t>(archive.size());
    if (dirSize > src->size) throw changed();
    Bytes head(static_cast<std::size_t>(dirSize));
    readAllAt(src->fd, head.data(), head.size(), 0, archive.path);
    WadArchive now;
    try {
        now = parseWadDirectory(head, src->size, archive.path);
    } catch (const Error&) {
        throw changed();
    }
    if (now.rawNames != archive.rawNames || now.entries != archive.entries) throw changed();
    WadContents c;
    c.items.reserve(archive.size());
    for (std::size_t i = 0; i < archive.size(); ++i) {
        WadItem it;
        it.rawName = archive.rawNames[i];
        // offset is where the entry will lie in the new archive and is moved by appendWadEntry and
        // removeWadEntries; start is where its bytes sit in their source.
        it.offset = archive.entries[i].offset;
        it.file = src;
        it.start = static_cast<std::size_t>(archive.entries[i].offset);
        it.size = static_cast<std::size_t>(archive.entries[i].size);
        c.items.push_back(std::move(it));
    }
    if (tx) {
        // Entries that bytes written in place by this command's transaction
        // fall in are taken into memory with those bytes in them.
        for (const auto& [offset, bytes] : tx->pendingPatches(archive.path))
            for (WadItem& it : c.items) {
                std::uint64_t start = static_cast<std::uint64_t>(it.offset), end = start + it.size;
                // Only a patch lying wholly inside one item is applied; writeInPlace refuses any
                // other.
                if (offset < start || offset + bytes.size() > end) continue;
                if (!it.buffer) {
                    it.buffer = std::make_shared<const Bytes>(it.bytes());
                    it.file.reset();
                    it.start = 0;
                }
                // The buffer is shared and const, so each patch copies it and swaps the copy in;
                // any other holder of the old buffer still sees it unpatched.
                Bytes patched = *it.buffer;
                std::copy(bytes.begin(), bytes.end(), patched.begin() + static_cast<std::ptrdiff_t>(it.start + (offset - start)));
                it.buffer = std::make_shared<const Bytes>(std::move(patched));
            }
    }
    return c;
}

void appendWadEntry(WadContents& contents, const std::string& storedName, Bytes data) {
    // The directory grows by one record, and the new data goes straight after it, ahead of all old
    // data, so every old offset grows by one record plus the data size: with two items and records
    // of R bytes, the new data lands at header + 3R.
    std::int64_t grow = static_cast<std::int64_t>(kWadRecordSize) + static_cast<std::int64_t>(data.size());
    for (WadItem& it : contents.items) {
        std::int64_t moved = it.offset + grow;
        // A record cannot hold an offset beyond the signed 32-bit maximum, so the append is
        // refused.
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
    // The removed entries by data offset, with the running total of their sizes.
    std::vector<std::pair<std::int64_t, std::int64_t>> removedByOffset; // offset, size
    for (std::size_t i = 0; i < gone.size(); ++i)
        if ((gone[i] = doomed(i)))
            removedByOffset.emplace_back(contents.items[i].offset, static_cast<std::int64_t>(contents.items[i].size));
    std::size_t removed = removedByOffset.size();
    if (removed == 0) return 0;
    std::sort(removedByOffset.begin(), removedByOffset.end());
    std::vector<std::int64_t> sizeBefore(removed + 1, 0); // sizeBefore[k]: the first k removed entries' sizes
    for (std::size_t k = 0; k < removed; ++k) sizeBefore[k + 1] = sizeBefore[k] + removedByOffset[k].second;
    std::vector<WadItem> kept;
    kept.reserve(contents.items.size() - removed);
    const std::int64_t records = static_cast<std::int64_t>(kWadRecordSize * removed);
    for (std::size_t i = 0; i < contents.items.size(); ++i) {
        if (gone[i]) continue;
        WadItem& it = contents.items[i];
        // Every removed entry whose data lay before this one's moves it down.
        auto before = std::lower_bound(removedByOffset.begin(), removedByOffset.end(), it.offset,
                                       [](const auto& r, std::int64_t off) { return r.first < off; });
        // Each kept item moves down one record per removed entry, plus the sizes of removed
        // entries starting strictly before it: removing 100 bytes at 500 and 40 at 900 moves an
        // item at 1000 by 2R + 140, one at 700 by 2R + 100, and one at 300 by 2R.
        std::int64_t shift = records + sizeBefore[static_cast<std::size_t>(before - removedByOffset.begin())];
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
            throw Error("Cannot write the cars wad \"" + path + "\": \"" + wadShownName(it.rawName) +
                        "\" would lie outside the data area");
        if (it.size) order.push_back(&it);
    }
    std::sort(order.begin(), order.end(), [](const WadItem* a, const WadItem* b) { return a->offset < b->offset; });
    // After sorting by offset, checking neighbours is enough: if any two non-empty items
    // overlapped, some adjacent pair would too. Empty items are left out, so they may sit anywhere
    // in the data area.
    for (std::size_t k = 1; k < order.size(); ++k)
        if (static_cast<std::uint64_t>(order[k - 1]->offset) + order[k - 1]->size > static_cast<std::uint64_t>(order[k]->offset))
            throw Error("Cannot write the cars wad \"" + path + "\": \"" + wadShownName(order[k - 1]->rawName) +
                        "\" and \"" + wadShownName(order[k]->rawName) + "\" would overlap");
}

Bytes buildWadFile(const WadContents& contents, const std::string& path) {
    checkWadLayout(contents, path);
    // The file's length is the directory's end or the farthest item end, whichever is larger;
    // bytes that no item covers stay zero.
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
        Bytes d = it.bytes();
        std::copy(d.begin(), d.end(), out.begin() + it.offset);
    }
    return out;
}

namespace {
[[noreturn]] void writeFailed(const std::string& path, int err) {
    throw FileError("Cannot write file \"" + path + "\": " + systemReason(err));
}

// Writes all of the buffer at the file's current end, or fails.
void writeAll(int fd, const std::uint8_t* data, std::size_t n, const std::string& path) {
    while (n > 0) {
        if (int err = faultseam::faultPoint(faultseam::Op::Write)) writeFailed(path, err);
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            writeFailed(path, errno);
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
}
} // namespace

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

void copyWadBytes(const WadSource& from, std::uint64_t offset, std::uint64_t n, int outFd, const std::string& path) {
    // A range reaching past the size taken at open is refused before any byte is written.
    if (offset + n > from.size) endedEarly(from.path, offset + n);
    if (int err = faultseam::faultPoint(faultseam::Op::Write)) writeFailed(path, err);
    auto in = static_cast<loff_t>(offset);
    // The flags are static: once a call is missing from the system (ENOSYS), it is never tried
    // again in this process; the other listed errors fall back for this call only.
    static bool noCopyFileRange = false, noSendfile = false;
    while (n > 0 && !noCopyFileRange) {
        // With no output offset, copy_file_range writes at outFd's current position and advances
        // in, so a fallback part way through resumes at the first byte not yet copied.
        ssize_t c = ::copy_file_range(from.fd, &in, outFd, nullptr, static_cast<std::size_t>(std::min<std::uint64_t>(n, 1ull << 30)), 0);
        if (c < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF) {
                noCopyFileRange = errno == ENOSYS;
                break;
            }
            writeFailed(path, errno);
        }
        if (c == 0) endedEarly(from.path, static_cast<std::uint64_t>(in) + n);
        n -= static_cast<std::uint64_t>(c);
    }
    while (n > 0 && !noSendfile) {
        // sendfile moves its own offset, which is carried back into in for the next pass and for
        // the buffered copy below.
        off_t off = static_cast<off_t>(in);
        ssize_t c = ::sendfile(outFd, from.fd, &off, static_cast<std::size_t>(std::min<std::uint64_t>(n, 1ull << 30)));
        if (c < 0) {
            if (errno == EINTR) continue;
            if (errno == ENOSYS || errno == EINVAL) {
                noSendfile = errno == ENOSYS;
                break;
            }
            writeFailed(path, errno);
        }
        if (c == 0) endedEarly(from.path, static_cast<std::uint64_t>(off) + n);
        in = static_cast<loff_t>(off);
        n -= static_cast<std::uint64_t>(c);
    }
    if (n == 0) return;
    // The last resort reads and writes through a buffer of at most 1 MiB, smaller when fewer bytes
    // remain.
    constexpr std::size_t kBuffer = 1u << 20;
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(std::min<std::uint64_t>(n, kBuffer)));
    while (n > 0) {
        std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, buf.size()));
        readAllAt(from.fd, buf.data(), k, static_cast<std::uint64_t>(in), from.path);
        writeAll(outFd, buf.data(), k, path);
        in += static_cast<loff_t>(k);
        n -= k;
    }
}

std::uint64_t writeArchiveContent(int outFd, const WadContents& contents, const std::string& path) {
    Bytes head = wadDirectoryBytes(contents);
    // Data goes out strictly in offset order after the directory, with gaps zero-filled; each
    // item's bytes land at its offset only because writes are sequential and the layout has no
    // overlaps.
    std::vector<const WadItem*> order;
    order.reserve(contents.items.size());
    for (const WadItem& it : contents.items)
        if (it.size) order.push_back(&it);
    std::sort(order.begin(), order.end(), [](const WadItem* a, const WadItem* b) { return a->offset < b->offset; });

    writeAll(outFd, head.data(), head.size(), path);
    std::uint64_t end = head.size();
    // Entries that follow each other both in their file and in the new
    // archive go out as one copy: after a removal that is most of them.
    const WadSource* runFile = nullptr;
    std::uint64_t runStart = 0, runSize = 0;
    auto flush = [&] {
        if (runSize) copyWadBytes(*runFile, runStart, runSize, outFd, path);
        runFile = nullptr;
        runSize = 0;
    };
    const Bytes zeros(4096, 0);
    for (const WadItem* it : order) {
        auto at = static_cast<std::uint64_t>(it->offset);
        if (at > end) {
            flush();
            for (std::uint64_t gap = at - end; gap > 0;) {
                std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(gap, zeros.size()));
                writeAll(outFd, zeros.data(), n, path);
                gap -= n;
            }
        }
        if (it->buffer) {
            flush();
            writeAll(outFd, it->data().data(), it->size, path);
        } else if (runFile == it->file.get() && runStart + runSize == it->start) {
            runSize += it->size;
        } else {
            flush();
            runFile = it->file.get();
            runStart = it->start;
            runSize = it->size;
        }
        end = at + it->size;
    }
    flush();
    // The returned end is the new file's length: the last item's end, or the directory's end if no
    // item has data.
    return end;
}

WadArchive rewriteArchive(GameWriteTransaction& tx, const std::string& path, const WadContents& contents) {
    // The layout check comes first because writeArchiveContent writes sequentially and would
    // misplace overlapping items rather than refuse them.
    checkWadLayout(contents, path);
    std::uint64_t end = 0;
    tx.replace(path, [&](int fd, const std::string& name) { end = writeArchiveContent(fd, contents, name); });
    // The returned directory is parsed from the bytes just written, with the written length as the
    // file size, so the file is not read again, yet every directory check still runs.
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
    // Offsets are absolute in the file: 12 bytes at the entry's offset + 20, in an entry of 24
    // bytes, are refused because 32 > 24.
    if (absoluteOffset < static_cast<std::uint64_t>(e.offset) ||
        absoluteOffset + bytes.size() > static_cast<std::uint64_t>(e.offset) + static_cast<std::uint64_t>(e.size))
        throw Error("Cannot write into the cars wad \"" + archive.path + "\": the bytes at offset " +
                    std::to_string(absoluteOffset) + " would leave entry \"" + wadShownName(archive.rawNames[entryIndex]) + "\"");
    // The bytes are only queued in the transaction; a later readWadContents given the same
    // transaction sees them through pendingPatches.
    tx.patch(archive.path, absoluteOffset, Bytes(bytes.begin(), bytes.end()));
}

} // namespace vt
