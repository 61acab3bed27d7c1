// The car archive at full size (the demo's large archive: about 100 MB and
// 1500 entries): reading the directory, deleting one carshape (read every
// entry, write the new archive safely), beside the physical floor of the same
// work, copying the file (read it all, write it all with the same safe write),
// and decoding the largest carshape object.
#include "veltrano/core/FileIO.h"
#include "veltrano/core/GameWriteTransaction.h"
#include "veltrano/core/Paths.h"
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/WadWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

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
    const LargeArchive& l = large();
    std::size_t removed = 0;
    for (auto _ : state) {
        WadArchive a = readWadDirectory(l.path);
        a.path = l.path;
        WadContents c = readWadContents(a);
        removed = removeWadEntries(c, [&](std::size_t i) {
            const std::string& n = a.lookupNames[i];
            return n.starts_with("car_ferrari_") || n.starts_with("ferrari_") || n.starts_with("hi_ferrari_");
        });
        benchmark::DoNotOptimize(rewriteArchive(l.out, c));
    }
    state.counters["removed"] = static_cast<double>(removed);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(l.path)));
}

// The same in a game-folder transaction: the untouched copy (made once),
// the journal written, flushed and removed around the rename.
void BM_DeleteCarshape_Transaction(benchmark::State& state) {
    const LargeArchive& l = large();
    for (auto _ : state) {
        WadArchive a = readWadDirectory(l.path);
        WadContents c = readWadContents(a);
        removeWadEntries(c, [&](std::size_t i) {
            const std::string& n = a.lookupNames[i];
            return n.starts_with("car_ferrari_") || n.starts_with("ferrari_") || n.starts_with("hi_ferrari_");
        });
        GameWriteTransaction tx(l.dir.string());
        benchmark::DoNotOptimize(rewriteArchive(tx, l.out, c));
        tx.commit();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(l.path)));
}

void BM_CopyFile(benchmark::State& state) {
    const LargeArchive& l = large();
    for (auto _ : state) {
        Bytes all = readFile(l.path);
        writeFileAtomic(l.out, all);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(fileSize(l.path)));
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
BENCHMARK(BM_RewriteDeletingOneCarshape)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DeleteCarshape_Transaction)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyFileUnsynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargestCarshape)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
