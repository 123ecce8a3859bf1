/*
 * Starts the tool with posix_spawn, sends its stdout and stderr to two files in a temporary
 * folder, waits for it to end and reads both files back. Because the output goes to files and not
 * to pipes, a child that writes a lot cannot block while the parent sits in waitpid.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

extern char** environ;

ToolRun RunXwf(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& extra_env) {
  TempFolder capture;
  const std::string out_path = capture.Make("out");
  const std::string err_path = capture.Make("err");
  std::vector<std::string> argv_text = {XWF_PATH};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into argv_text's own strings, so argv_text must not change from here until
  // the spawn.
  std::vector<char*> argv;
  for (std::string& a : argv_text)
    argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_text;
  // Inherited variables that extra_env also names are left out, so the child does not get two
  // entries for one name.
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    if (extra_env.count(name) == 0) env_text.push_back(entry);
  }
  for (const auto& [name, value] : extra_env)
    env_text.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : env_text)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ToolRun run;
  pid_t pid = 0;
  // A failed spawn, or a child ended by a signal, leaves exit_code at -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadHostFile(out_path);
  run.err = ReadHostFile(err_path);
  return run;
}
