// The seeded sweep of the blob field: a hundred seeds (by default) of drops, merges,
// shrinks and rainbow blobs, with the field's bookkeeping checked after every frame (see
// game/blobs/SoftBodySweep.h for what must hold). Prints one line per seed and the totals;
// exits 1 when any seed broke an invariant.
//
//   build/release/bench/BlobSweep [--seeds N] [--first S] [--frames F] [--shrink-every K]
//                                 [--rainbow-every R] [--fps FPS] [--drops D] [--max-step M]
//                                 [--height H] [-j JOBS]
//
// Each seed runs in a child process of its own (the engine holds one app per process),
// JOBS at a time. Also counted: frames of the last 200 of a seed that allocated.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/blobs/SoftBodySweep.h"
#include "support/AllocCounter.h"

namespace {

// The defaults apply to any option not given. RunChild copies these values into the sweep's
// options; seeds, first and jobs steer the parent's loop in main.
struct Args {
    int seeds = 100;
    std::uint64_t first = 1;
    int frames = 3000;
    int shrinkEvery = 150;
    int rainbowEvery = 200;
    float fps = 60;
    int drops = 40;
    int maxStep = 4;
    float height = 60;
    int jobs = 4;
};

// Takes the arguments in pairs of name and value, so a repeated option keeps its last value. Exits
// with 2 on bad usage, which stays distinct from main's 1 for a broken invariant.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const char* v = argv[i + 1];
        if (k == "--seeds") a.seeds = std::atoi(v);
        else if (k == "--first") a.first = std::strtoull(v, nullptr, 10);
        else if (k == "--frames") a.frames = std::atoi(v);
        else if (k == "--shrink-every") a.shrinkEvery = std::atoi(v);
        else if (k == "--rainbow-every") a.rainbowEvery = std::atoi(v);
        else if (k == "--fps") a.fps = static_cast<float>(std::atof(v));
        else if (k == "--drops") a.drops = std::atoi(v);
        else if (k == "--max-step") a.maxStep = std::atoi(v);
        else if (k == "--height") a.height = static_cast<float>(std::atof(v));
        else if (k == "-j") a.jobs = std::atoi(v);
        else {
            std::fprintf(stderr, "BlobSweep: unknown option %s (see the head of bench/BlobSweep.cpp)\n", k.c_str());
            std::exit(2);
        }
    }
    // atoi gives 0 for text that is no number, so such a value for seeds, frames or -j ends here
    // too. RunChild divides by fps, and main needs at least one job to have a child to wait for.
    if (a.seeds < 1 || a.frames < 1 || a.jobs < 1 || a.fps <= 0) {
        std::fprintf(stderr, "BlobSweep: seeds, frames, -j and fps must be positive\n");
        std::exit(2);
    }
    return a;
}

// What a child sends back: "key value" lines, failures as "fail <frames> <invariant>".
std::string Encode(const SoftBodySweepResult& r, int allocatingFrames) {
    // Decode reads this text back by key. An invariant's name may hold spaces, so it goes last on
    // its line, after the frame count.
    std::ostringstream s;
    s << "blobs " << r.blobs << "\nparticles " << r.particles << "\nmerges " << r.merges << "\nshrinks " << r.shrinks
      << "\nrainbows " << r.rainbows << "\nfailedFrames " << r.failedFrames << "\nallocating " << allocatingFrames
      << "\ninsideAtEnd " << r.particlesInsideNow << "\n";
    for (const auto& [kind, n] : r.failures) s << "fail " << n << " " << kind << "\n";
    if (!r.firstFailure.empty()) s << "first " << r.firstFailure << "\n";
    return s.str();
}

struct SeedFigures {
    std::uint64_t seed = 0;
    // Keyed by the names Encode writes; a child that ended before writing leaves no keys here.
    std::map<std::string, long> n;
    std::map<std::string, int> failures;
    std::string first;
};

// Reads one key at a time, so the order of the lines does not matter, and empty text gives empty
// maps.
SeedFigures Decode(std::uint64_t seed, const std::string& text) {
    SeedFigures f;
    f.seed = seed;
    std::istringstream in(text);
    std::string key;
    while (in >> key) {
        if (key == "fail") {
            // std::ws eats the space after the count, so getline starts at the name: "fail 7 a b"
            // becomes failures["a b"] = 7.
            int frames = 0;
            in >> frames >> std::ws;
            std::string kind;
            std::getline(in, kind);
            f.failures[kind] = frames;
        } else if (key == "first") {
            std::getline(in >> std::ws, f.first);
        } else {
            in >> f.n[key];
        }
    }
    return f;
}

// Runs in the forked child. The two hooks share `before` and `allocating` by reference, so both
// locals must outlive the call to Run.
std::string RunChild(const Args& a, std::uint64_t seed) {
    SoftBodySweepOptions o;
    o.seed = seed;
    o.frames = a.frames;
    o.shrinkEvery = a.shrinkEvery;
    o.rainbowEvery = a.rainbowEvery;
    o.frameTime = 1.0f / a.fps;
    o.drops = a.drops;
    o.maxStep = a.maxStep;
    o.tubeHeight = a.height;
    std::uint64_t before = 0;
    int allocating = 0;
    o.beforeFrame = [&](std::int32_t) { before = blob::bench::AllocationCount(); };
    o.afterFrame = [&](std::int32_t frame) {
        // With 3000 frames this counts from frame 2801 on; with 200 or fewer the bound is zero or
        // below. A frame counts once, however many allocations it made.
        if (frame > a.frames - 200 && blob::bench::AllocationCount() != before) ++allocating;
    };
    return Encode(SoftBodySweep::Run(o), allocating);
}

// A started seed the parent has yet to collect; fd is the read end of its pipe, which the parent
// closes after reading.
struct Child {
    pid_t pid;
    int fd;
    std::uint64_t seed;
    std::string out;
};

}  // namespace

int main(int argc, char** argv) {
    const Args a = Parse(argc, argv);
    std::printf("sweep: %d seeds from %llu, %d frames at %.0f fps, a shrink every %d frames, a rainbow every %d\n",
                a.seeds, static_cast<unsigned long long>(a.first), a.frames, a.fps, a.shrinkEvery, a.rainbowEvery);
    // Flushed before the fork, so that no child starts with a copy of this text in its stdout
    // buffer.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    std::vector<SeedFigures> done;
    std::vector<Child> running;
    std::uint64_t next = a.first;
    // One past the last seed: first 5 with 3 seeds runs 5, 6 and 7, and end is 8.
    const std::uint64_t end = a.first + static_cast<std::uint64_t>(a.seeds);
    while (next < end || !running.empty()) {
        while (next < end && static_cast<int>(running.size()) < a.jobs) {
            int fds[2];
            if (pipe(fds) != 0) return 3;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const std::string text = RunChild(a, next);
                const ssize_t w = write(fds[1], text.data(), text.size());
                // _exit skips the exit handlers and stdio buffers inherited from the parent. A
                // short write ends with 3, which the parent counts as a crash.
                _exit(w == static_cast<ssize_t>(text.size()) ? 0 : 3);
            }
            // The read below sees the end of the output only once all write ends are closed.
            // Closing this one before the next fork also keeps later children from inheriting it.
            close(fds[1]);
            running.push_back({pid, fds[0], next, {}});
            ++next;
        }
        // The oldest child first: its output is small, so reading it to the end is all the
        // waiting there is.
        Child c = running.front();
        // Taking children in starting order prints the seeds in order, even when a later one
        // finishes first.
        running.erase(running.begin());
        char buf[4096];
        // Drained before waitpid, since a child blocked on a full pipe could not exit.
        for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;) c.out.append(buf, static_cast<std::size_t>(n));
        close(c.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
        SeedFigures f = Decode(c.seed, c.out);
        // Covers death by a signal as well as a non-zero exit, so a seed that sent nothing still
        // counts as failed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) f.failures["crashed"] = 1;
        // Indexing n adds a zero for a missing key, so a crashed seed prints zeros. The joined
        // failure text is a temporary that lives until printf returns.
        std::printf("seed %3llu: merges %3ld shrinks %2ld rainbows %2ld blobs %2ld particles %4ld  %s\n",
                    static_cast<unsigned long long>(f.seed), f.n["merges"], f.n["shrinks"], f.n["rainbows"], f.n["blobs"],
                    f.n["particles"], f.failures.empty() ? "ok" : ("FAILED in " + std::to_string(f.n["failedFrames"]) + " frames, first " + f.first).c_str());
        std::fflush(stdout);
        done.push_back(std::move(f));
    }

    int failedSeeds = 0, seedsAllocating = 0, seedsThreadedAtEnd = 0;
    long merges = 0, shrinks = 0, rainbows = 0, frames = 0;
    std::map<std::string, int> seedsPerInvariant;
    for (const SeedFigures& f : done) {
        failedSeeds += f.failures.empty() ? 0 : 1;
        // f is const here, so count guards at(), which throws on a missing key.
        seedsAllocating += f.n.count("allocating") && f.n.at("allocating") > 0 ? 1 : 0;
        seedsThreadedAtEnd += f.n.count("insideAtEnd") && f.n.at("insideAtEnd") > 0 ? 1 : 0;
        merges += f.n.count("merges") ? f.n.at("merges") : 0;
        shrinks += f.n.count("shrinks") ? f.n.at("shrinks") : 0;
        rainbows += f.n.count("rainbows") ? f.n.at("rainbows") : 0;
        frames += a.frames;
        // Adds one per seed and kind, however many frames broke it; "crashed" is tallied the same
        // way.
        for (const auto& kv : f.failures) ++seedsPerInvariant[kv.first];
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%d of %d seeds kept every invariant over %ld checked frames (%ld merges, %ld shrinks, %ld rainbow blobs); %.0f s\n",
                a.seeds - failedSeeds, a.seeds, frames, merges, shrinks, rainbows, seconds);
    for (const auto& [kind, n] : seedsPerInvariant) std::printf("  %-50s broken in %d seeds\n", kind.c_str(), n);
    std::printf("seeds with rings still threaded at the end: %d\n", seedsThreadedAtEnd);
    std::printf("seeds with an allocating frame among their last 200: %d\n", seedsAllocating);
    // Allocating frames and rings threaded at the end are reported above but do not by themselves
    // change the exit code.
    return failedSeeds ? 1 : 0;
}
