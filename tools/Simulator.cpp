// Planning the runs, running them as child processes with their progress read from a pipe, and
// gathering their reports.
#include "tools/Simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "content/Design.h"
#include "content/DesignReader.h"
#include "tools/JsonText.h"
#include "tools/Milestones.h"
#include "tools/PlayerProfile.h"
#include "tools/ProgressBar.h"
#include "tools/SimReport.h"

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty text, not an exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + p.string());
    out << text;
    // Closing flushes the buffered text, so a full disk may show up only here; the state is
    // therefore tested again afterwards.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

// The last lines of a run's error output, for the message about it.
std::string Tail(const std::string& text, size_t lines) {
    // Skips the newlines at the end, then walks back until enough line breaks are passed or the
    // text begins. For "a\nb\nc\n" and 2 lines, pos becomes 5 and start stops at the break at 1,
    // which gives "b\nc". A shorter text comes back whole, less its final newlines.
    size_t pos = text.size();
    while (pos > 0 && (text[pos - 1] == '\n')) --pos;
    size_t found = 0;
    size_t start = pos;
    while (start > 0 && found < lines) {
        --start;
        if (text[start] == '\n') ++found;
    }
    return text.substr(start == 0 ? 0 : start + 1, pos - (start == 0 ? 0 : start + 1));
}

std::string Fixed(double v, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}

// The link gives the path of the running binary even when argv[0] is a bare name found through
// PATH. That matters because execv does not search PATH. Where the link cannot be read, argv[0] is
// used as it is.
std::string ProgramPath(const char* argv0) {
    std::error_code e;
    const fs::path self = fs::read_symlink("/proc/self/exe", e);
    if (!e) return self.string();
    return argv0;
}
}  // namespace

// Exit codes: 0 for success or help, 64 for a bad command line, 65 for a design that does not
// load, 1 for a failed run or an exception while running. Help is shown only once the whole line
// has parsed, so a bad option beside --help still gives 64.
int Simulator::Main(int argc, char** argv) {
    SimulateOptions options;
    std::string error;
    if (!SimulateOptions::Parse(SimulateOptions::Arguments(argc, argv), options, error)) {
        std::fprintf(stderr, "deepdig simulate: %s\n%s", error.c_str(), SimulateOptions::Usage());
        return 64;
    }
    if (options.showHelp) {
        std::fputs(SimulateOptions::Usage(), stdout);
        return 0;
    }
    // A design that the game would refuse is refused here, before anything runs.
    for (const std::string* path : {&options.design, &options.compare}) {
        if (path->empty()) continue;
        try {
            (void)::Design::LoadFile(*path);
        } catch (const DesignError& e) {
            std::fprintf(stderr, "deepdig simulate: %s\n", e.what());
            return 65;
        }
    }
    try {
        return Simulator(options, ProgramPath(argv[0])).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "deepdig simulate: %s\n", e.what());
        return 1;
    }
}

// Job::design indexes this list, so 0 is always design A and 1, if present, is B.
Simulator::Simulator(SimulateOptions o, std::string p) : options(std::move(o)), program(std::move(p)) {
    designs.push_back({"A", options.design});
    if (!options.compare.empty()) designs.push_back({"B", options.compare});
    // hardware_concurrency may return 0 when the count is unknown. At least one job is needed, or
    // RunAll would never launch anything and its loop would not end.
    if (options.jobs <= 0) options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A job's place in the list is also its index in the results and the number in its folder name.
// Two designs, three profiles and four seeds give run-0 to run-23, with design B starting at
// run-12; a second frame time adds eight more, run-24 to run-31.
std::vector<Simulator::Job> Simulator::Plan(const fs::path& temp) const {
    std::vector<Job> jobs;
    auto add = [&](size_t design, const std::string& profile, int seed, double dt) {
        Job j;
        j.design = design;
        j.profile = profile;
        j.seed = seed;
        j.dt = dt;
        j.folder = temp / ("run-" + std::to_string(jobs.size()));
        jobs.push_back(j);
    };
    for (size_t d = 0; d < designs.size(); ++d)
        for (const std::string& profile : options.profiles)
            for (int seed = 1; seed <= options.seeds; ++seed) add(d, profile, seed, options.dt);
    // These runs use the active profile even if --profiles leaves it out.
    if (options.compareDt > 0.0)
        for (size_t d = 0; d < designs.size(); ++d)
            for (int seed = 1; seed <= options.seeds; ++seed) add(d, "active", seed, options.compareDt);
    return jobs;
}

// Each file a run writes by these options lies in the job's own folder, so runs going on at once
// do not overwrite each other. The hours become seconds: 4 hours are passed as 14400.000.
std::vector<std::string> Simulator::Arguments(const Job& job) const {
    std::vector<std::string> a = {"--headless",
                                  "--autoplay",
                                  "--progress",
                                  "--profile",
                                  job.profile,
                                  "--seconds",
                                  Fixed(options.hours * 3600.0, 3),
                                  "--seed",
                                  std::to_string(job.seed),
                                  "--dt",
                                  JsonText::Number(job.dt),
                                  "--scene",
                                  options.scene,
                                  "--report",
                                  (job.folder / "report.json").string()};
    if (options.stopWhenDone) a.push_back("--stop-when-done");
    // A profile that closes the game plays on a real save; the others keep it in memory.
    if (PlayerProfile::Named(job.profile).Closes()) {
        a.push_back("--save");
        a.push_back((job.folder / "save.db").string());
    } else {
        a.push_back("--no-save");
    }
    // An empty path adds no option, which leaves the child on its built-in design. A relative path
    // works because the child inherits the working folder.
    const std::string& design = designs.at(job.design).path;
    if (!design.empty()) {
        a.push_back("--design");
        a.push_back(design);
    }
    return a;
}

// One thread looks after all the children: it starts them up to the job limit, waits on their
// pipes with poll and takes the end of a pipe as the end of a run. The results must already be as
// long as the jobs, since finish fills them by index, in whatever order the runs end.
void Simulator::RunAll(std::vector<Job>& jobs, std::vector<Result>& results) {
    struct Running {
        pid_t pid = -1;
        int fd = -1;
        size_t index = 0;
        std::string pending;
        Clock::time_point started;
    };
    // Progress is counted in simulated seconds, so twelve runs of 4 hours make a total of 172800.
    const double total = options.hours * 3600.0 * static_cast<double>(jobs.size());
    std::vector<double> progress(jobs.size(), 0.0);
    std::vector<Running> running;
    size_t next = 0;
    size_t finished = 0;
    ProgressBar bar(stderr, ProgressBar::StderrIsTerminal());
    const auto start = Clock::now();
    auto note = [&] {
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        return std::to_string(finished) + "/" + std::to_string(jobs.size()) + " runs, " + Fixed(s, 0) + " s";
    };

    // Starts one job with its stdout on a pipe and its stderr in a file. The parent closes its
    // copy of the write end after the fork; if it stayed open, the pipe would never report its end
    // and the run would never be finished.
    auto launch = [&](size_t index) {
        Job& job = jobs[index];
        fs::create_directories(job.folder);
        // Built before the fork, so that an exception here unwinds in the parent and not in a
        // child that would carry on as a second simulator.
        const std::vector<std::string> args = Arguments(job);
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        const std::string errPath = (job.folder / "stderr.txt").string();
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            // Error output goes to a file, so the parent need not drain a second pipe and finish
            // can quote the last lines. If the file cannot be opened, the child keeps the parent's
            // stderr.
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) {
                ::dup2(err, STDERR_FILENO);
                ::close(err);
            }
            // execv wants a null-terminated array of pointers. They point into program and args,
            // which outlive the call.
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            // Reached only when execv fails. The message normally lands in stderr.txt, and finish
            // shows it beside exit status 127. _exit leaves without running the exit handlers or
            // flushing the stdio buffers copied from the parent.
            std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        running.push_back({pid, pipeFds[0], index, "", Clock::now()});
    };

    // Reaps the child and fills its result. The end of the pipe can come a little before the
    // process exits, so waitpid blocks until the status is there, and tries again when a signal
    // interrupts it.
    auto finish = [&](Running& r) {
        int status = 0;
        while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(r.fd);
        Result& res = results[r.index];
        res.job = jobs[r.index];
        res.wallSeconds = std::chrono::duration<double>(Clock::now() - r.started).count();
        const fs::path reportPath = res.job.folder / "report.json";
        // A run is good only if it exited with 0 and its report parses. Otherwise the error holds
        // the exit status or signal with the last five lines of stderr, or the parser's message.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            res.error = (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : "killed by signal " + std::to_string(WTERMSIG(status))) +
                        ": " + Tail(ReadFile(res.job.folder / "stderr.txt"), 5);
        } else {
            try {
                res.text = ReadFile(reportPath);
                res.report = JsonValue::Parse(res.text);
                // Set last, so a report that fails to parse leaves ok false.
                res.ok = true;
            } catch (const std::exception& e) {
                res.error = std::string("its report: ") + e.what();
            }
        }
        // Counts the run as complete even if it failed or stopped early; otherwise the bar could
        // not reach its end.
        progress[r.index] = options.hours * 3600.0;
        ++finished;
    };

    // Each round fills the free slots, waits for output, reads what has come and redraws the bar.
    // It ends when nothing is left to start and nothing is running.
    while (next < jobs.size() || !running.empty()) {
        while (running.size() < static_cast<size_t>(options.jobs) && next < jobs.size()) launch(next++);
        std::vector<pollfd> fds;
        // fds[i] belongs to running[i]. Nothing may be launched between here and the reading loop,
        // or the two would no longer match.
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        // The wait ends after 200 ms at the latest, so the elapsed time beside the bar moves on
        // while the runs are silent.
        const int ready = ::poll(fds.data(), fds.size(), 200);
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        // Goes backwards because finished runs are erased on the way: an erase shifts only entries
        // already handled, so the lower indexes still match fds.
        for (size_t i = running.size(); i-- > 0;) {
            // On a timeout or an interrupted poll there is nothing to read. POLLHUP has to count
            // as well, because a pipe whose writer has gone may report it without POLLIN, and the
            // run would then never be finished.
            if (ready <= 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[i];
            char buffer[4096];
            // One read for each round is enough: poll reports the pipe again while data remains,
            // and read returns 0 only after the last of it.
            const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.pending.append(buffer, static_cast<size_t>(n));
                size_t line;
                // A read can end in the middle of a line, so the rest waits in pending. "progress
                // 36" followed by "00\n" is read as one line with the value 3600.
                while ((line = r.pending.find('\n')) != std::string::npos) {
                    const std::string text = r.pending.substr(0, line);
                    r.pending.erase(0, line + 1);
                    // The 9 is the length of "progress " with its space. The number replaces the
                    // earlier one, so the child must send its running total in simulated seconds.
                    // Other lines are ignored.
                    if (text.rfind("progress ", 0) == 0) progress[r.index] = std::atof(text.c_str() + 9);
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The end of its output: the run is over.
            finish(r);
            // The reference r is not valid after this, so finish has to come first.
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // With a total of 172800, one finished run of 14400 and another at 7200 show 0.125.
        double done = 0.0;
        for (const double p : progress) done += p;
        bar.Update(total > 0.0 ? done / total : 1.0, note());
    }
    bar.Finish(note());
}

// Plans the runs in a new temporary folder, runs them and writes both files. A failed run does not
// stop the others or the report; it is named on stderr and makes the exit code 1.
int Simulator::Run() {
    const auto start = Clock::now();
    const fs::path base = fs::temp_directory_path();
    std::string templ = (base / "deepdig-simulate-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable copy that ends in a null byte.
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    const fs::path temp = buffer.data();

    std::vector<Job> jobs = Plan(temp);
    std::vector<Result> results(jobs.size());
    std::fprintf(stderr, "simulate: %zu runs of %s h (%zu design%s, %d seed%s, %zu profile%s), %d at once\n",
                 jobs.size(), Fixed(options.hours, 2).c_str(), designs.size(), designs.size() == 1 ? "" : "s",
                 options.seeds, options.seeds == 1 ? "" : "s", options.profiles.size(),
                 options.profiles.size() == 1 ? "" : "s", options.jobs);
    RunAll(jobs, results);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    int failed = 0;
    for (const Result& r : results)
        if (!r.ok) {
            ++failed;
            std::fprintf(stderr, "simulate: the run of design %s, profile %s, seed %d failed (%s)\n",
                         designs[r.job.design].label.c_str(), r.job.profile.c_str(), r.job.seed,
                         r.error.c_str());
        }
    const fs::path out = options.out;
    fs::create_directories(out);
    WriteFile(out / "simulate.json", DataJson(options, designs, results, wall));
    WriteFile(out / "report.html", SimReport::Html(options, designs, results, wall));
    // The reports are already held in the results, so the folder can go. Failing to remove it does
    // not spoil a finished simulation, so that error is dropped.
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    std::fprintf(stderr, "simulate: wrote %s and %s in %s s\n", (out / "report.html").string().c_str(),
                 (out / "simulate.json").string().c_str(), Fixed(wall, 1).c_str());
    return failed > 0 ? 1 : 0;
}

// Builds the JSON by hand, in the order of the results. A failed run has an "error" and no
// milestones or report; a good one has those two and no "error".
std::string Simulator::DataJson(const SimulateOptions& options, const std::vector<Design>& designs,
                                const std::vector<Result>& results, double wallSeconds) {
    const bool diner = options.scene == "diner";
    std::string j = "{\n  \"hours\": " + JsonText::Number(options.hours) +
                    ",\n  \"seeds\": " + std::to_string(options.seeds) +
                    ",\n  \"scene\": " + JsonText::Quoted(options.scene) +
                    ",\n  \"dt\": " + JsonText::Number(options.dt) +
                    ",\n  \"compareDt\": " + JsonText::Number(options.compareDt) +
                    ",\n  \"wallSeconds\": " + JsonText::Number(wallSeconds) + ",\n  \"milestoneNames\": [";
    const std::vector<std::string> names = Milestones::Names(diner);
    for (size_t i = 0; i < names.size(); ++i) j += (i ? ", " : "") + JsonText::Quoted(names[i]);
    j += "],\n  \"designs\": [";
    // The runs refer to a design by its label. A null path stands for the built-in design.
    for (size_t i = 0; i < designs.size(); ++i)
        j += std::string(i ? ", " : "") + "{\"label\": " + JsonText::Quoted(designs[i].label) +
             ", \"path\": " + (designs[i].path.empty() ? "null" : JsonText::Quoted(designs[i].path)) + "}";
    j += "],\n  \"runs\": [";
    for (size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        j += std::string(i ? "," : "") +
             "\n    {\"design\": " + JsonText::Quoted(designs[r.job.design].label) +
             ", \"profile\": " + JsonText::Quoted(r.job.profile) +
             ", \"seed\": " + std::to_string(r.job.seed) + ", \"dt\": " + JsonText::Number(r.job.dt) +
             ", \"ok\": " + (r.ok ? "true" : "false") +
             ", \"wallSeconds\": " + JsonText::Number(r.wallSeconds);
        if (!r.ok) j += ", \"error\": " + JsonText::Quoted(r.error);
        if (r.ok) {
            j += ", \"milestones\": {";
            // A negative time is written as null, so readers need not know that convention.
            const auto moments = Milestones::Of(r.report, diner);
            for (size_t m = 0; m < moments.size(); ++m)
                j += (m ? ", " : "") + JsonText::Quoted(moments[m].name) + ": " +
                     (moments[m].seconds < 0.0 ? "null" : JsonText::Number(moments[m].seconds));
            // The report goes in as the child wrote it, not rebuilt from the parsed value. That is
            // possible because ok means this text has parsed; only newlines and spaces at its end
            // are cut.
            std::string report = r.text;
            while (!report.empty() && (report.back() == '\n' || report.back() == ' ')) report.pop_back();
            j += "}, \"report\": " + report;
        }
        j += "}";
    }
    return j + "\n  ]\n}\n";
}
