/* Times whole-process runs of two commands, interleaved A/B (the order
 * alternating every round), and prints the medians and their ratio.
 *
 *   ab RUNS A-PROGRAM [ARGS...] -- B-PROGRAM [ARGS...]
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Splits its own argument vector in place into two child command lines, then spawns each child,
   waits for it to end and takes the elapsed time in microseconds. Both share one set of file
   actions that discards their output. Untimed rounds come first, and the results are sorted only
   once all rounds are done. */
extern char** environ;

static double run_once(char** argv, posix_spawn_file_actions_t* actions) {
  struct timespec start, end;
  pid_t pid;
  int status;
  clock_gettime(CLOCK_MONOTONIC, &start);
  /* The path is used as given, with no PATH search. */
  if (posix_spawn(&pid, argv[0], actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(1);
  }
  waitpid(pid, &status, 0);
  clock_gettime(CLOCK_MONOTONIC, &end);
  /* The nanosecond part may be negative: 1.9 s to 2.1 s gives 1000000 - 800000 = 200000. */
  return (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
}

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  /* Returning x - y would truncate to int and make times under 1 us apart look equal. */
  return (x > y) - (x < y);
}

/* Reorders the caller's array; count must be at least 1. {9, 1, 4, 2} gives (2 + 4) / 2 = 3. */
static double median(double* values, int count) {
  qsort(values, (size_t)count, sizeof *values, compare);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s RUNS A [ARGS...] -- B [ARGS...]\n", argv[0]);
    return 2;
  }
  const int runs = atoi(argv[1]);
  char** a = argv + 2;
  char** b = NULL;
  for (int i = 2; i < argc; ++i)
    if (strcmp(argv[i], "--") == 0) {
      /* Terminates A's argument list; B's ends at argv[argc], which is already NULL. */
      argv[i] = NULL;
      b = argv + i + 1;
    }
  /* Non-numeric RUNS also stops here, since atoi returns 0. */
  if (b == NULL || runs < 1) return 2;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  double* times_a = calloc((size_t)runs, sizeof(double));
  double* times_b = calloc((size_t)runs, sizeof(double));
  for (int i = 0; i < 20; ++i) { /* warm the page cache */
    run_once(a, &actions);
    run_once(b, &actions);
  }
  for (int i = 0; i < runs; ++i) {
    if (i % 2 == 0) {
      times_a[i] = run_once(a, &actions);
      times_b[i] = run_once(b, &actions);
    } else {
      times_b[i] = run_once(b, &actions);
      times_a[i] = run_once(a, &actions);
    }
  }
  const double median_a = median(times_a, runs), median_b = median(times_b, runs);
  printf("runs: %d each, interleaved\n", runs);
  printf("A %-40s median %8.1f us\n", a[0], median_a);
  printf("B %-40s median %8.1f us\n", b[0], median_b);
  printf("ratio B/A: %.3f\n", median_b / median_a);
  return 0;
}
