"""Runs Orca with its debug file line-buffered, so the debug file can be followed live.

Orca opens the debug file with Python's default block buffer: nothing shows
until 8 KiB have gathered or Orca exits. Run as `/usr/bin/python3 orca_run.py ARGS` (the interpreter Orca is
installed for),
the process is also named python3, not orca, so it neither finds nor kills
another user's Orca through Orca's own check for other instances.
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
runpy.run_path("/usr/bin/orca", run_name="__main__")
