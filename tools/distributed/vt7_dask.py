#!/usr/bin/python3
"""Runs a vt7 command over a corpus on a Dask cluster and prints what
`vt7 COMMAND [OPTIONS] PATHS...` prints on one machine.

    vt7_dask.py [--scheduler ADDRESS | --workers N] [--shards N] [--vt7 PATH]
                COMMAND [OPTIONS] PATHS...

COMMAND is concord, wordlist or ngrams, with vt7's own options. The texts
the paths choose (as `vt7 files` lists them; a zip archive stays whole) are
cut into shards of about equal bytes, in reading order; each shard runs as
`vt7 COMMAND ... --partial FILE` on a worker, whose partial comes back
through Dask; `vt7 merge` then writes, here, what one run would write. The
output options (--format, --out, --save, --colour, --no-filename,
--filename-width) go to the merge, the others to every shard.

Without --scheduler, a LocalCluster of --workers processes (default 2) runs
on this machine. With it, the workers must see the corpus, and vt7, under
the same paths as this machine. A shard whose vt7 fails, or whose worker is
lost, is run once more by Dask; a shard that fails twice ends the run with
its message and status 2. Progress is shown per shard on standard error
(--no-progress: none).

Uses Debian's python3-distributed (scripts/bootstrap installs it).
"""
import logging
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

# vt7's options that take no value; every other option takes one.
FLAGS = {"--count", "--case-sensitive", "--no-zip", "--no-normalise", "--no-abbreviations",
         "--no-subfolders", "--no-progress", "--no-filename", "--help", "-h"}
# Options for the merge's output rather than the shards' reading.
OUTPUT = {"--format", "--out", "--save", "--colour", "--color", "--no-filename",
          "--filename-width"}
# Options that choose the texts, which `vt7 files` takes too.
CHOOSING = {"--mask", "--exclude-folders", "--exclude-ext", "--no-subfolders", "--no-zip"}
COMMANDS = {"concord", "wordlist", "ngrams"}
SHARDS_PER_WORKER = 2


def fail(message, status=2):
    print(f"vt7_dask: {message}", file=sys.stderr, flush=True)
    sys.exit(status)


def default_vt7():
    here = os.path.dirname(os.path.abspath(__file__))
    for candidate in (os.environ.get("VT7"), shutil.which("vt7"),
                      os.path.join(here, "..", "..", "build", "bin", "vt7")):
        if candidate and os.access(candidate, os.X_OK):
            return os.path.abspath(candidate)
    fail("no vt7 found: give --vt7 PATH")


class Command:
    """A vt7 command line split into what the shards, the file listing and
    the merge take."""

    def __init__(self, args):
        self.name = args[0]
        self.shard = []     # options for every shard
        self.choosing = []  # options for vt7 files
        self.output = []    # options for the merge
        self.search = None
        self.paths = []
        self.progress = True
        self.help = False
        positional = []
        ended = False
        i = 1
        while i < len(args):
            a = args[i]
            i += 1
            if ended or a == "-" or len(a) < 2 or not a.startswith("-"):
                positional.append(a)
                continue
            if a == "--":
                ended = True
                continue
            name = a.split("=", 1)[0]
            given = [a]
            if "=" not in a and name not in FLAGS:
                if i >= len(args):
                    fail(f"{name} needs a value")
                given.append(args[i])
                i += 1
            if name in ("--help", "-h"):
                self.help = True
            elif name == "--no-progress":
                self.progress = False
            elif name in OUTPUT:
                self.output += given
            else:
                self.shard += given
                if name in CHOOSING:
                    self.choosing += given
        if self.name == "concord" and positional:
            self.search = positional.pop(0)
        self.paths = positional

    def shard_args(self, partial, paths):
        search = [self.search] if self.search is not None else []
        return [self.name, *self.shard, "--no-progress", "--partial", partial, "--", *search,
                *paths]

    def counts_only(self):
        return "--count" in self.shard

    def gives_width(self):
        return any(a == "--width" or a.startswith("--width=") for a in self.shard)


# Texts and shards.

def archive_of(name):
    """The archive a member's shown name runs through: its longest leading
    part that is a file."""
    parts = name.split("/")
    for k in range(len(parts) - 1, 0, -1):
        prefix = "/".join(parts[:k])
        if os.path.isfile(prefix):
            return prefix
    return None


def units_of(vt7, command):
    """The texts as shards take them, in reading order: (path, bytes), a
    zip archive whole."""
    done = subprocess.run([vt7, "files", *command.choosing, "--", *command.paths],
                          capture_output=True, text=True)
    if done.returncode not in (0, 1):
        sys.stderr.write(done.stderr)
        fail("cannot list the texts", done.returncode)
    units = []
    for line in done.stdout.splitlines():
        size, _date, member, name = line.split("\t", 3)
        path = name if member == "0" else archive_of(name)
        if path is None:
            fail(f"{name}: its archive is not found")
        if units and member != "0" and units[-1][0] == path:
            units[-1] = (path, units[-1][1] + int(size))
        else:
            units.append((path, int(size)))
    return units


def cut(units, count):
    """Units cut into at most `count` runs of about equal bytes, in order,
    none empty."""
    count = max(1, min(count, len(units)))
    total = sum(size for _, size in units)
    shards, current, so_far = [], [], 0
    for i, (path, size) in enumerate(units):
        current.append((path, size))
        so_far += size
        shards_left = count - len(shards) - 1
        units_left = len(units) - i - 1
        if shards_left > 0 and (so_far >= total * (len(shards) + 1) / count or
                                units_left == shards_left):
            shards.append(current)
            current = []
    if current:
        shards.append(current)
    return shards


# On the workers.

def run_shard(vt7, args_before, paths, cwd):
    """Runs one shard; its partial's bytes, vt7's standard error, seconds
    and the host. Raises RuntimeError with vt7's message when it fails."""
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="vt7-shard-") as folder:
        partial = os.path.join(folder, "shard.part")
        done = subprocess.run([vt7, *args_before(partial, paths)], cwd=cwd,
                              capture_output=True, text=True)
        if done.returncode not in (0, 1) or not os.path.exists(partial):
            raise RuntimeError(done.stderr.strip() or f"vt7 ended with status {done.returncode}")
        with open(partial, "rb") as f:
            data = f.read()
    return data, done.stderr, time.monotonic() - start, socket.gethostname()


# The run.

def parse_driver(argv):
    options = {"scheduler": None, "workers": 2, "shards": None, "vt7": None}
    i = 0
    while i < len(argv) and argv[i].startswith("--") and argv[i] != "--":
        name, _, value = argv[i][2:].partition("=")
        if name not in options:
            break
        if not value:
            if i + 1 >= len(argv):
                fail(f"--{name} needs a value")
            value = argv[i + 1]
            i += 1
        i += 1
        options[name] = value
    for name in ("workers", "shards"):
        if options[name] is not None:
            try:
                options[name] = int(options[name])
                assert options[name] >= 1
            except (ValueError, AssertionError):
                fail(f"--{name}: a number of at least 1")
    return options, argv[i:]


def say(command, text):
    if command.progress:
        print(f"vt7_dask: {text}", file=sys.stderr, flush=True)


def main():
    options, rest = parse_driver(sys.argv[1:])
    if not rest or rest[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if rest else 2
    vt7 = os.path.abspath(options["vt7"]) if options["vt7"] else default_vt7()
    command = Command(rest)
    if command.name not in COMMANDS:
        fail(f"{command.name}: the driver runs concord, wordlist or ngrams")
    if command.help:
        return subprocess.run([vt7, command.name, "--help"]).returncode
    if not command.paths:
        fail("give the PATHS of the corpus")
    if "-" in command.paths:
        fail("standard input cannot be cut into shards")
    units = units_of(vt7, command)
    if not units:  # nothing to share out: vt7 says what one run says
        return subprocess.run([vt7, *rest]).returncode
    # Each shard's lines as wide as one run's would be here.
    if (command.name == "concord" and not command.counts_only() and not command.gives_width()
            and sys.stdout.isatty()):
        columns = shutil.get_terminal_size().columns
        command.shard.append(f"--width={columns if columns >= 20 else 100}")

    import dask
    from distributed import Client, LocalCluster, as_completed
    # A lost worker's shard runs once more; a second loss fails it.
    dask.config.set({"distributed.scheduler.allowed-failures": 1})
    cluster = None
    if options["scheduler"]:
        client = Client(options["scheduler"])
        workers = max(1, len(client.scheduler_info().get("workers", {})))
    else:
        workers = options["workers"]
        cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                               silence_logs=logging.CRITICAL, dashboard_address=None)
        client = Client(cluster)
    try:
        shards = cut(units, options["shards"] or SHARDS_PER_WORKER * workers)
        total = sum(size for _, size in units)
        say(command, f"{len(units)} texts or archives, {total / 1e6:.1f} MB, in {len(shards)} "
                     f"shards on {workers} workers")
        futures = {}
        for i, shard in enumerate(shards):
            future = client.submit(run_shard, vt7, command.shard_args,
                                   [path for path, _ in shard], os.getcwd(), retries=1,
                                   pure=False, key=f"vt7-shard-{i}-{os.getpid()}-{time.time()}")
            futures[future] = i
        partials = [None] * len(shards)
        for future in as_completed(list(futures)):
            i = futures[future]
            shard = shards[i]
            try:
                data, messages, seconds, host = future.result()
            except Exception as e:  # the shard failed twice, or its worker was lost twice
                fail(f"shard {i + 1}/{len(shards)} ({shard[0][0]} ...) failed: "
                     f"{type(e).__name__}: {e}")
            sys.stderr.write(messages)
            partials[i] = data
            say(command, f"shard {i + 1}/{len(shards)} done: {len(shard)} texts or archives, "
                         f"{sum(s for _, s in shard) / 1e6:.1f} MB, {seconds:.2f} s on {host}")
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    with tempfile.TemporaryDirectory(prefix="vt7-merge-") as folder:
        names = []
        for i, data in enumerate(partials):
            names.append(os.path.join(folder, f"shard{i:05d}.part"))
            with open(names[-1], "wb") as f:
                f.write(data)
        start = time.monotonic()
        status = subprocess.run([vt7, "merge", *command.output, "--", *names]).returncode
        size = sum(len(data) for data in partials)
        say(command, f"merged {len(names)} partials ({size / 1e6:.1f} MB) in "
                     f"{time.monotonic() - start:.2f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
