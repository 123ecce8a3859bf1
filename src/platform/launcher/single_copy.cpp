// The single-copy lock and the local socket between copies.
//
// Protocol, one request per connection, lines of tab-separated fields (a field escapes
// '%', tab, CR and LF as %25, %09, %0D, %0A):
//   LIST                      ->  W <class> <title>  (one line per top-level window)  END
//   RAISE <class> <title>     ->  OK | NO
//   OFFER <batch folder> <n> (<staged name> <wanted name>)*n <m> (<file> <why>)*m
//                             ->  OK | NO   (files staged by the later copy, and problems)
//   FRONT                     ->  OK (its main window comes to the front) | WAIT (the
//                                 program has no window yet)
// The socket is a file in a folder of the user's own (mode 0700) that only the copy
// holding the lock binds, so no other user can take its place or reach it. Both sides
// still only talk to a process of the same user, and every read has a time limit, so a
// stuck peer cannot hold a copy up.
#include "platform/launcher/single_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "platform/ui/peer_copies.h"

namespace pf {

namespace {

// An exclusive lock on the device folder decides which copy is the first. SingleCopy::Start takes
// it and then serves requests on a thread of its own, where Serve reads one line and Answer
// replies. A copy that does not get the lock stores the socket's name and installs hooks, so that
// its searches for windows and its arriving files go through Ask to the first copy. Both sides
// derive the same socket name from the folder's path, so nothing has to be written to disk. Ending
// runs in reverse: the listener stops before the lock is given up.
constexpr int kIoTimeoutMs = 2000;
constexpr int kConnectRetryMs = 2000;    // the first copy may still be starting its listener
constexpr size_t kMaxRequest = 1 << 20;  // an OFFER of many files
constexpr size_t kMaxReply = 1 << 20;

// Guards the name below, which Start writes and Ask reads. An empty name means that this copy has
// found no first one, and Ask then fails at once.
std::mutex g_client_mutex;
std::string g_first_copy_socket;  // where a later copy finds the first one

// Without this a tab in a window title would split its field and a line feed would end the request
// early. '%' is escaped as well so that Unescape restores the text exactly: "5%" travels as
// "5%25".
std::string Escape(const std::string& field) {
  std::string out;
  for (char c : field) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\t':
        out += "%09";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands, so "100%" stays "100%". The
    // casts matter because isxdigit is not defined for negative char values.
    if (field[i] == '%' && i + 2 < field.size() &&
        std::isxdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
      out += char(std::strtol(field.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    // The line is split before the fields are unescaped, so an escaped tab stays inside its field.
    // For the last field the length wraps to a huge number, which substr cuts to the end of the
    // line. Even an empty line gives one field.
    fields.push_back(Unescape(line.substr(start, tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

bool SameClass(const std::string& a, const char* b) {
  // A null class stands for any class.
  if (b == nullptr) return true;
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// False for a path that does not fit an address (CopySocketPath never gives one).
bool SocketAddress(const std::string& path, sockaddr_un* address, socklen_t* length) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address->sun_path)) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  *length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return true;
}

// The folder is there, a real folder (no link), the user's and closed to everybody else;
// made when missing, its mode mended when it is the user's own.
bool IsPrivateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info;
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
    return false;
  }
  return (info.st_mode & 077) == 0 || chmod(folder.c_str(), 0700) == 0;
}

// The socket's path, or "" when no folder of the user's own can hold it.
std::string UsableSocketPath(const std::string& device_root) {
  const std::string path = CopySocketPath(device_root);
  const std::string folder = path.substr(0, path.rfind('/'));
  return IsPrivateFolder(folder) ? path : "";
}

void SetTimeouts(int fd) {
  // 2000 ms splits into 2 s and 0 µs. The limit applies to each send or receive call, not to the
  // exchange as a whole.
  timeval limit{kIoTimeoutMs / 1000, (kIoTimeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  // The kernel supplies these credentials, so they do not depend on anything the peer says. If
  // they cannot be had, the peer is refused.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == getuid();
}

bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // The flag turns a peer that has gone away into an error here; otherwise SIGPIPE would end the
    // process by default. One call may send only a part, hence the loop.
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

// Reads until the end of the stream, or until a line ends when stop_at_line is set.
bool ReceiveAll(int fd, size_t limit, bool stop_at_line, std::string* data) {
  char buffer[4096];
  for (;;) {
    ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
    if (n < 0) return false;
    // The end of the stream counts as success even when no line end came. After a failure *data
    // may hold a part of the message.
    if (n == 0) return true;
    data->append(buffer, size_t(n));
    if (data->size() > limit) return false;
    if (stop_at_line && data->find('\n') != std::string::npos) return true;
  }
}

// ---- the later copy's side ----

bool Ask(const std::string& request, std::string* reply) {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(g_client_mutex);
    name = g_first_copy_socket;
  }
  if (name.empty()) return false;
  socklen_t length = 0;
  sockaddr_un address;
  if (!SocketAddress(name, &address, &length)) return false;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectRetryMs);
  int fd = -1;
  for (;;) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) break;
    close(fd);
    fd = -1;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  SetTimeouts(fd);
  bool ok = PeerIsSameUser(fd) && SendAll(fd, request) && shutdown(fd, SHUT_WR) == 0 &&
            ReceiveAll(fd, kMaxReply, false, reply);
  close(fd);
  return ok;
}

bool FindInFirstCopy(const char* class_name, const char16_t* title, TopLevelInfo* found) {
  std::string reply;
  if (!Ask("LIST\n", &reply)) return false;
  size_t start = 0;
  while (start < reply.size()) {
    size_t end = reply.find('\n', start);
    if (end == std::string::npos) break;
    std::vector<std::string> fields = SplitFields(reply.substr(start, end - start));
    start = end + 1;
    // The closing END line has a single field and is skipped here.
    if (fields.size() != 3 || fields[0] != "W") continue;
    std::u16string window_title = Utf8ToUtf16(fields[2]);
    if (!SameClass(fields[1], class_name)) continue;
    if (title != nullptr && window_title != title) continue;
    found->class_name = fields[1];
    found->title = window_title;
    return true;
  }
  return false;
}

bool RaiseInFirstCopy(const TopLevelInfo& window) {
  std::string reply;
  std::string request = "RAISE\t" + Escape(window.class_name) + "\t" +
                        Escape(Utf16ToUtf8(window.title.c_str())) + "\n";
  return Ask(request, &reply) && reply == "OK\n";
}

// The fields of an OFFER after its word: false when they do not add up.
bool ParseOffer(const std::vector<std::string>& fields, std::string* folder,
                std::vector<StagedFile>* files, std::vector<ImportProblem>* problems) {
  // Field 0 is the word OFFER. For OFFER, folder, 1, staged, wanted, 0 there are six fields: the
  // file count is read at 2, the pair at 3 and 4, the problem count at 5, and at ends on 6.
  size_t at = 1;
  auto count = [&fields, &at](size_t* n) {
    // At most six digits are accepted, so atoi cannot overflow and neither can the doubled count
    // in the checks below.
    if (at >= fields.size() || fields[at].empty() || fields[at].size() > 6) return false;
    for (char c : fields[at])
      if (c < '0' || c > '9') return false;
    *n = size_t(std::atoi(fields[at++].c_str()));
    return true;
  };
  if (fields.size() < 2) return false;
  *folder = fields[at++];
  size_t n = 0, m = 0;
  if (!count(&n) || fields.size() < at + 2 * n) return false;
  for (size_t i = 0; i < n; ++i, at += 2)
    files->push_back(StagedFile{fields[at], Utf8ToUtf16(fields[at + 1])});
  // Here the size must match exactly, so surplus fields refuse the whole offer. The lists may be
  // partly filled by then; Answer drops them.
  if (!count(&m) || fields.size() != at + 2 * m) return false;
  for (size_t i = 0; i < m; ++i, at += 2)
    problems->push_back(ImportProblem{fields[at], fields[at + 1]});
  return true;
}

// ---- the first copy's side ----

std::string Answer(const std::string& request) {
  std::string line = request.substr(0, request.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> fields = SplitFields(line);
  std::vector<TopLevelInfo> windows = SnapshotTopLevelWindows();
  if (fields.size() == 1 && fields[0] == "LIST") {
    std::string reply;
    for (const TopLevelInfo& window : windows) {
      reply += "W\t" + Escape(window.class_name) + "\t" +
               Escape(Utf16ToUtf8(window.title.c_str())) + "\n";
    }
    return reply + "END\n";
  }
  if (fields.size() == 3 && fields[0] == "RAISE") {
    TopLevelInfo wanted{fields[1], Utf8ToUtf16(fields[2])};
    for (const TopLevelInfo& window : windows) {
      if (SameClass(window.class_name, wanted.class_name.c_str()) && window.title == wanted.title) {
        RequestRaise(window);
        return "OK\n";
      }
    }
    return "NO\n";
  }
  if (fields.size() == 1 && fields[0] == "FRONT") {
    if (windows.empty()) return "WAIT\n";
    RequestComeToFront();
    return "OK\n";
  }
  if (!fields.empty() && fields[0] == "OFFER") {
    std::string folder;
    std::vector<StagedFile> files;
    std::vector<ImportProblem> problems;
    if (!ParseOffer(fields, &folder, &files, &problems)) return "NO\n";
    return TakeBatchFromLaterCopy(folder, files, problems) ? "OK\n" : "NO\n";
  }
  return "NO\n";
}

}  // namespace

struct SingleCopy::Listener {
  int socket_fd = -1;
  std::string path;  // the socket's file, removed when the copy ends
  int stop_pipe[2] = {-1, -1};
  std::thread thread;

  void Serve() {
    for (;;) {
      // The wait has no time limit; a byte in the stop pipe is what wakes the thread at the end.
      // That pipe is looked at first, so stopping goes before clients still waiting. Clients are
      // served one at a time.
      pollfd waits[2] = {{socket_fd, POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
      if (poll(waits, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (waits[1].revents != 0) return;
      if (!(waits[0].revents & POLLIN)) continue;
      int client = accept4(socket_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      SetTimeouts(client);
      std::string request;
      // Reading stops at the line's end, without waiting for the client to close its side. A
      // refused client gets no reply, which the asking side does not take for OK.
      if (PeerIsSameUser(client) && ReceiveAll(client, kMaxRequest, true, &request)) {
        SendAll(client, Answer(request));
      }
      // This also ends the reply: Ask reads until the stream closes.
      close(client);
    }
  }

  ~Listener() {
    if (stop_pipe[1] >= 0 && thread.joinable()) {
      char stop = 1;
      if (write(stop_pipe[1], &stop, 1) == 1)
        thread.join();
      else
        thread.detach();
    }
    for (int fd : {socket_fd, stop_pipe[0], stop_pipe[1]}) {
      if (fd >= 0) close(fd);
    }
    if (!path.empty()) unlink(path.c_str());  // still under the lock
  }
};

std::string CopySocketFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An address holds 107 bytes: the folder, a slash and the 26 of the socket's name.
  struct stat info;
  if (runtime != nullptr && runtime[0] == '/' && std::strlen(runtime) < 70 &&
      stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) {
    return std::string(runtime) + "/verbarium";
  }
  return "/tmp/verbarium-" + std::to_string(geteuid());
}

std::string CopySocketPath(const std::string& device_root) {
  char* real = realpath(device_root.c_str(), nullptr);
  std::string path = real != nullptr ? real : device_root;
  std::free(real);
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[64];
  std::snprintf(name, sizeof(name), "/copy-%016llx.socket", (unsigned long long)hash);
  return CopySocketFolder() + name;
}

bool SingleCopy::Start(const std::string& device_root) {
  const std::string path = UsableSocketPath(device_root);
  lock_fd_ = open(device_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_fd_ >= 0 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    close(lock_fd_);
    lock_fd_ = -1;
  }
  if (lock_fd_ < 0) {
    {
      std::lock_guard<std::mutex> lock(g_client_mutex);
      g_first_copy_socket = path;
    }
    PeerCopyHooks hooks;
    hooks.find = &FindInFirstCopy;
    hooks.raise = &RaiseInFirstCopy;
    SetPeerCopyHooks(hooks);
    return false;
  }
  SetPeerCopyHooks(PeerCopyHooks{});  // a copy that waited and found the first one gone

  auto listener = std::make_unique<Listener>();
  listener->socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  socklen_t length = 0;
  sockaddr_un address;
  // Only the lock's holder binds here, so a socket file already there is a dead copy's.
  if (SocketAddress(path, &address, &length)) unlink(path.c_str());
  if (listener->socket_fd >= 0 && !path.empty() &&
      bind(listener->socket_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      listen(listener->socket_fd, 8) == 0 && pipe2(listener->stop_pipe, O_CLOEXEC) == 0) {
    Listener* serving = listener.get();
    listener->thread = std::thread([serving] { serving->Serve(); });
    listener->path = path;
    listener_ = std::move(listener);
  }
  // Without a listener (no folder of the user's own for it) this copy still holds the
  // lock and runs; later copies then wait for it and end.
  return true;
}

bool StartAsOnlyCopy(SingleCopy* copy, const std::string& device_root,
                     const std::vector<std::string>& files, int wait_ms, int* exit_code) {
  if (copy->Start(device_root)) return true;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  bool handed = files.empty();
  for (;;) {
    if (!handed) {
      handed = HandFilesToFirstCopy(files);
      if (!handed) break;
    }
    std::string reply;
    if (Ask("FRONT\n", &reply) && reply == "OK\n") {
      *exit_code = 0;
      return false;
    }
    if (std::chrono::steady_clock::now() >= give_up) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (copy->Start(device_root)) return true;  // the first copy has ended meanwhile
  }
  if (copy->Start(device_root)) return true;
  std::fprintf(stderr,
               "verbarium: another copy runs on the device '%s' but did not answer in time;"
               " this one ends\n",
               device_root.c_str());
  *exit_code = 1;
  return false;
}

bool HandBatchToFirstCopy(const StagedBatch& batch) {
  std::string request =
      "OFFER\t" + Escape(batch.folder) + "\t" + std::to_string(batch.files.size());
  for (const StagedFile& file : batch.files) {
    request += "\t" + Escape(file.staged_name) + "\t" +
               Escape(Utf16ToUtf8(file.wanted_name.c_str(), file.wanted_name.size()));
  }
  request += "\t" + std::to_string(batch.problems.size());
  for (const ImportProblem& problem : batch.problems)
    request += "\t" + Escape(problem.given) + "\t" + Escape(problem.reason);
  std::string reply;
  // The strict comparison leaves room for the line end, so the request stays within the limit at
  // which the first copy stops reading.
  return request.size() < kMaxRequest && Ask(request + "\n", &reply) && reply == "OK\n";
}

bool HandFilesToFirstCopy(const std::vector<std::string>& host_paths) {
  StagedBatch batch = StageFiles(host_paths);
  std::error_code error;
  // With no file staged the folder has no use, but the problems are still sent, with an empty
  // folder field.
  if (batch.files.empty() && !batch.folder.empty()) {
    std::filesystem::remove_all(batch.folder, error);  // only problems to tell
    batch.folder.clear();
  }
  if (batch.files.empty() && batch.problems.empty()) return true;
  if (HandBatchToFirstCopy(batch)) return true;  // the first copy removes the folder
  std::fprintf(stderr, "verbarium: the copy running on this device did not take the files\n");
  // Nobody took the batch over, so the staged copies are removed here.
  if (!batch.folder.empty()) std::filesystem::remove_all(batch.folder, error);
  return false;
}

SingleCopy::SingleCopy() = default;

SingleCopy::~SingleCopy() {
  // The socket's name must be free before the lock is. In the other order a new copy could win the
  // lock while the name is still bound, and would run without a listener.
  listener_.reset();
  if (lock_fd_ >= 0) close(lock_fd_);
}

}  // namespace pf
