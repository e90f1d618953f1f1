"""Runs Orca for orca_listen.sh: one private instance beside any others.

Run as `/usr/bin/python3 orca_run.py --debug-file=FILE` (the interpreter Orca
is installed for). Two things differ from running `orca`:
- The debug file is line-buffered. Orca opens it with Python's default block
  buffer, so nothing shows until 8 KiB have gathered or Orca exits, and the
  caller could not follow it live.
- Orca refuses to start while any other process of this user is named orca
  (another session's screen reader, another engineer's run), and --replace
  would kill those. This instance has its own display and buses, so the check
  is skipped; and being named python3, it is not found by the others' checks.
"""
import builtins
import runpy
import sys

debug_file = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file=")), None)
real_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if file == debug_file and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = ["orca"] + sys.argv[1:]
script = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
script["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(script["main"]())
