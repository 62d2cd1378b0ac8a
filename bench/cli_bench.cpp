// Throughput and memory of `altivane-cli analyse` over many files in one process, against a plain
// C++ reference that reads, parses, computes and writes the same JSON line per file, in the same run.
//   cli_bench [FILES [ALTIVANE-CLI]]    (default 100000 files, the altivane-cli built beside this)
// Writes the files (variations of tests/data/reference.avn) to a temporary folder, then times the
// program and the reference in interleaved rounds (CPU time, median of three) and prints files per
// second, the ratio and the peak memory over FILES and over a hundredth of them.
#include "design/enginecatalogue.h"
#include "referencekernel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Adds the microseconds to the whole seconds, so 2 s and 500000 us give 2.5 s.
double Seconds(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

// User plus system CPU time. Used both on the child's figures from wait4 and on the difference of
// two getrusage calls of this process.
double CpuSeconds(const rusage &usage)
{
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The reference line with items 17/18 (hang point, mass), 35-37 (tip), 38 (fins) and 39 (motor) varied.
std::string Variation(const std::vector<std::string> &items, int i)
{
    // Index i picks each varied item from a cycle of its own. For i = 25: item 17 is 275, item 18
    // is 31, fins are 4, the motor is C6-5 (25 / 3 = 8, 8 % 8 = 0), and shape 1 sets only the
    // second tip flag. The items must number at least 39.
    static const char *const engines[] = {"C6-5", "C6-3", "C6-7", "C5-3", "D12-3", "D12-5", "B6-4", "B4-4"};
    static const char *const fins[] = {"3", "4", "6"};
    std::vector<std::string> v = items;
    v[16] = std::to_string(250 + i % 81);
    // i % 23 runs 0 to 22, giving 30, 30.5, 31 and so on up to 41 in half steps.
    v[17] = std::to_string(30 + (i % 23) / 2) + ((i % 23) % 2 ? ".5" : "");
    v[37] = fins[i % 3];
    v[38] = engines[(i / 3) % 8];
    // The shape changes every 24 files, and exactly one of the three tip flags is True.
    const int shape = (i / 24) % 3;
    v[34] = shape == 0 ? "True" : "False";
    v[35] = shape == 1 ? "True" : "False";
    v[36] = shape == 2 ? "True" : "False";
    std::string line;
    // Each item is quoted and preceded by a comma except the first. The line ends in CRLF.
    for (std::size_t k = 0; k < v.size(); ++k)
        line += (k ? ",\"" : "\"") + v[k] + '"';
    return line + "\r\n";
}

// Peak is ru_maxrss as the system reports it, printed as KiB.
struct Run {
    double Cpu = 0;  // [s]
    double Wall = 0; // [s]
    long PeakKb = 0;
};

// altivane-cli analyse over the first count names, its output thrown away.
Run RunProgram(const std::string &cli, const std::string &folder, const std::vector<std::string> &names, std::size_t count)
{
    // The pointers come from cli and names, which outlive the exec. The const_cast is needed only
    // because execv takes non-const strings.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(cli.c_str()));
    argv.push_back(const_cast<char *>("analyse"));
    for (std::size_t i = 0; i < count; ++i)
        argv.push_back(const_cast<char *>(names[i].c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Wall time starts before the fork, so it includes starting the process. The child sends
    // stdout to /dev/null and enters the folder so the bare names resolve. It exits with 127 if
    // chdir or exec fails.
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        execv(cli.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns only the child's usage, so CPU and peak memory are the program's own, not this
    // benchmark's.
    wait4(child, &status, 0, &usage);
    Run run;
    run.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Cpu = CpuSeconds(usage);
    run.PeakKb = usage.ru_maxrss;
    // Exit status 0 or 1 is accepted. A higher status, or death by a signal, stops the whole
    // benchmark.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "altivane-cli failed (status %d)\n", status);
        std::exit(1);
    }
    return run;
}

// The plain reference: read, parse, compute and write each file's line.
Run RunReference(const std::string &folder, const std::vector<std::string> &names)
{
    // The motor table is built from the catalogue before timing starts, so its cost is not
    // counted.
    struct Known {
        std::string_view Designation;
        reference::Motor Motor;
    };
    std::vector<Known> motors;
    for (const altivane::EngineSpec &e : altivane::EngineCatalogue::Rows())
        motors.push_back({e.Designation, {float(e.EngineMass * 0.001), float(e.PropellantMass * 0.001),
                                          float(e.TotalImpulse), float(e.ThrustDuration), e.DelayTime}});
    std::FILE *out = std::fopen("/dev/null", "w");
    rusage before{}, after{};
    // The CPU difference around the loop counts only this process's reading, parsing, computing
    // and writing.
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    std::string line;
    line.reserve(1024);
    char buffer[4096];
    long sum = 0;
    for (const std::string &name : names) {
        const int fd = open((folder + '/' + name).c_str(), O_RDONLY);
        // One read of at most 4096 bytes per file. A file that fails to open gives 0 bytes and is
        // skipped.
        const ssize_t got = fd < 0 ? 0 : read(fd, buffer, sizeof buffer);
        close(fd);
        reference::Items items;
        // Files that do not split, and motors not in the table, are skipped without writing a
        // line.
        if (got <= 0 || !reference::SplitLine(std::string_view(buffer, std::size_t(got)), items))
            continue;
        const reference::Inputs in = reference::Read(items);
        const auto motor = std::find_if(motors.begin(), motors.end(), [&](const Known &k) { return k.Designation == items[38]; });
        if (motor == motors.end())
            continue;
        const reference::Result result = reference::Publish(in, items[38], reference::Compute(in, motor->Motor));
        line.clear();
        reference::AppendJson(line, name, result);
        std::fwrite(line.data(), 1, line.size(), out);
        // Summing the altitudes keeps the results in use. A sum of zero means every file was
        // skipped or read as zero.
        sum += result.Altitude;
    }
    std::fclose(out);
    Run run;
    run.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    run.Cpu = CpuSeconds(after) - CpuSeconds(before);
    if (sum == 0)
        std::fprintf(stderr, "the reference computed nothing\n");
    return run;
}

// Sorts a copy and takes the middle element. Of three runs this is the second cheapest, and of an
// even count the upper middle.
double MedianCpu(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.Cpu < b.Cpu; });
    return runs[runs.size() / 2].Cpu;
}

double MedianWall(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.Wall < b.Wall; });
    return runs[runs.size() / 2].Wall;
}

} // namespace

int main(int argc, char *argv[])
{
    // The file count comes from the first argument and the program path from the second. Otherwise
    // 100000 and the built-in path are used.
    const std::size_t count = argc > 1 ? std::size_t(std::atol(argv[1])) : 100000;
    const std::string cli = argc > 2 ? argv[2] : ALTIVANE_CLI;

    std::ifstream referenceFile(std::string(ALTIVANE_TEST_DATA) + "/reference.avn");
    std::string referenceLine;
    std::getline(referenceFile, referenceLine);
    if (!referenceLine.empty() && referenceLine.back() == '\r')
        referenceLine.pop_back();
    std::vector<std::string> items;
    // Each item is the text between one pair of quotes. The search resumes after the closing
    // quote, so the commas between items are skipped: "a","b" gives a and b.
    for (std::size_t pos = 0; pos < referenceLine.size();) {
        const std::size_t open = referenceLine.find('"', pos);
        const std::size_t close = referenceLine.find('"', open + 1);
        items.push_back(referenceLine.substr(open + 1, close - open - 1));
        pos = close + 1;
    }

    char folderTemplate[] = "/tmp/altivane-cli-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder.
    const std::string folder = mkdtemp(folderTemplate);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "d%06zu.avn", i);
        names.emplace_back(name);
        // Binary mode writes the CRLF exactly as Variation made it.
        std::ofstream(folder + '/' + name, std::ios::binary) << Variation(items, int(i));
    }

    std::vector<Run> program, plain;
    // Program and reference alternate within each round so both see the same machine state. Each
    // side gets three runs.
    for (int round = 0; round < 3; ++round) {
        program.push_back(RunProgram(cli, folder, names, count));
        plain.push_back(RunReference(folder, names));
    }
    // A run over a hundredth of the files, at least one, is the base for the memory goal. A
    // hundred times the files should at most double the peak.
    const Run small = RunProgram(cli, folder, names, std::max<std::size_t>(1, count / 100));

    // Files per second from the median CPU time. For example, 50000 against 80000 gives a ratio of
    // 0.63, which meets the 0.5 goal.
    const double ours = double(count) / MedianCpu(program);
    const double theirs = double(count) / MedianCpu(plain);
    std::printf("altivane-cli analyse over %zu files in one process (CPU time, median of 3 interleaved rounds)\n", count);
    std::printf("%-40s %10.0f files/s  (wall %.0f files/s)\n", "altivane-cli analyse", ours,
                double(count) / MedianWall(program));
    std::printf("%-40s %10.0f files/s  (wall %.0f files/s)\n", "plain C++ read+parse+compute+JSON", theirs,
                double(count) / MedianWall(plain));
    std::printf("%-40s %10.2f   (goal >= 0.5: %s)\n", "ratio", ours / theirs, ours / theirs >= 0.5 ? "met" : "not met");
    // Only the first program run's peak is compared.
    const long peak = program.front().PeakKb;
    std::printf("peak memory: %zu files %ld KiB, %zu files %ld KiB, ratio %.2f (goal <= 2: %s)\n", count, peak,
                std::max<std::size_t>(1, count / 100), small.PeakKb, double(peak) / double(small.PeakKb),
                peak <= 2 * small.PeakKb ? "met" : "not met");

    // Removes every file and then the folder, which must be empty for rmdir to succeed.
    for (const std::string &name : names)
        unlink((folder + '/' + name).c_str());
    rmdir(folder.c_str());
}
