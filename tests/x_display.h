// Child processes and a virtual X server for tests and benchmarks that run the
// program in a real window.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// A program on PATH, or "" when there is none.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path p = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
    start = end + 1;
  }
  return {};
}

// A child process; killed and reaped when the object goes.
class Process {
 public:
  // `env` entries ("NAME=value") are added to, or replace, this process's environment.
  // `close_in_child` are descriptors the child must not keep.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::vector<int>& close_in_child = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e) {
      const std::string kv = *e;
      bool replaced = false;
      for (const std::string& add : env)
        replaced = replaced || kv.substr(0, kv.find('=') + 1) == add.substr(0, add.find('=') + 1);
      if (!replaced) environment.push_back(kv);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : close_in_child) posix_spawn_file_actions_addclose(&actions, fd);
    const int err = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(err));
  }
  ~Process() {
    if (!status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int sig) const {
    if (!status_) kill(pid_, sig);
  }
  // The exit status (128 + signal when killed), or nothing if still running after `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
      int st = 0;
      rusage ru{};
      const pid_t r = wait4(pid_, &st, WNOHANG, &ru);
      if (r == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        usage_ = ru;
        break;
      }
      if (std::chrono::steady_clock::now() >= end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
  }
  // Resources used by the child, once it has been waited for.
  const rusage& Usage() const { return usage_; }

 private:
  pid_t pid_ = 0;
  std::optional<int> status_;
  rusage usage_{};
};

// A virtual X server on a free display, for as long as the object lives.
class XServer {
 public:
  XServer(int width, int height) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) throw std::runtime_error("Xvfb is not installed (scripts/install-test-deps installs it)");
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    try {
      server_.emplace(std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                                               "-nolisten", "tcp", "-noreset"},
                      std::vector<std::string>{}, std::vector<int>{fds[0]});
    } catch (...) {
      close(fds[0]);
      close(fds[1]);
      throw;
    }
    close(fds[1]);
    // The server writes its display number when it is ready.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number.substr(0, number.find('\n'));
  }
  ~XServer() {
    if (server_) {
      server_->Signal(SIGTERM);
      server_->Wait(std::chrono::seconds(5));
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& Display() const { return display_; }

 private:
  std::optional<Process> server_;
  std::string display_;
};

}  // namespace testing_support
