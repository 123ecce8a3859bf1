/*
 * Writes a file under a temporary name, syncs it, renames it into place and syncs the folder,
 * printing the outcome of each step. A failed step does not stop the later ones.
 */
#include <stdio.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <errno.h>
#include <string.h>
int main() {
  mkdir("/d", 0755);
  char t[] = "/d/.x.XXXXXX";
  int fd = mkstemp(t); printf("mkstemp %d %s\n", fd, strerror(errno));
  printf("fchmod %d %s\n", fchmod(fd, 0644), strerror(errno));
  printf("ftruncate %d %s\n", ftruncate(fd, 100), strerror(errno));
  /* Five bytes at offset 10 stay within the 100 set by ftruncate, so the size does not change. */
  printf("pwrite %zd %s\n", pwrite(fd, "hello", 5, 10), strerror(errno));
  printf("fsync %d %s\n", fsync(fd), strerror(errno));
  printf("fdatasync %d %s\n", fdatasync(fd), strerror(errno));
  printf("close %d\n", close(fd));
  printf("rename %d %s\n", rename(t, "/d/x"), strerror(errno));
  int dfd = open("/d", O_RDONLY | O_DIRECTORY | O_CLOEXEC); printf("open dir %d %s\n", dfd, strerror(errno));
  printf("fsync dir %d %s\n", fsync(dfd), strerror(errno));
  struct stat st; printf("stat %d size %lld\n", stat("/d/x", &st), (long long)st.st_size);
  return 0;
}
