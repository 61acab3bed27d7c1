// The car archive at full size (the demo's large archive: about 100 MB and
// 1500 entries): reading the directory, deleting one carshape (read every
// entry, write the new archive safely), beside the physical floor of the same
// work, copying the file (read it all, write it all with the same safe write),
// and decoding the largest carshape object. The delete and the copy also run
// on archives of 6000 and 12000 entries (the large archive's entries repeated
// under other names), and the delete reports its peak memory, measured in a
// child process, as peak_MiB. The first delete of an installation, which
// also keeps the untouched copy of the archive, is measured on its own.
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/Paths.h"
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/WadExtract.h"
#include "veltrano/wad/WadWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace vt;

// The large demo archive, written once per run into a temporary folder.
struct LargeArchive {
    std::filesystem::path dir;
    std::string path, out;
    LargeArchive() {
        dir = std::filesystem::temp_directory_path() / ("veltrano-wad-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeDemoCarsWad(dir.string(), true);
        path = (dir / "cars.wad").string();
        out = (dir / "out.wad").string();
    }
    ~LargeArchive() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

LargeArchive& large() {
    static LargeArchive a;
    return a;
}

// The archive with the given number of entries: the large archive itself, or
// its entries repeated under other names ("r1_...") until the count is reached.
const std::string& archiveOf(std::size_t entries) {
    static std::map<std::size_t, std::string> made;
    auto it = made.find(entries);
    if (it != made.end()) return it->second;
    const LargeArchive& l = large();
    WadArchive a = readWadDirectory(l.path);
    if (entries <= a.size()) return made[entries] = l.path;
    WadContents base = readWadContents(a);
    WadContents c;
    std::int64_t at = static_cast<std::int64_t>(kWadHeaderSize + kWadRecordSize * entries);
    for (std::size_t i = 0; i < entries; ++i) {
        WadItem item = base.items[i % base.items.size()];
        std::size_t round = i / base.items.size();
        if (round > 0) item.rawName = wadRawName("cars\\r" + std::to_string(round) + "_" + wadStoredName(item.rawName).substr(5));
        item.offset = static_cast<std::int32_t>(at);
        at += static_cast<std::int64_t>(item.size);
        c.items.push_back(std::move(item));
    }
    std::string path = (l.dir / ("cars" + std::to_string(entries) + ".wad")).string();
    rewriteArchive(path, c);
    return made[entries] = path;
}

// Deletes the Ferrari carshape's files from the archive at path, writing the
// result to out.
std::size_t deleteFerrari(const std::string& path, const std::string& out) {
    WadArchive a = readWadDirectory(path);
    WadContents c = readWadContents(a);
    std::size_t removed = removeWadEntries(c, [&](std::size_t i) {
        const std::string& n = a.lookupNames[i];
        return n.starts_with("car_ferrari_") || n.starts_with("ferrari_") || n.starts_with("hi_ferrari_");
    });
    benchmark::DoNotOptimize(rewriteArchive(out, c));
    return removed;
}

// The peak resident memory (MiB) of one delete, run in a child process,
// above what the child held when it started.
double peakMemoryOfDelete(const std::string& path, const std::string& out) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        long pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            long size = 0;
            if (std::fscanf(f, "%ld %ld", &size, &pages) != 2) pages = 0;
            std::fclose(f);
        }
        double startMiB = static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
        deleteFerrari(path, out);
        rusage ru{};
        ::getrusage(RUSAGE_SELF, &ru);
        double peak = static_cast<double>(ru.ru_maxrss) / 1024.0 - startMiB;
        if (::write(fds[1], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    double peak = -1;
    if (::read(fds[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) peak = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return peak;
}

void BM_ReadDirectory(benchmark::State& state) {
    const std::string& path = large().path;
    std::size_t entries = 0;
    for (auto _ : state) {
        WadArchive a = readWadDirectory(path);
        entries = a.size();
        benchmark::DoNotOptimize(a);
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_RewriteDeletingOneCarshape(benchmark::State& state) {
    const std::string& path = archiveOf(static_cast<std::size_t>(state.range(0)));
    const std::string out = large().out;
    // Measured first, before the timed deletes have grown this process's heap.
    double peak = peakMemoryOfDelete(path, out);
    std::size_t removed = 0;
    for (auto _ : state) removed = deleteFerrari(path, out);
    state.counters["removed"] = static_cast<double>(removed);
    state.counters["peak_MiB"] = peak;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(path)));
}

// Removes the Ferrari carshape's entries from the archive at `from`, written
// to the bench's archive in one transaction.
void deleteFerrariInTransaction(const LargeArchive& l, const std::string& from) {
    WadArchive a = readWadDirectory(from);
    WadContents c = readWadContents(a);
    removeWadEntries(c, [&](std::size_t i) {
        const std::string& n = a.lookupNames[i];
        return n.starts_with("car_ferrari_") || n.starts_with("ferrari_") || n.starts_with("hi_ferrari_");
    });
    GameWriteTransaction tx(l.dir.string());
    benchmark::DoNotOptimize(rewriteArchive(tx, l.out, c));
    tx.commit();
}

// The same in a game-folder transaction: the untouched copy (made once),
// the journal written, flushed and removed around the rename.
void BM_DeleteCarshape_Transaction(benchmark::State& state) {
    const LargeArchive& l = large();
    const std::string& path = archiveOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        deleteFerrariInTransaction(l, path);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(path)));
}

// The first delete of an installation: no untouched copy stands yet, so
// the transaction keeps the archive it replaces as "out.wad.original".
void BM_FirstDeleteCarshape_Transaction(benchmark::State& state) {
    const LargeArchive& l = large();
    const std::string& path = archiveOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(l.out + ".original");
        std::filesystem::copy_file(path, l.out, std::filesystem::copy_options::overwrite_existing);
        ::sync();
        state.ResumeTiming();
        deleteFerrariInTransaction(l, l.out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(path)));
}

void BM_CopyFile(benchmark::State& state) {
    const std::string& path = archiveOf(static_cast<std::size_t>(state.range(0)));
    const std::string out = large().out;
    for (auto _ : state) {
        Bytes all = readFile(path);
        writeFileAtomic(out, all);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(path)));
}

// For information: the same copy without waiting for the disk.
void BM_CopyFileUnsynced(benchmark::State& state) {
    const LargeArchive& l = large();
    for (auto _ : state) {
        Bytes all = readFile(l.path);
        std::ofstream(l.out, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
    }
}

// Extracting every entry of the large archive into a folder (what
// "veltrano-cli wad extract FILE DIR" does), beside the floor of copying the
// extracted tree with std::filesystem (what "cp -r" does).
void BM_ExtractWholeArchive(benchmark::State& state) {
    const LargeArchive& l = large();
    std::string dir = (l.dir / "extracted").string();
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        written = extractWadArchive(l.path, dir).written;
    }
    state.counters["entries"] = static_cast<double>(written);
}

void BM_FloorCopyExtractedTree(benchmark::State& state) {
    const LargeArchive& l = large();
    std::string tree = (l.dir / "tree").string(), copy = (l.dir / "tree-copy").string();
    std::filesystem::remove_all(tree);
    extractWadArchive(l.path, tree);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(copy);
        state.ResumeTiming();
        std::filesystem::copy(tree, copy, std::filesystem::copy_options::recursive);
    }
}

void BM_DecodeLargestCarshape(benchmark::State& state) {
    const LargeArchive& l = large();
    WadArchive a = readWadDirectory(l.path);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.lookupNames[i].ends_with(".gp4") && a.entries[i].size > a.entries[largest].size) largest = i;
    WadEntryData e = a.openEntryAt(largest);
    std::size_t faces = 0;
    for (auto _ : state) {
        CarshapeMesh m = decodeCarshape(e.bytes, e.source);
        faces = 0;
        for (const auto& p : m.meshes) faces += p.faces.size();
        benchmark::DoNotOptimize(m);
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(e.bytes.size()));
}

BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteDeletingOneCarshape)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(1500)->Arg(6000)->Arg(12000);
BENCHMARK(BM_DeleteCarshape_Transaction)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(1500)->Arg(6000)->Arg(12000);
BENCHMARK(BM_FirstDeleteCarshape_Transaction)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(1500)->Arg(6000)->Arg(12000);
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(1500)->Arg(6000)->Arg(12000);
BENCHMARK(BM_CopyFileUnsynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractWholeArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCopyExtractedTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargestCarshape)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
